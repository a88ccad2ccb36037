/*
 * Shows one imported file, lets the user choose its columns and units, fits a damped oscillation
 * to the series and passes the fit on to the main window. The combos are only a view of
 * file_.choice: a change reads the file's text again in the background, and only a successful read
 * replaces the choice and series and drops the fit. ShowSeries and ShowFit redraw from file_ and
 * fit_, and Changed is emitted after the state is complete, so that listeners can read File() and
 * Fit() at once.
 */
#include "lab/measured/ImportWindow.h"

#include "lab/TextLabel.h"
#include "lab/measured/BackgroundWork.h"
#include "lab/measured/FitInWindow.h"
#include "lab/measured/core/FitToModel.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "vcl/Dialogs.h"
#include "vcl/Dispatch.h"
#include "vcl/Services.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Text.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

constexpr int ShownDigits = 6;
// The first row's time on the run's clock: from well before the run's start to well after it.
constexpr double LatestStart = 1e5;
constexpr int StartDecimals = 3;

// Uses the program's decimal mark, as these numbers are for reading on screen; the setup's numbers
// are written with '.' instead.
QString Number(double value) {
    return QString::fromStdString(SignificantText(value, ShownDigits, DecimalSeparator()));
}

// Depends on the quantity alone, not on the length unit chosen in the form. Position leaves the
// switch so that the final return also covers a value outside the listed ones.
QString Unit(TMeasuredQuantity quantity) {
    switch (quantity) {
    case TMeasuredQuantity::Velocity:
        return QStringLiteral("m/s");
    case TMeasuredQuantity::Acceleration:
        return QStringLiteral("m/s²");
    case TMeasuredQuantity::Position:
        break;
    }
    return QStringLiteral("m");
}

QString DecimalMarkName(char mark) {
    return mark == ',' ? QStringLiteral("comma") : QStringLiteral("point");
}

// The order of `items` matters for the fixed lists: ChosenInControls casts the current index
// straight to the enum, so an item added or moved here needs the same change there.
QComboBox* Combo(const QString& name, const QStringList& items) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

// A row of the form with its label's letter leading to the control.
void AddRow(QFormLayout* form, const QString& label, QWidget* control) {
    auto* caption = new QLabel(label);
    caption->setBuddy(control);
    // The ampersand only marks the shortcut letter, so "Time u&nit" is announced as "Time unit".
    control->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    form->addRow(caption, control);
}

} // namespace

// The lambda fills a local by reference, which works because RunInBackground returns only after
// the worker has been joined. If the read raises, the exception leaves from there and the caller
// never sees a partly read series.
TMeasuredSeries ReadSeriesWithProgress(QWidget* parent, const std::string& text,
                                       const TMeasuredLayout& layout, const TMeasuredChoice& choice) {
    TMeasuredSeries series;
    RunInBackground(
        parent, QStringLiteral("Reading the measured data…"), [&](const TBackgroundControl& control) {
            series =
                ReadMeasuredSeries(text, layout, choice, TReadControl{&control.cancel, control.progress});
        });
    return series;
}

// The title reads file.path although file is moved from just after: the base class is initialized
// before the members, so the path is still there. Build has to run before the Show methods, which
// write into the widgets it creates.
TImportWindow::TImportWindow(TImportedFile file, const TSetupControls& window)
    : TLabWindow(QStringLiteral("Measured data: ") + QFileInfo(QString::fromStdString(file.path)).fileName()),
      file_(std::move(file)), window_(window) {
    setObjectName(QStringLiteral("importWindow"));
    Build();
    ShowChoice(file_.choice);
    ShowSeries();
    ShowFit();
}

