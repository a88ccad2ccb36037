/*
 * Walks the list as a ring, trying the active window last, so it is returned when no other is
 * visible.
 */
#include "lab/WindowCycle.h"

#include <QWidget>

#include <algorithm>

QWidget* NextWindow(const std::vector<QWidget*>& order, const QWidget* active, int direction) {
    const auto count = static_cast<long>(order.size());
    const long at = std::find(order.begin(), order.end(), active) - order.begin();
    const long step = direction < 0 ? -1 : 1;
    const long from = at < count ? at : (step > 0 ? -1 : count);
    for (long i = 1; i <= count; ++i) {
        // With three windows, -1 % 3 is -1; adding 3 gives index 2.
        QWidget* window = order[static_cast<std::size_t>(((from + step * i) % count + count) % count)];
        if (window != nullptr && window->isVisible())
            return window;
    }
    return nullptr;
}
