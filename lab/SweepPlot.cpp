/*
 * Turns a sweep's rows into one graph of measured points, with three theory curves when the period
 * is chosen. Show stores copies of the plan and rows and draws; a change of the combo box draws
 * again from those copies. Each draw deletes the old graphs and builds new ones. A click leads
 * from a point's index to the row of the same index, whose value is emitted with the plan.
 */
#include "lab/SweepPlot.h"

#include "lab/PlotStyle.h"
#include "lab/sweep/core/SetupKeys.h"
#include "spring/core/Periods.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>
#include <limits>

namespace {

// The lab's palette: the measured points in the displacement's blue, the theory in the others.
const QColor MeasuredColor = LabColors::Displacement;
const QColor Theory[3] = {LabColors::Velocity, LabColors::Acceleration, LabColors::ConservedPlusLost};

// NaN stands for no value: QCustomPlot leaves a gap there and skips it when it fits the axes.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

double Of(const std::optional<Extended>& value) {
    return value ? static_cast<double>(*value) : None;
}

// A motion of any other kind has no period, so its place in the curve is a gap.
double PeriodOf(const TPeriod& period) {
    return period.Kind == TOscillation::Periodic ? static_cast<double>(period.Seconds) : None;
}

// The ticker has to follow the scale, since evenly stepped ticks bunch up on a logarithmic axis.
void SetLogarithmic(QCPAxis* axis, bool logarithmic) {
    axis->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    if (logarithmic)
        axis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    else
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
}

} // namespace

double QuantityOf(const TRunMeasurement& run, TSweepQuantity quantity) {
    // Tested first because MaxDisplacement and EnergyDrift are plain numbers that cannot say they
    // are missing, so such a run would otherwise be drawn as a point.
    if (run.End == TEndReason::Refused || run.End == TEndReason::Cancelled)
        return None;
    switch (quantity) {
    case TSweepQuantity::Period:
        return Of(run.Period);
    case TSweepQuantity::DampingRatio:
        return Of(run.DampingRatio);
    case TSweepQuantity::MaxDisplacement:
        return static_cast<double>(run.MaxDisplacement);
    case TSweepQuantity::TimeToRest:
        return Of(run.TimeToRest);
    case TSweepQuantity::EnergyDrift:
        return static_cast<double>(run.EnergyDrift);
    }
    return None;
}

TSweepPlot::TSweepPlot()
    : quantity_(new QComboBox), plot_(NewLabPlot(QString(), QString(), QStringLiteral("Sweep plot"))) {
    // The order must match TSweepQuantity, as Draw casts the index to the enum and Choose casts it
    // back: index 3 is both Time to rest and TimeToRest.
    quantity_->addItems({QStringLiteral("Measured period"), QStringLiteral("Measured damping ratio"),
                         QStringLiteral("Largest displacement"), QStringLiteral("Time to rest"),
                         QStringLiteral("Energy drift")});
    auto* label = new QLabel(QStringLiteral("&Quantity:"));
    label->setBuddy(quantity_);
    quantity_->setAccessibleName(QStringLiteral("Quantity"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(quantity_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(plot_, 1);
    // Connected after the items are added, since the first one moves the index from -1 to 0 and
    // would already draw.
    connect(quantity_, &QComboBox::currentIndexChanged, this, [this](int) { Draw(); });
    // A click on a measured point opens its run in the graph window, beside the others.
    connect(plot_, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable* plottable, int index, QMouseEvent*) {
                // The theory curves can be clicked too, hence the pointer test. The index fits
                // rows_ because Draw adds one point for each row, in row order.
                if (plottable == measured_ && index >= 0 && static_cast<std::size_t>(index) < rows_.size())
                    ChooseRun(rows_[static_cast<std::size_t>(index)].Value);
            });
}

void TSweepPlot::Show(const TSweepPlan& plan, const std::vector<TSweepRow>& rows) {
    plan_ = plan;
    rows_ = rows;
    Draw();
}

// The combo box's change signal does the drawing, so choosing the quantity already shown draws
// nothing.
void TSweepPlot::Choose(TSweepQuantity quantity) {
    quantity_->setCurrentIndex(static_cast<int>(quantity));
}

void TSweepPlot::Draw() {
    const auto quantity = static_cast<TSweepQuantity>(quantity_->currentIndex());
    plot_->clearGraphs();
    // clearGraphs has deleted the graph this pointed to.
    measured_ = nullptr;
    QVector<double> x, y, theory[3];
    bool positive = true;
    for (const TSweepRow& row : rows_) {
        x << row.Value;
        y << QuantityOf(row.Run, quantity);
        // A value of zero or less has no place on a logarithmic axis, so one of them keeps the y
        // axis linear; a NaN does not count. With 0.2, NaN, 0.4 the flag stays true, with 0.2, 0,
        // 0.4 it turns false.
        if (!(y.back() > 0) && !std::isnan(y.back()))
            positive = false;
        if (quantity == TSweepQuantity::Period) {
            // Rebuilt for each row, as the varied value may be one the theory's periods depend on.
            const TSpringParameters p = SweepRunParameters(plan_, row.Value);
            theory[0] << static_cast<double>(UndampedPeriod(p));
            theory[1] << PeriodOf(DampedPeriod(p));
            theory[2] << PeriodOf(StepPeriod(p));
        }
    }
    if (quantity == TSweepQuantity::Period) {
        const char* names[3] = {"Undamped period 2π√(m/k)", "Damped period", "Steps' own period"};
        for (int i = 0; i < 3; ++i) {
            QCPGraph* curve = plot_->addGraph();
            curve->setName(QString::fromUtf8(names[i]));
            curve->setPen(QPen(Theory[i], 1.5, i == 0 ? Qt::SolidLine : i == 1 ? Qt::DashLine : Qt::DotLine));
            // The last argument promises ascending x, so QCustomPlot does not sort: the rows must
            // arrive in order of Value, for the measured points below as well.
            curve->setData(x, theory[i], true);
        }
    }
    QCPGraph* measured = measured_ = AddLabTrace(plot_, quantity_->currentText(), MeasuredColor);
    measured->setAdaptiveSampling(false); // every run is a point of its own
    measured->setLineStyle(QCPGraph::lsNone);
    measured->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 6));
    measured->setData(x, y, true);
    SetCaption(plot_, QStringLiteral("%1 runs, %2 from %3 to %4")
                          .arg(rows_.size())
                          .arg(QString::fromUtf8(SetupKeyName(plan_.Key)))
                          .arg(static_cast<double>(plan_.From))
                          .arg(static_cast<double>(plan_.To)));
    plot_->xAxis->setLabel(QString::fromUtf8(SetupKeyName(plan_.Key)));
    plot_->yAxis->setLabel(quantity_->currentText());
    // Both axes turn logarithmic together where their values allow it, so a power law shows as a
    // straight line: with 100 times the mass the undamped period is 10 times as long, one decade
    // up for two across.
    SetLogarithmic(plot_->xAxis, plan_.Logarithmic && plan_.From > 0);
    SetLogarithmic(plot_->yAxis, plan_.Logarithmic && positive);
    // Done after the scale types are set, because on a logarithmic axis QCustomPlot fits values of
    // one sign only.
    plot_->rescaleAxes();
    plot_->replot();
}