// Creates the controls from top to bottom and connects them. It takes the column names from
// file_.layout, so file_ must be filled already; the names are not refreshed later, as another
// choice of columns keeps the same layout.
void TImportWindow::Build() {
    auto* layout = new QVBoxLayout(this);

    format_ = new TTextLabel;
    format_->setTextFormat(Qt::PlainText);
    format_->setObjectName(QStringLiteral("format"));
    layout->addWidget(format_);

    preview_ = new QTableWidget;
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAccessibleName(QStringLiteral("The file's first rows"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(preview_);

    QStringList columns;
    for (const std::string& name : file_.layout.columnNames)
        columns << QString::fromStdString(name);
    timeColumn_ = Combo(QStringLiteral("timeColumn"), columns);
    valueColumn_ = Combo(QStringLiteral("valueColumn"), columns);
    // The items of this combo and of the two unit combos stand in the order of their enums'
    // values, since the index is cast to the enum and back.
    quantity_ = Combo(QStringLiteral("quantity"), {QStringLiteral("Position"), QStringLiteral("Velocity"),
                                                   QStringLiteral("Acceleration")});
    axis_ = Combo(QStringLiteral("axis"), {QStringLiteral("Up positive"), QStringLiteral("Down positive")});
    lengthUnit_ = Combo(QStringLiteral("lengthUnit"),
                        {QStringLiteral("m"), QStringLiteral("cm"), QStringLiteral("mm")});
    timeUnit_ =
        Combo(QStringLiteral("timeUnit"), {QStringLiteral("s"), QStringLiteral("ms"), QStringLiteral("µs")});
    auto* form = new QFormLayout;
    AddRow(form, QStringLiteral("&Time column"), timeColumn_);
    AddRow(form, QStringLiteral("Time u&nit"), timeUnit_);
    AddRow(form, QStringLiteral("&Value column"), valueColumn_);
    AddRow(form, QStringLiteral("&Quantity"), quantity_);
    AddRow(form, QStringLiteral("A&xis"), axis_);
    AddRow(form, QStringLiteral("&Length unit"), lengthUnit_);
    startTime_ = new QDoubleSpinBox;
    startTime_->setObjectName(QStringLiteral("startTime"));
    startTime_->setRange(-LatestStart, LatestStart);
    startTime_->setDecimals(StartDecimals);
    startTime_->setSingleStep(0.1);
    startTime_->setSuffix(QStringLiteral(" s"));
    startTime_->setToolTip(QStringLiteral("Where the graph window draws the first row on the run's time"));
    AddRow(form, QStringLiteral("First &row at run time"), startTime_);
    layout->addLayout(form);
    // The start time only moves where the series is drawn, so neither the series nor the fit is
    // touched and nothing is read again.
    connect(startTime_, &QDoubleSpinBox::valueChanged, this, [this](double) { emit Changed(); });
    // Connected only after the combos are filled: the first item added moves the index from -1 to
    // 0, which would otherwise start a read while the window is still being built.
    for (QComboBox* combo : {timeColumn_, valueColumn_, quantity_, axis_, lengthUnit_, timeUnit_})
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this](int) { Dispatch([this] { ChoiceChanged(); }); });

    rows_ = new TTextLabel;
    rows_->setTextFormat(Qt::PlainText);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setWordWrap(true);
    layout->addWidget(rows_);

    fitButton_ = new QPushButton(QStringLiteral("&Fit"));
    fitButton_->setObjectName(QStringLiteral("fit"));
    connect(fitButton_, &QPushButton::clicked, this, [this] { Dispatch([this] { FitSeries(); }); });
    fitStatus_ = new TTextLabel;
    fitStatus_->setTextFormat(Qt::PlainText);
    fitStatus_->setObjectName(QStringLiteral("fitStatus"));
    fitStatus_->setWordWrap(true);
    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(fitButton_);
    fitRow->addWidget(fitStatus_, 1);
    layout->addLayout(fitRow);

    results_ = new QTableWidget(0, 4);
    results_->setObjectName(QStringLiteral("results"));
    results_->setAccessibleName(QStringLiteral("The fit's results"));
    results_->setHorizontalHeaderLabels({QStringLiteral("Quantity"), QStringLiteral("Value"),
                                         QStringLiteral("Standard error"), QStringLiteral("Unit")});
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(results_);

    useButton_ = new QPushButton(QStringLiteral("&Use in the main window"));
    useButton_->setObjectName(QStringLiteral("use"));
    connect(useButton_, &QPushButton::clicked, this, [this] { Dispatch([this] { UseInMainWindow(); }); });
    layout->addWidget(useButton_);
    resize(560, 640);
}

void TImportWindow::ShowChoice(const TMeasuredChoice& choice) {
    // Shown as it is, not chosen again.
    std::vector<QSignalBlocker> blocked;
    // The blockers live until the method returns, so the six combos stay silent through all the
    // calls below. Without them the first index to change would run ChoiceChanged on a half-set
    // choice, and putting a choice back after Cancel would start another read.
    for (QComboBox* combo : {timeColumn_, valueColumn_, quantity_, axis_, lengthUnit_, timeUnit_})
        blocked.emplace_back(combo);
    timeColumn_->setCurrentIndex(static_cast<int>(choice.timeColumn));
    valueColumn_->setCurrentIndex(static_cast<int>(choice.valueColumn));
    quantity_->setCurrentIndex(static_cast<int>(choice.quantity));
    axis_->setCurrentIndex(choice.downPositive ? 1 : 0);
    lengthUnit_->setCurrentIndex(static_cast<int>(choice.lengthUnit));
    timeUnit_->setCurrentIndex(static_cast<int>(choice.timeUnit));
}

