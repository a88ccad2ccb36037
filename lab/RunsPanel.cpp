/*
 * Lists runs in a fixed set of rows that are built once and then refilled, shown or hidden.
 * SetRows hands the rows their runs, and the widgets' signals go out again with the number of the
 * run the row holds at that moment. Refilling a row blocks the signals of its two checkable
 * widgets, so only a change by the user is reported. SetMeasured updates one run's text without
 * touching the rest.
 */
#include "lab/RunsPanel.h"

#include "lab/PlotStyle.h"
#include "lab/RunLook.h"
#include "lab/TextLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

// A short stretch of the run's line, as its traces are drawn.
class TDashSample : public QWidget {
public:
    TDashSample() { setFixedSize(44, 14); }
    void SetDash(int dash) {
        // Stored for the next paint, which update only schedules.
        dash_ = dash;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), LabColors::PlotBackground);
        painter.setPen(RunPen(LabColors::Displacement, dash_));
        // Leaves two pixels free at either end: with a width of 44 the line runs from 2 to 41.
        painter.drawLine(2, height() / 2, width() - 3, height() / 2);
    }

private:
    int dash_ = -1;
};

namespace {
QString RunName(int number) {
    return QStringLiteral("Run %1").arg(number);
}
} // namespace

TRunsPanel::TRunsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("runsPanel"));
    setAccessibleName(QStringLiteral("Runs"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    // Spare width goes to the parameters, the column whose text wraps.
    grid->setColumnStretch(2, 1);
    empty_ = new TTextLabel({}, QStringLiteral("No runs yet: each run is listed here, the newest first."));
    // The notice has grid row 0 to itself across all seven columns; the runs' rows start at 1.
    grid->addWidget(empty_, 0, 0, 1, 7);
    // Sized before the rows are built and not to be resized later: the connections made in
    // BuildRow hold references into this vector, which a reallocation would leave dangling.
    parts_.resize(MostRows);
    for (int i = 0; i < MostRows; ++i)
        BuildRow(grid, i);
    // Hides the freshly built rows and shows the notice instead.
    SetRows({});
}

void TRunsPanel::BuildRow(QGridLayout* grid, int i) {
    TRowParts& parts = parts_[static_cast<std::size_t>(i)];
    // Object names carry the row's position, not the run's number: runShow0 is the first row,
    // whichever run it holds.
    const QString row = QString::number(i);
    parts.Sample = new TDashSample;
    parts.Show = new QCheckBox;
    parts.Show->setObjectName(QStringLiteral("runShow") + row);
    parts.Parameters = new TTextLabel;
    parts.Parameters->setObjectName(QStringLiteral("runParameters") + row);
    parts.Parameters->setWordWrap(true);
    parts.Measured = new TTextLabel;
    parts.Measured->setObjectName(QStringLiteral("runMeasured") + row);
    for (TTextLabel* label : {parts.Parameters, parts.Measured}) { // read by the keyboard too
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    }
    parts.Keep = new QPushButton(QStringLiteral("Keep"));
    parts.Keep->setObjectName(QStringLiteral("runKeep") + row);
    parts.Keep->setCheckable(true);
    parts.Remove = new QPushButton(QStringLiteral("Remove"));
    parts.Remove->setObjectName(QStringLiteral("runRemove") + row);
    parts.Save = new QPushButton(QStringLiteral("Save…"));
    parts.Save->setObjectName(QStringLiteral("runSave") + row);
    // Inside a dialog a push button is auto-default, and Enter could then press Remove or Save
    // from elsewhere.
    for (QPushButton* button : {parts.Keep, parts.Remove, parts.Save})
        button->setAutoDefault(false);
    const int line = i + 1;
    grid->addWidget(parts.Sample, line, 0);
    grid->addWidget(parts.Show, line, 1);
    grid->addWidget(parts.Parameters, line, 2);
    grid->addWidget(parts.Measured, line, 3);
    grid->addWidget(parts.Keep, line, 4);
    grid->addWidget(parts.Remove, line, 5);
    grid->addWidget(parts.Save, line, 6);
    // The lambdas read parts.Number when the signal comes, not when they are connected, so one
    // connection serves the different runs that pass through the row.
    connect(parts.Show, &QCheckBox::toggled, this,
            [this, &parts](bool on) { emit ShowToggled(parts.Number, on); });
    connect(parts.Keep, &QPushButton::toggled, this,
            [this, &parts](bool on) { emit KeepToggled(parts.Number, on); });
    connect(parts.Remove, &QPushButton::clicked, this, [this, &parts] { emit RemoveClicked(parts.Number); });
    connect(parts.Save, &QPushButton::clicked, this, [this, &parts] { emit SaveClicked(parts.Number); });
}

// A grid layout cannot hide a row as such, so its seven widgets are switched one by one.
void TRunsPanel::SetRowVisible(TRowParts& parts, bool visible) {
    for (QWidget* part :
         std::initializer_list<QWidget*>{parts.Sample, parts.Show, parts.Parameters, parts.Measured,
                                         parts.Keep, parts.Remove, parts.Save})
        part->setVisible(visible);
}

void TRunsPanel::FillRow(TRowParts& parts, const TRunRow& row) {
    // Set before the widgets change, so that the row already answers for its new run.
    parts.Number = row.Number;
    const QString name = RunName(row.Number);
    parts.Sample->SetDash(row.Dash);
    parts.Sample->setToolTip(row.Dash < 0 ? QStringLiteral("Solid lines: the newest run")
                                          : QStringLiteral("Dashed lines in this pattern"));
    {
        // Without the blocker, setChecked would emit toggled whenever the new run's state differs
        // from the old one's, and ShowToggled would report a choice nobody made.
        const QSignalBlocker quiet(parts.Show);
        parts.Show->setText(name);
        parts.Show->setChecked(row.Shown);
    }
    parts.Show->setAccessibleName(QStringLiteral("Show %1 (%2)").arg(name, row.Parameters));
    parts.Parameters->setText(row.Parameters);
    parts.Parameters->SetCaption(name + QStringLiteral(" parameters"));
    parts.Measured->setText(row.Measured);
    parts.Measured->SetCaption(name + QStringLiteral(" measured"));
    {
        // Blocked for the same reason as the check box above, here for KeepToggled.
        const QSignalBlocker quiet(parts.Keep);
        parts.Keep->setChecked(row.Kept);
    }
    // A kept run stays clickable when no more can be kept; otherwise it could not be released to
    // make room.
    parts.Keep->setEnabled(row.Kept || row.CanKeep);
    // Spoken as "Keep Run 3, kept" or just "Keep Run 3".
    parts.Keep->setAccessibleName(
        QStringLiteral("Keep %1%2").arg(name, row.Kept ? QStringLiteral(", kept") : QString()));
    // A run still in progress can be neither removed nor saved; saving also needs the row's Saving
    // flag.
    parts.Remove->setEnabled(!row.Running);
    parts.Remove->setAccessibleName(QStringLiteral("Remove %1").arg(name));
    parts.Save->setEnabled(row.Saving && !row.Running);
    parts.Save->setAccessibleName(QStringLiteral("Save the steps of %1").arg(name));
}

void TRunsPanel::SetRows(const std::vector<TRunRow>& rows) {
    // Rows beyond MostRows are dropped from the end, so the caller's order decides which runs are
    // seen.
    rows_ = static_cast<int>(std::min<std::size_t>(rows.size(), MostRows));
    for (int i = 0; i < MostRows; ++i) {
        TRowParts& parts = parts_[static_cast<std::size_t>(i)];
        if (i < rows_)
            FillRow(parts, rows[static_cast<std::size_t>(i)]);
        else
            parts.Number = 0;
        // A row left over has had its number set to 0, so it no longer answers to the run it held
        // before.
        SetRowVisible(parts, i < rows_);
    }
    empty_->setVisible(rows_ == 0);
}

// Finds the row by run number; a number that no row holds changes nothing.
void TRunsPanel::SetMeasured(int number, const QString& measured) {
    for (TRowParts& parts : parts_)
        if (parts.Number == number)
            parts.Measured->setText(measured); // announced only when it changed
}
