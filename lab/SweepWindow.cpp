/*
 * Runs a sweep on a worker thread and shows its rows as a table and a plot that can be saved.
 * Start reads the plan, resets the shared state and launches the worker; a timer polls the
 * worker's atomics on the window's thread, and once finished_ is seen, Finish joins the thread and
 * takes over the results. The joinable thread is itself the sign that a sweep is on, which Start,
 * Cancel, SaveAs and the buttons ask through Sweeping(). Closing or destroying the window goes
 * through StopAndWait instead, which drops the results.
 */
#include "lab/SweepWindow.h"

#include "lab/AtomicSave.h"
#include "lab/SweepPlot.h"
#include "lab/sweep/core/CommandErrors.h"
#include "lab/sweep/core/SweepTable.h"
#include "vcl/Dispatch.h"
#include "vcl/Services.h"
#include "vcl/core/Text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Parallel to VariedNames by position: the combo box shows the names and ReadPlan takes the key at
// its index, so the two lists must change together. Index 3 is the mass in both.
constexpr TSetupKey Varied[] = {TSetupKey::V0,      TSetupKey::Damping, TSetupKey::K, TSetupKey::Mass,
                                TSetupKey::Gravity, TSetupKey::Dt,      TSetupKey::X0};
const char* const VariedNames[] = {"Initial velocity", "Damping",        "Spring constant",     "Mass",
                                   "Gravity",          "Time increment", "Initial displacement"};

// The fields of a CSV line (RFC 4180: a quoted field may hold commas and doubled quotes).
QStringList CsvFields(const std::string& line) {
    QStringList fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The doubled quote is tested before the single one, which would otherwise close and
        // reopen the field and lose the character. The line a,"b,""c""" gives two fields, a and
        // b,"c".
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields << QString::fromStdString(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; an empty line gives one empty field.
    fields << QString::fromStdString(field);
    return fields;
}

// A number as the main window's fields read it.
Extended NumberIn(const QLineEdit* edit) {
    return StrToFloat(edit->text().toStdString());
}

QLineEdit* Field(const QString& text, const QString& name) {
    auto* edit = new QLineEdit(text);
    edit->setAccessibleName(name);
    return edit;
}

QString Seconds(double seconds) {
    // Rounded up, so time that is left never reads as 0: 0.3 gives 1 s, and 61 gives 2 min.
    return seconds < 60 ? QStringLiteral("%1 s").arg(std::ceil(seconds))
                        : QStringLiteral("%1 min").arg(std::ceil(seconds / 60));
}

} // namespace