TMeasuredChoice TImportWindow::ChosenInControls() const {
    TMeasuredChoice choice;
    // A combo without a selection reports -1, which would become a huge column number as an
    // unsigned value; it is read as column 0 instead.
    choice.timeColumn = static_cast<std::size_t>(std::max(0, timeColumn_->currentIndex()));
    choice.valueColumn = static_cast<std::size_t>(std::max(0, valueColumn_->currentIndex()));
    choice.quantity = static_cast<TMeasuredQuantity>(quantity_->currentIndex());
    choice.downPositive = axis_->currentIndex() == 1;
    choice.lengthUnit = static_cast<TLengthUnit>(lengthUnit_->currentIndex());
    choice.timeUnit = static_cast<TTimeUnit>(timeUnit_->currentIndex());
    return choice;
}

// A new choice is read whole before anything changes: a failure puts the controls back and leaves
// the series, the fit and the main window as they were.
void TImportWindow::ChoiceChanged() {
    const TMeasuredChoice choice = ChosenInControls();
    TMeasuredSeries series;
    try {
        // file_ is only read until this returns, and the modal box keeps the user from changing a
        // combo again meanwhile.
        series = ReadSeriesWithProgress(this, *file_.text, file_.layout, choice);
    } catch (const EMeasuredCancelled&) {
        // file_.choice is still the choice the present series was read with, so the controls match
        // the data again. Cancel ends quietly here, while other failures go on to the caller after
        // the same step.
        ShowChoice(file_.choice);
        return;
    } catch (...) {
        ShowChoice(file_.choice);
        throw;
    }
    file_.choice = choice;
    file_.series = std::move(series);
    // The fit was made of the series just replaced; dropping it and its failure text keeps Fit()
    // from describing other data.
    fit_.reset();
    fitFailure_.clear();
    ShowSeries();
    ShowFit();
    emit Changed();
}

// The preview shows the file's cells as text from the layout, so it stays the same whatever
// columns and units are chosen; only the row count and the note on skipped rows follow the series.
void TImportWindow::ShowSeries() {
    const TMeasuredLayout& layout = file_.layout;
    format_->setText(QStringLiteral("Separator: %1; decimal mark: %2")
                         .arg(QString::fromStdString(SeparatorName(layout.separator)),
                              DecimalMarkName(layout.decimalMark)));
    // Clearing removes cells and headers but keeps the table's dimensions, so both counts are set
    // again.
    preview_->clear();
    preview_->setColumnCount(static_cast<int>(layout.columnNames.size()));
    preview_->setRowCount(static_cast<int>(layout.preview.size()));
    QStringList names;
    for (const std::string& name : layout.columnNames)
        names << QString::fromStdString(name);
    preview_->setHorizontalHeaderLabels(names);
    // Rows may be longer or shorter than the header: with three column names, a row of five cells
    // shows its first three, and a row of two leaves the third cell empty.
    for (std::size_t r = 0; r < layout.preview.size(); ++r)
        for (std::size_t c = 0; c < layout.preview[r].size() && c < layout.columnNames.size(); ++c)
            preview_->setItem(static_cast<int>(r), static_cast<int>(c),
                              new QTableWidgetItem(QString::fromStdString(layout.preview[r][c])));

    const TMeasuredSeries& series = file_.series;
    QString rows = QStringLiteral("%1 rows read").arg(series.time.size());
    const std::string skipped = SkippedRowsText(series);
    if (!skipped.empty())
        rows += QStringLiteral("; ") + QString::fromStdString(skipped);
    rows_->setText(rows);
}

