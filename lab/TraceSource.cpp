/*
 * Keeps the source as a dynamic property of the trace; the record is held by pointer only, so it
 * must outlive reads through it.
 */
#include "lab/TraceSource.h"

#include <QVariant>

#include <qcustomplot.h>

Q_DECLARE_METATYPE(TTraceSource)

namespace {
const char* const SourceProperty = "wobblixTraceSource";
}

void SetTraceSource(QCPAbstractPlottable* trace, const TTraceSource& source) {
    trace->setProperty(SourceProperty, QVariant::fromValue(source));
}

std::optional<TTraceSource> TraceSourceOf(const QCPAbstractPlottable* trace) {
    const QVariant value = trace->property(SourceProperty);
    // A trace without the property gives an invalid QVariant, which stops here.
    if (!value.canConvert<TTraceSource>())
        return std::nullopt;
    const TTraceSource source = value.value<TTraceSource>();
    if (source.Record == nullptr || source.Sample == nullptr)
        return std::nullopt;
    return source;
}
