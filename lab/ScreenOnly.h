#pragma once
// Items of a plot that belong on the screen only, such as the keyboard cursor's ring: a picture
// made for a report (exported, copied or printed) leaves them out, and the screen keeps them.

class QCPAbstractItem;
class QCustomPlot;

void MarkScreenOnly(QCPAbstractItem& item);

// Hides the plot's screen-only items while a picture is made, and shows them again afterwards.
class TWithoutScreenOnly {
public:
    explicit TWithoutScreenOnly(QCustomPlot& plot);
    ~TWithoutScreenOnly();
    TWithoutScreenOnly(const TWithoutScreenOnly&) = delete;
    TWithoutScreenOnly& operator=(const TWithoutScreenOnly&) = delete;

private:
    QCustomPlot& plot_;
    bool hid_ = false;
};