TSweepWindow::TSweepWindow(TSweepSources sources)
    : TLabWindow(QStringLiteral("Sweep")), sources_(std::move(sources)), parameter_(new QComboBox),
      from_(Field(QStringLiteral("1"), QStringLiteral("From"))),
      to_(Field(QStringLiteral("100"), QStringLiteral("To"))),
      runs_(Field(QStringLiteral("50"), QStringLiteral("Number of runs"))),
      logarithmic_(new QCheckBox(QStringLiteral("&Logarithmic spacing"))),
      limitAmount_(Field(QStringLiteral("100"), QStringLiteral("Limit"))), limitKind_(new QComboBox),
      run_(new QPushButton(QStringLiteral("&Run"))), cancel_(new QPushButton(QStringLiteral("&Cancel"))),
      save_(new QPushButton(QStringLiteral("Save Sweep &As…"))), progress_(new QProgressBar),
      status_(new QLabel), table_(new QTableWidget), plot_(new TSweepPlot), poll_(new QTimer(this)) {
    for (const char* name : VariedNames)
        parameter_->addItem(QString::fromUtf8(name));
    connect(plot_, &TSweepPlot::RunChosen, this, &TSweepWindow::RunChosen);
    parameter_->setCurrentIndex(3); // the mass
    parameter_->setAccessibleName(QStringLiteral("Parameter"));
    limitKind_->addItems({QStringLiteral("undamped periods"), QStringLiteral("seconds of model time")});
    limitKind_->setAccessibleName(QStringLiteral("Limit in"));
    logarithmic_->setAccessibleName(QStringLiteral("Logarithmic spacing"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Parameter:"), parameter_);
    form->addRow(QStringLiteral("&From:"), from_);
    form->addRow(QStringLiteral("&To:"), to_);
    form->addRow(QStringLiteral("N&umber of runs:"), runs_);
    form->addRow(QString(), logarithmic_);
    auto* limit = new QHBoxLayout;
    limit->addWidget(limitAmount_);
    limit->addWidget(limitKind_);
    auto* limitLabel = new QLabel(QStringLiteral("L&imit a run to:"));
    limitLabel->setBuddy(limitAmount_);
    form->addRow(limitLabel, limit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(save_);

    progress_->setAccessibleName(QStringLiteral("Runs done"));
    progress_->setFormat(QStringLiteral("%v of %m runs"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setAccessibleName(QStringLiteral("Sweep state"));

    table_->setAccessibleName(QStringLiteral("Runs"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(plot_);
    split->addWidget(table_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(split, 1);
    setAccessibleName(QStringLiteral("Many runs with one value varied, as a table and a plot"));
    resize(720, 760);

    // Start and Poll can throw, over a bad field or a failed sweep, and are called through
    // Dispatch; Cancel only sets a flag and a text.
    connect(run_, &QPushButton::clicked, this, [this] { Dispatch([this] { Start(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(save_, &QPushButton::clicked, this, [this] { Dispatch([this] { SaveAs(); }); });
    connect(poll_, &QTimer::timeout, this, [this] { Dispatch([this] { Poll(); }); });
    // Sets the interval only; the timer runs from Start until Finish or StopAndWait.
    poll_->setInterval(50);
    UpdateButtons();
}

TSweepWindow::~TSweepWindow() {
    // Destroying a std::thread that is still joinable ends the program, and the worker writes to
    // members of this window, so it has to be joined before they go.
    StopAndWait();
}

TSweepPlan TSweepWindow::ReadPlan() const {
    TSweepPlan plan;
    // The main window's values first, as Start reads them: a bad field is reported as there.
    plan.Base = sources_.Setup ? sources_.Setup() : TRunSetup{};
    plan.Key = Varied[parameter_->currentIndex()];
    plan.From = ToSingle(NumberIn(from_));
    plan.To = ToSingle(NumberIn(to_));
    const Extended runs = NumberIn(runs_);
    // Written as a negated range so that a NaN would be refused too; the floor test refuses a
    // value such as 2.5. The cast to int below therefore loses nothing.
    if (!(runs >= MinSweepRuns && runs <= MaxSweepRuns) || runs != std::floor(runs))
        throw EBadInput("The number of runs must be from 2 to 10000");
    plan.Runs = static_cast<int>(runs);
    plan.Logarithmic = logarithmic_->isChecked();
    plan.Limit =
        TRunLimit{limitKind_->currentIndex() == 0 ? TRunLimit::TKind::Periods : TRunLimit::TKind::Seconds,
                  NumberIn(limitAmount_)};
    // A null pointer means that the limit is accepted; otherwise the text is the message to throw.
    if (const char* refusal = LimitRefusal(plan.Limit))
        throw EBadInput(refusal);
    CheckSweepPlan(plan);
    return plan;
}

void TSweepWindow::Start() {
    // Assigning to a std::thread that is still joinable ends the program, so a second start is
    // ignored.
    if (Sweeping())
        return;
    const TSweepPlan plan = ReadPlan(); // throws before anything changes
    const TSweepValues values = SweepValues(plan);
    // Kept apart from plan_, which goes on describing the rows on show: a sweep that fails leaves
    // the old rows together with their own plan.
    running_ = plan;
    repeats_ = values.Repeats;
    // No worker exists yet, so result_ and error_ can be reset without a lock, and starting the
    // thread makes these writes visible to it.
    cancelFlag_ = false;
    done_ = 0;
    finished_ = false;
    error_.reset();
    result_.clear();
    // The maximum is the number of values to be run, and Poll and Finish read it back from the bar
    // as their total.
    progress_->setRange(0, static_cast<int>(values.Values.size()));
    progress_->setValue(0);
    status_->setText(QStringLiteral("Sweeping…"));
    TSweepOptions options;
    options.MainRunInProgress = sources_.MainRunInProgress && sources_.MainRunInProgress();
    // The worker is given pointers into this window, one more reason to join it before the window
    // goes.
    options.Cancel = &cancelFlag_;
    options.Done = &done_;
    started_ = std::chrono::steady_clock::now();
    // The plan, values and options are copied into the thread. An exception that leaves a thread's
    // function ends the program, so these two kinds are kept as text, which Finish throws again on
    // the window's thread.
    worker_ = std::thread([this, plan, values = values.Values, options] {
        try {
            result_ = RunSweep(plan, values, options);
        } catch (const Exception& error) {
            error_ = error.Message();
        } catch (const std::exception& error) {
            error_ = error.what();
        }
        // Stored last: the release pairs with the acquire in Poll, so once Poll reads true it also
        // sees the worker's writes to result_ and error_.
        finished_.store(true, std::memory_order_release);
    });
    poll_->start();
    UpdateButtons();
}

void TSweepWindow::Cancel() {
    if (!Sweeping())
        return;
    // Only a request: the timer goes on, and Poll reaches Finish once the worker has ended.
    cancelFlag_ = true;
    status_->setText(QStringLiteral("Cancelling…"));
}

void TSweepWindow::Poll() {
    if (finished_.load(std::memory_order_acquire)) {
        Finish();
        return;
    }
    const int done = done_.load();
    progress_->setValue(done);
    // The estimate divides by done, so it waits for the first run; after a cancel the text stays
    // at Cancelling.
    if (done > 0 && !cancelFlag_) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        // Takes the runs left to be as long on average as those done: with 20 of 50 done after 10
        // s, 10 * 30 / 20 gives 15 s.
        const double left = elapsed * (progress_->maximum() - done) / done;
        status_->setText(QStringLiteral("Sweeping… about %1 left").arg(Seconds(left)));
    }
}

void TSweepWindow::Finish() {
    // Stopped so that no later tick comes here again, where joining a second time would throw. The
    // join makes Sweeping() false, which UpdateButtons and the receivers of Finished then see.
    poll_->stop();
    worker_.join();
    const bool cancelled = cancelFlag_;
    std::optional<std::string> error = std::exchange(error_, std::nullopt);
    if (!error) {
        plan_ = running_;
        rows_.clear();
        // Runs marked Cancelled are left out of the table, plot and file. Refused ones stay as
        // rows, and the plot shows them as gaps.
        for (TSweepRow& row : result_)
            if (row.Run.End != TEndReason::Cancelled)
                rows_.push_back(std::move(row));
        result_.clear();
        progress_->setValue(done_.load());
        QString text = cancelled ? QStringLiteral("Cancelled: %1 of %2 runs done")
                                 : QStringLiteral("Done: %1 of %2 runs");
        text = text.arg(rows_.size()).arg(progress_->maximum());
        if (repeats_ > 0)
            text += QStringLiteral("; %1 repeated values dropped").arg(repeats_);
        status_->setText(text);
        ShowTable();
        plot_->Show(plan_, rows_);
    } else {
        status_->setText(QStringLiteral("The sweep failed"));
    }
    UpdateButtons();
    emit Finished();
    // Thrown last, so the controls are enabled again and Finished has been emitted after a failure
    // too.
    if (error)
        throw Exception(*error);
}

// Blocks until the worker has ended. The rows and plan on show stay as they were, and since the
// timer is stopped, Finish does not run for this sweep and Finished is not emitted.
void TSweepWindow::StopAndWait() {
    if (!Sweeping())
        return;
    cancelFlag_ = true;
    worker_.join();
    poll_->stop();
    result_.clear();
    status_->setText(QStringLiteral("Cancelled"));
    UpdateButtons();
}

// Splits the CSV header and lines into cells, so the numbers are not formatted a second time here.
void TSweepWindow::ShowTable() {
    const QStringList header = CsvFields(SweepCsvHeader(plan_.Key));
    // Deletes the old items and header labels but keeps the table's size, so both counts are set
    // anew.
    table_->clear();
    table_->setColumnCount(static_cast<int>(header.size()));
    table_->setHorizontalHeaderLabels(header);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const QStringList fields = CsvFields(SweepCsvRow(plan_, rows_[static_cast<std::size_t>(r)]));
        for (int c = 0; c < static_cast<int>(fields.size()); ++c)
            table_->setItem(r, c, new QTableWidgetItem(fields[c]));
    }
    table_->resizeColumnsToContents();
}

bool TSweepWindow::SaveAs() {
    // Tested here as well as by the button's state, since other code can call SaveAs directly.
    if (rows_.empty() || Sweeping())
        return false;
    const std::string path = ChooseSaveFile(
        TSaveRequest{"Save Sweep As", std::string("wobblix-sweep-") + SetupKeyName(plan_.Key) + ".csv",
                     "CSV files (*.csv);;All files (*)"});
    if (path.empty())
        return false;
    // The whole text is built before AtomicSave is called, and a write that takes fewer bytes than
    // its size counts as failed.
    const std::string text = SweepCsv(plan_, rows_);
    return AtomicSave(path, "The sweep could not be saved to", [&text](QIODevice& file) {
        return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    });
}

// Has to be called after each change of worker_ or rows_, as the controls do not follow them by
// themselves. The inputs stay locked while a sweep is on.
void TSweepWindow::UpdateButtons() {
    run_->setEnabled(!Sweeping());
    cancel_->setEnabled(Sweeping());
    save_->setEnabled(!Sweeping() && !rows_.empty());
    for (QWidget* input : std::initializer_list<QWidget*>{parameter_, from_, to_, runs_, logarithmic_,
                                                          limitAmount_, limitKind_})
        input->setEnabled(!Sweeping());
}

void TSweepWindow::closeEvent(QCloseEvent* event) {
    // The wait comes before the base class handles the close, so no worker outlasts it.
    StopAndWait();
    TLabWindow::closeEvent(event);
}
