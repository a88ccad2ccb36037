#pragma once
// The graph window's read-out in words: a recorded step of a run, by its number, both its times
// and its values, with enough digits to tell two runs apart; and a point of a trace that has no
// record behind it, by its coordinates.

#include "lab/core/RunRecord.h"

#include <QString>

#include <cstddef>

// `value` in `digits` significant digits, without trailing zeros and without a minus sign on zero.
QString SignificantText(Extended value, int digits = 7);

// The read-out of kept entry `entry`: its step number, both its times (the model's n × Δt and the
// results list's Single sum, which drifts from it) and its x, v and a.
QString ReadoutText(const TRunRecord& record, std::size_t entry);

// The same step's number and times, then every energy of the energy table.
QString EnergyReadoutText(const TRunRecord& record, std::size_t entry);

// A point of a trace read from the plot alone: "Time (s) = 1.25   Displacement, exact motion = 3.5".
QString PointText(const QString& keyName, double key, const QString& valueName, double value);
