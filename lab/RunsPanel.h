#pragma once
// The list of runs beside the graph: a row for each run of the history, the newest first, with
// its dash sample, a box that shows it, its parameters (what differs from the run before first),
// its measured period and damping ratio, and Keep, Remove and Save… . Each control and text says
// which run it belongs to, to a screen reader as well.

#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGridLayout;
class QPushButton;
class TTextLabel;
class TDashSample;

struct TRunRow {
    int Number = 0;
    int Dash = -1; // -1: the newest run's solid line
    QString Parameters;
    QString Measured;
    bool Shown = true;
    bool Kept = false;
    bool Running = false;
    bool Saving = true;  // Save… is offered (not while any run goes on)
    bool CanKeep = true; // fewer than the most runs are kept, or this one is
};

class TRunsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int MostRows = 8;

    explicit TRunsPanel(QWidget* parent = nullptr);

    // The rows shown; the controls stay where they are, so the focus stays on its row's place.
    void SetRows(const std::vector<TRunRow>& rows);
    // Only the measured text of the row of run `number`, as the run goes on.
    void SetMeasured(int number, const QString& measured);
    int Rows() const { return rows_; }

    // The parts of row i (0 the newest): "runShow<i>", "runParameters<i>", "runMeasured<i>",
    // "runKeep<i>", "runRemove<i>", "runSave<i>".

signals:
    void ShowToggled(int number, bool shown);
    void KeepToggled(int number, bool kept);
    void RemoveClicked(int number);
    void SaveClicked(int number);

private:
    struct TRowParts {
        int Number = 0;
        TDashSample* Sample = nullptr;
        QCheckBox* Show = nullptr;
        TTextLabel* Parameters = nullptr;
        TTextLabel* Measured = nullptr;
        QPushButton* Keep = nullptr;
        QPushButton* Remove = nullptr;
        QPushButton* Save = nullptr;
    };
    void BuildRow(QGridLayout* grid, int i);
    void FillRow(TRowParts& parts, const TRunRow& row);
    void SetRowVisible(TRowParts& parts, bool visible);

    std::vector<TRowParts> parts_;
    TTextLabel* empty_ = nullptr;
    int rows_ = 0;
};
