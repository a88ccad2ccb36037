#pragma once
// The graph window: displacement, velocity and acceleration of the run against time, the earlier
// runs of the history dashed beside them and listed in the runs panel, the exact motion of the continuous
// oscillator as a thin overlay, a phase view (velocity against displacement), the energies against time, and
// the measured period and damping ratio as text. It only reads the record; the lab tells it when to follow.

#include "lab/EnergyTraces.h"
#include "lab/GraphTraces.h"
#include "lab/LabWindow.h"
#include "lab/ReadoutText.h"
#include "lab/RunTraces.h"
#include "lab/core/Measurements.h"
#include "lab/core/RunHistory.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QCustomPlot;
class QCPCurve;
class QCPGraph;
class TPlotReadout;
class TRunsPanel;
class TTextLabel;

class TGraphWindow : public TLabWindow {
    Q_OBJECT
public:
    // The runs panel keeps, shows and removes the history's runs.
    explicit TGraphWindow(TRunHistory& history);

    void BeginRun();     // a new run begins: the last one becomes an earlier one
    void Follow();       // shows what the record holds now, the newest time in view
    void ShowWholeRun(); // after the run: all of it
    // One more view of the run beside the two of the window's own, as a tab (the window owns it).
    void AddView(QWidget* view, const QString& title);
    QWidget* CurrentView() const { return tabs_->currentWidget(); } // the tab on show
    QCustomPlot* TimePlot() const { return plot_; }
    // Data drawn beside the runs (a measured series) reaches to `time`, which the whole view
    // takes in; negative when there is none.
    void SetOverlayEnd(double time);

    bool Following() const { return following_; } // the view follows the run

    // Its parts are found by their object names: "timePlot", "phasePlot", "energyPlot", "views"
    // (the tabs), "displacementBox", "velocityBox", "accelerationBox", "previousRun" (the earlier
    // runs), "exactMotion", "measurements", "readout" and "runsPanel".

    static constexpr int Traces = 3;

signals:
    // The runs panel changed the history: a run was removed, kept, shown or hidden.
    void HistoryChanged();

private:
    void BuildPlots();
    void BuildTimePlot();
    void BuildPhasePlot();
    void BuildEnergyPlot();
    void WireLegend();
    void UpdateLegend();
    void NameRuns();
    void SyncRuns(); // after the history changed: each run into its traces, the panel's rows
    void UpdateRunsPanel();
    void ShowRuns();          // each run's traces drawn as its box and the switches say
    void EnableSwitches();    // the switches that act on the tab on show
    void SaveRun(int number); // a row's Save…
    void WireNavigation(QCustomPlot* plot);
    void BuildControls();
    void NameParts();
    double NewestTime() const; // the latest time of the runs drawn; -1 when none is
    void SetExactShown(bool shown);
    QCustomPlot* ShownPlot() const;
    void Replot();
    void FitToData();
    void ResetView();
    void UpdateExact();
    void BuildReadout();
    void UpdateMeasurements();
    void SetTraceShown(int trace, bool shown);

    TRunHistory& history_;
    unsigned long long revision_ = 0; // of the history the runs' traces show
    // The earlier runs by their dash patterns, drawn under the newest run.
    std::vector<std::unique_ptr<TRunTraces>> earlier_;
    std::unique_ptr<TRunTraces> newest_;
    TEnergyTraces energy_;
    TRunMeasures measures_;                // of the newest run, on its whole record
    std::map<int, QString> measuredTexts_; // each run's, as it stood on its whole record

    QCustomPlot* plot_ = nullptr;
    QCustomPlot* phase_ = nullptr;
    QCustomPlot* energyPlot_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QCPGraph*, Traces> exactTraces_{};
    QCPCurve* exactPhase_ = nullptr;
    std::array<QCheckBox*, Traces> traceBoxes_{};
    QCheckBox* previousBox_ = nullptr;
    QCheckBox* exactBox_ = nullptr;
    TTextLabel* measurements_ = nullptr;
    TTextLabel* ending_ = nullptr; // how the last run ended and when
    TTextLabel* readout_ = nullptr;
    TPlotReadout* plotReadout_ = nullptr; // reads the traces under the pointer and the cursor
    TRunsPanel* runsPanel_ = nullptr;
    bool following_ = true;  // the view follows the run until the user zooms or pans
    double overlayEnd_ = -1; // where data drawn beside the runs ends; -1: none
};
