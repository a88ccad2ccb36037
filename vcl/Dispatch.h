#pragma once
// The one place where event handlers run: whatever a handler raises is caught here and reported by
// the application's standard error box, and the message loop goes on. The toolkit never sees an
// exception.

#include <functional>

void Dispatch(const std::function<void()>& handler);
