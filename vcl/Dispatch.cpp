#include "vcl/Dispatch.h"

#include "vcl/Forms.h"

void Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) { // Exception and the faults derive from it
        Application->HandleException(error);
    } catch (...) {
        Application->HandleException(Exception("Unknown error"));
    }
}
