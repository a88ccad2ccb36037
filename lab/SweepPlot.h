#pragma once
// A sweep's runs drawn against the varied value: one measured quantity as points, and for the
// period the theory's curves beside it (undamped, damped and the steps' own), on logarithmic axes
// when the values are spaced logarithmically.

#include "lab/sweep/core/SweepRunner.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QCustomPlot;

enum class TSweepQuantity { Period, DampingRatio, MaxDisplacement, TimeToRest, EnergyDrift };

class TSweepPlot : public QWidget {
    Q_OBJECT
public:
    TSweepPlot();

    void Show(const TSweepPlan& plan, const std::vector<TSweepRow>& rows);
    void Choose(TSweepQuantity quantity);
    QCustomPlot* Plot() const { return plot_; }

private:
    void Draw();

    QComboBox* quantity_;
    QCustomPlot* plot_;
    TSweepPlan plan_;
    std::vector<TSweepRow> rows_;
};

// The quantity's value of a run, NaN where the run has none.
double QuantityOf(const TRunMeasurement& run, TSweepQuantity quantity);
