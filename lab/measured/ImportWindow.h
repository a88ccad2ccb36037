#pragma once
// The window of one imported file of measured data: how the file was read (its separator and
// decimal mark, its first rows), which columns hold the time and the value and what the value is,
// the rows that were skipped, and the fit of the damped oscillator with its standard errors.
// "Use in the main window" sets the fitted oscillator into the main window's fields.

#include "lab/LabWindow.h"
#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredSeries.h"
#include "lab/setup/SetupControls.h"

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;
class TTextLabel;

// A file read and looked at, with the series of the first choice of columns.
struct TImportedFile {
    std::string path;
    std::shared_ptr<const std::string> text; // kept for another choice of columns
    TMeasuredLayout layout;
    TMeasuredChoice choice;
    TMeasuredSeries series;
};

// The series of `choice` read in the background with a progress box; Cancel raises
// EMeasuredCancelled.
TMeasuredSeries ReadSeriesWithProgress(QWidget* parent, const std::string& text,
                                       const TMeasuredLayout& layout, const TMeasuredChoice& choice);

class TImportWindow : public TLabWindow {
    Q_OBJECT
public:
    TImportWindow(TImportedFile file, const TSetupControls& window);

    const TImportedFile& File() const { return file_; }
    // The last fit, while the series is the one it was made of.
    const std::optional<TFitResult>& Fit() const { return fit_; }

    // Fits the series in the background; a failure is shown in the window (and a series that cannot
    // be fitted at all also raises its message).
    void FitSeries();
    // Asks for the mass and sets the fit into the main window's fields; refused during a run.
    void UseInMainWindow();
    // The buttons' states from the program's state.
    void UpdateCommands();
    // The run's time at which the series' first row is drawn in the graph window, in seconds.
    double StartTime() const;
    void SetStartTime(double seconds);

signals:
    void Changed(); // the series, its fit or its start time: what the graph draws of it

private:
    void Build();
    void ShowChoice(const TMeasuredChoice& choice);
    TMeasuredChoice ChosenInControls() const;
    void ChoiceChanged();
    void ShowSeries();
    void ShowFit();

    TImportedFile file_;
    TSetupControls window_;
    std::optional<TFitResult> fit_;
    std::string fitFailure_; // why the last fit gave no numbers

    TTextLabel* format_ = nullptr; // the values a screen reader is told of as they change
    QTableWidget* preview_ = nullptr;
    QComboBox* timeColumn_ = nullptr;
    QComboBox* valueColumn_ = nullptr;
    QComboBox* quantity_ = nullptr;
    QComboBox* axis_ = nullptr;
    QComboBox* lengthUnit_ = nullptr;
    QComboBox* timeUnit_ = nullptr;
    QDoubleSpinBox* startTime_ = nullptr;
    TTextLabel* rows_ = nullptr;
    QPushButton* fitButton_ = nullptr;
    TTextLabel* fitStatus_ = nullptr;
    QTableWidget* results_ = nullptr;
    QPushButton* useButton_ = nullptr;
};
