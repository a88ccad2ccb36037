#pragma once
// What a trace of a plot was drawn from, kept on the trace itself: the record and the value of
// each of its entries it plots. The read-out and the cursor read the record's own values through
// it, whatever the trace holds for drawing (fewer points, thinned to the plot's pixels). A trace
// without one is read from its own points.

#include "lab/GraphTraces.h"
#include "lab/core/RunRecord.h"

#include <cstddef>
#include <optional>

class QCPAbstractPlottable;

struct TTraceSource {
    const TRunRecord* Record = nullptr;
    TTraceSample Sample = nullptr; // the values at an entry, as the trace's feed plots them
    std::size_t Value = 0;         // which of them this trace plots against time
};

void SetTraceSource(QCPAbstractPlottable* trace, const TTraceSource& source);
std::optional<TTraceSource> TraceSourceOf(const QCPAbstractPlottable* trace);

// The sample's values at `entry`: up to this many.
constexpr std::size_t MostSampleValues = 8;
