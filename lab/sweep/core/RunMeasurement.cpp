/*
 * Gives each end reason its fixed word; the switch has no default, and a value outside the
 * enumeration yields an empty string.
 */
#include "lab/sweep/core/RunMeasurement.h"

const char* EndReasonWord(TEndReason reason) {
    switch (reason) {
    case TEndReason::Rest:
        return "rest";
    case TEndReason::TopEdge:
        return "top edge";
    case TEndReason::Limit:
        return "limit";
    case TEndReason::Fault:
        return "fault";
    case TEndReason::Refused:
        return "refused";
    case TEndReason::Cancelled:
        return "cancelled";
    }
    return "";
}
