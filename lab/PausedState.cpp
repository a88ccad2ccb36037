/*
 * Stores a changed flag before emitting, so slots that call Paused() read the new value.
 */
#include "lab/PausedState.h"

void TPausedState::Set(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    emit Changed(paused);
}
