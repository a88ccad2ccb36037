#include "vcl/Dispatch.h"

#include "BusDuringSleep.h"
#include "vcl/Forms.h"

void Dispatch(const std::function<void()>& handler) {
    if (HandlersDeferred()) { // a run's sleep: handlers wait for its next message handling
        DeferHandler(handler);
        return;
    }
    try {
        handler();
    } catch (const std::exception& error) { // Exception and the faults derive from it
        Application->HandleException(error);
    } catch (...) {
        Application->HandleException(Exception("Unknown error"));
    }
}
