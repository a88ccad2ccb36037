#include "lab/WindowPlacement.h"

#include <algorithm>

namespace {

// `wanted` shrunk to `room`, but never below `minimum`.
QSize Fit(const QSize& wanted, const QSize& room, const QSize& minimum) {
    return wanted.boundedTo(room).expandedTo(minimum);
}

bool Holds(const QRect& room, const QSize& minimum) {
    return room.width() >= minimum.width() && room.height() >= minimum.height();
}

// The start of a span of `length` inside [low, high], as near `wish` as it goes.
int Within(int wish, int length, int low, int high) {
    return std::max(low, std::min(wish, high - length + 1));
}

} // namespace

QRect PlaceBeside(const QRect& available, const QRect& mainFrame, const QSize& wanted, const QSize& minimum) {
    // A minimum beyond the screen would put the window past its edges: the screen bounds it first.
    const QSize least = minimum.boundedTo(available.size());
    const int top = mainFrame.top();
    const int leftEdge = mainFrame.left();
    const QRect right =
        QRect(QPoint(mainFrame.right() + 1, available.top()), available.bottomRight()).intersected(available);
    if (Holds(right, least)) {
        const QSize size = Fit(wanted, right.size(), least);
        return QRect(QPoint(right.left(), Within(top, size.height(), right.top(), right.bottom())), size);
    }
    const QRect left =
        QRect(available.topLeft(), QPoint(mainFrame.left() - 1, available.bottom())).intersected(available);
    if (Holds(left, least)) {
        const QSize size = Fit(wanted, left.size(), least);
        return QRect(
            QPoint(left.right() - size.width() + 1, Within(top, size.height(), left.top(), left.bottom())),
            size);
    }
    const QRect below = QRect(QPoint(available.left(), mainFrame.bottom() + 1), available.bottomRight())
                            .intersected(available);
    if (Holds(below, least)) {
        const QSize size = Fit(wanted, below.size(), least);
        return QRect(QPoint(Within(leftEdge, size.width(), below.left(), below.right()), below.top()), size);
    }
    const QSize size = Fit(wanted, available.size(), least);
    return QRect(QPoint(available.right() - size.width() + 1,
                        Within(top, size.height(), available.top(), available.bottom())),
                 size);
}
