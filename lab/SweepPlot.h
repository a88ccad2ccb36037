#pragma once
// A sweep's runs drawn against the varied value: one measured quantity as points, and for the
// period the theory's curves beside it (undamped, damped and the steps' own), on logarithmic axes
// when the values are spaced logarithmically.

#include "lab/sweep/core/SweepRunner.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QCustomPlot;
class QCPGraph;

enum class TSweepQuantity { Period, DampingRatio, MaxDisplacement, TimeToRest, EnergyDrift };

class TSweepPlot : public QWidget {
    Q_OBJECT
public:
    TSweepPlot();

    void Show(const TSweepPlan& plan, const std::vector<TSweepRow>& rows);
    void Choose(TSweepQuantity quantity);
    QCustomPlot* Plot() const { return plot_; }
    // The run of the measured point at `value`, as a click on it asks for.
    void ChooseRun(Single value) { emit RunChosen(plan_, value); }

signals:
    void RunChosen(const TSweepPlan& plan, Single value); // a measured point was clicked

private:
    void Draw();

    QComboBox* quantity_;
    QCustomPlot* plot_;
    TSweepPlan plan_;
    QCPGraph* measured_ = nullptr;
    std::vector<TSweepRow> rows_;
};

// The quantity's value of a run, NaN where the run has none.
double QuantityOf(const TRunMeasurement& run, TSweepQuantity quantity);
