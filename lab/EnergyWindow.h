#pragma once
// The energy window: the energy of the run's newest step as live bars with their numbers, and in
// its help text the formulas and why each total behaves as it does. It only reads the record; the
// lab tells it when to follow.

#include "lab/EnergyQuantities.h"
#include "lab/LabWindow.h"
#include "lab/TextLabel.h"
#include "lab/core/RunHistory.h"

#include <QLabel>
#include <QWidget>

#include <array>

class TSignedBar;

class TEnergyWindow : public TLabWindow {
    Q_OBJECT
public:
    static constexpr int Rows = static_cast<int>(EnergyQuantityCount); // one per energy quantity

    explicit TEnergyWindow(const TRunHistory& history);

    void BeginRun(); // the bars' scale starts afresh
    void Follow();   // shows the newest step of the record

    // Its parts are found by their object names: row i's "name<i>", "bar<i>" (its "value" property
    // is the number it shows) and "value<i>", "step" (the step the bars show), "paused" and "help".

protected:
    void ShowPaused(bool paused) override; // also above the bars

private:
    const TRunHistory& history_;
    std::array<QLabel*, Rows> names_{};
    std::array<TSignedBar*, Rows> bars_{};
    std::array<TTextLabel*, Rows> values_{};
    TTextLabel* step_ = nullptr;
    TTextLabel* paused_ = nullptr;
    TTextLabel* help_ = nullptr;
    double scale_ = 0; // the largest size shown in this run
    int scaleRun_ = 0; // the number of the run the scale belongs to; 0: none
};

// The step whose energies the bars show, by its number and its time n·Δt, as the graph's read-out
// names them.
QString ShownStepText(const TRunRecord& record, std::size_t entry);

// The help text: each quantity's formula and one sentence on why it behaves as it does.
QString EnergyHelpText();
