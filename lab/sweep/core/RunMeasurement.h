#pragma once
// What is measured of one run of a sweep or of the command line, and how the run ended.

#include "spring/core/Parameters.h"
#include "spring/core/RunStep.h"
#include "vcl/core/Numbers.h"

#include <optional>
#include <string>

enum class TEndReason {
    Rest,      // the weight came to rest
    TopEdge,   // it would have been drawn above the panel
    Limit,     // the run's limit stopped it
    Fault,     // a numeric fault ended it (Message)
    Refused,   // the configuration refused the values (Message)
    Cancelled, // the sweep was cancelled before or during it
};

// The word of an end reason as the sweep's table writes it.
const char* EndReasonWord(TEndReason reason);

// A run is cancelled at most this many steps after its flag is raised.
inline constexpr long long CancelCheckSteps = 1 << 16;

struct TRunMeasurement {
    TEndReason End = TEndReason::Cancelled;
    std::string Message;          // of a fault or a refusal
    TRunStep Last;                // the state the end row shows
    TSpringParameters Parameters; // with the rest offset derived, once configured
    std::optional<Extended> Period;
    std::optional<Extended> DampingRatio;
    Extended MaxDisplacement = 0;       // the largest |x| from rest
    std::optional<Extended> TimeToRest; // n·Δt of the step that rested
    Extended EnergyDrift = 0;           // the largest |E' + lost - E'0| / max(|E'0|, 1e-30)
};