// Covers three states: no fit yet, a failed fit and a successful one. The first two share a branch
// that hides the table, and both paths end in UpdateCommands, because the Use button depends on
// the fit.
void TImportWindow::ShowFit() {
    results_->setRowCount(0);
    if (!fit_ || !fit_->succeeded) {
        // An empty failure text means that no fit has been tried on this series, so the status
        // stays blank rather than reporting a failure.
        fitStatus_->setText(fitFailure_.empty()
                                ? QString()
                                : QStringLiteral("The fit failed: ") + QString::fromStdString(fitFailure_));
        results_->setVisible(false);
        UpdateCommands();
        return;
    }
    const TFitResult& fit = *fit_;
    const QString unit = Unit(file_.series.quantity);
    // `error` is empty for figures that come without a standard error, which the table shows as a
    // dash; an empty unit marks a dimensionless figure.
    struct Row {
        QString name;
        double value;
        std::optional<double> error;
        QString unit;
    };
    const Row rows[] = {
        {QStringLiteral("ω₀"), fit.omega0.value, fit.omega0.error, QStringLiteral("1/s")},
        {QStringLiteral("Damped period"), fit.period.value, fit.period.error, QStringLiteral("s")},
        {QStringLiteral("ζ"), fit.zeta.value, fit.zeta.error, QString()},
        {QStringLiteral("Amplitude"), fit.amplitude.value, fit.amplitude.error, unit},
        {QStringLiteral("Offset"), fit.offset.value, fit.offset.error, unit},
        {QStringLiteral("Residuals' RMS"), fit.rms, std::nullopt, unit},
        {QStringLiteral("R²"), fit.r2, std::nullopt, QString()},
    };
    results_->setRowCount(static_cast<int>(std::size(rows)));
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        const Row& row = rows[r];
        results_->setItem(r, 0, new QTableWidgetItem(row.name));
        results_->setItem(r, 1, new QTableWidgetItem(Number(row.value)));
        results_->setItem(r, 2, new QTableWidgetItem(row.error ? Number(*row.error) : QStringLiteral("–")));
        results_->setItem(r, 3, new QTableWidgetItem(row.unit));
    }
    fitStatus_->setText(
        QStringLiteral("Fitted to %1 rows in %2 iterations").arg(fit.rowsUsed).arg(fit.iterations));
    results_->setVisible(true);
    UpdateCommands();
}

// Ends in one of three ways. Cancel changes nothing; an Exception clears the fit, shows its
// message and is raised again; a fit that returns is stored whether or not it succeeded, so users
// of fit_ must test `succeeded` as well as its presence.
void TImportWindow::FitSeries() {
    TFitResult fit;
    try {
        RunInBackground(this, QStringLiteral("Fitting the damped oscillator…"),
                        [&](const TBackgroundControl& control) {
                            TFitOptions options;
                            options.cancel = &control.cancel;
                            // The result goes into a local, so fit_ is untouched until the worker
                            // is done. The worker reads file_.series directly, which holds only
                            // while the modal box keeps ChoiceChanged from replacing it.
                            fit = FitDampedOscillation(file_.series.time, file_.series.value, options);
                        });
    } catch (const EMeasuredCancelled&) {
        return; // the earlier fit, if any, stays
    } catch (const Exception& error) {
        fit_.reset();
        fitFailure_ = error.Message();
        ShowFit();
        emit Changed();
        throw;
    }
    // Has to come before the move below, which may empty fit.failure.
    fitFailure_ = fit.succeeded ? std::string() : fit.failure;
    fit_ = std::move(fit);
    ShowFit();
    emit Changed();
}

void TImportWindow::UseInMainWindow() {
    if (!fit_ || !fit_->succeeded)
        throw EMeasuredData("There is no fit to use yet: press Fit first");
    // Tested again although the button is disabled during a run: the button shows the state as of
    // the last UpdateCommands.
    if (!SetupControlsUsable(window_)) {
        ShowMessage("The main window's fields cannot be changed during a run");
        return;
    }
    // The question starts from the mass now in the main window; dismissing it leaves everything as
    // it was.
    std::string answer;
    if (!AskText(TTextRequest{"Use in the main window", "The mass of the weight:", window_.Mass->Text()},
                 answer))
        return;
    const double mass = static_cast<double>(StrToFloat(answer));
    // The run's t = 0 falls on the data's time -StartTime(): the model starts on the curve there.
    TFitResult fit = *fit_;
    // Works on a copy, so the fit on display keeps the data's own clock. With a start time of 2 s
    // the curve is shifted by -2 s.
    fit.curve = ShiftedBy(fit.curve, -StartTime());
    // Everything is worked out and checked before the first field changes.
    UseFitInWindow(window_, ModelFromFit(fit, file_.series.quantity, mass), mass);
}

// The answer also depends on the main window, which can change without any event here, so the
// owner has to call this when that state changes.
void TImportWindow::UpdateCommands() {
    useButton_->setEnabled(fit_ && fit_->succeeded && SetupControlsUsable(window_));
}

double TImportWindow::StartTime() const {
    return startTime_->value();
}

// The spin box limits the value to ±100000 s and rounds it to three decimals, so 1.23456 is read
// back as 1.235. Changed follows only if the value really differs from the one before.
void TImportWindow::SetStartTime(double seconds) {
    startTime_->setValue(seconds);
}
