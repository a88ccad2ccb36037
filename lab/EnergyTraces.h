#pragma once
// The energy of a run against time, as traces in a plot of its own: kinetic, elastic and
// gravitational energy, their textbook total, the total E' that the run's step conserves, and E'
// with the energy lost to damping added back. Fed from the record like the motion's traces; past
// MaxPoints per trace only every second kept entry is plotted, then every fourth, and so on.

#include "lab/core/RunRecord.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>

class QCustomPlot;
class QCPGraph;

class TEnergyTraces {
public:
    static constexpr int Count = 6;
    static constexpr std::size_t MaxPoints = std::size_t{1} << 16;

    TEnergyTraces();
    QCustomPlot* Plot() const { return plot_; } // owned by whoever shows it

    // Brings the traces up to the record, the whole run in view.
    void Update(const TRunRecord& record);
    void Clear();
    std::size_t Points() const { return points_; }
    static QString Name(int trace);
    static QColor Colour(int trace);

private:
    class ShowWatcher : public QObject {
    public:
        explicit ShowWatcher(TEnergyTraces& traces) : traces_(traces) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        TEnergyTraces& traces_;
    };

    void Append(const TRunRecord& record, std::size_t entry);
    void Redraw();

    QCustomPlot* plot_;
    std::array<QCPGraph*, Count> traces_{};
    unsigned long long generation_ = 0;
    bool started_ = false;
    std::size_t next_ = 0;   // the next kept entry to look at
    std::size_t stride_ = 1; // plotted entries are multiples of it
    std::size_t points_ = 0;
    Extended lost_ = 0; // loss to damping up to entry next_ - 1
    ShowWatcher watcher_;
};
