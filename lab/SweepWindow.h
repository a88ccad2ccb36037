#pragma once
// The sweep window: one of the main window's values varied over a range, every run computed in the
// background on every CPU without drawing, and the runs shown as a table and a plot against the
// varied value. The other values are the main window's current ones. Cancel keeps the runs done;
// closing the window cancels a sweep and waits for its workers.

#include "lab/LabWindow.h"
#include "lab/sweep/core/SweepRunner.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class TSweepPlot;

// Where the window's other values come from.
struct TSweepSources {
    // The main window's values as its fields convert them; throws with a bad field's message.
    std::function<TRunSetup()> Setup;
    // A run of the main window is going on: the sweep leaves it a CPU.
    std::function<bool()> MainRunInProgress;
};

class TSweepWindow : public TLabWindow {
    Q_OBJECT
public:
    explicit TSweepWindow(TSweepSources sources);
    ~TSweepWindow() override;

    // Reads and checks everything, then starts the sweep in the background; a bad value throws its
    // message and nothing starts.
    void Start();
    void Cancel(); // the runs done are kept
    bool Sweeping() const { return worker_.joinable(); }
    // The plan and the runs of the last sweep (without those a cancel left undone).
    const TSweepPlan& Plan() const { return plan_; }
    const std::vector<TSweepRow>& Rows() const { return rows_; }
    int RepeatsDropped() const { return repeats_; }
    // Asks for a file and writes the table there as CSV; false when cancelled or not written.
    bool SaveAs();

signals:
    void Finished(); // a sweep ended, done or cancelled, and its runs are on show
    void RunChosen(const TSweepPlan& plan, Single value); // a point of the plot was clicked

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TSweepPlan ReadPlan() const;
    void Poll();
    void Finish();
    void StopAndWait();
    void ShowTable();
    void UpdateButtons();

    TSweepSources sources_;
    QComboBox* parameter_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* runs_;
    QCheckBox* logarithmic_;
    QLineEdit* limitAmount_;
    QComboBox* limitKind_;
    QPushButton* run_;
    QPushButton* cancel_;
    QPushButton* save_;
    QProgressBar* progress_;
    QLabel* status_;
    QTableWidget* table_;
    TSweepPlot* plot_;
    QTimer* poll_;

    TSweepPlan plan_;
    std::vector<TSweepRow> rows_;
    int repeats_ = 0;
    // The sweep in progress: the worker writes only result_ and error_, before finished_.
    TSweepPlan running_;
    std::thread worker_;
    std::atomic<bool> cancelFlag_{false};
    std::atomic<int> done_{0};
    std::atomic<bool> finished_{false};
    std::vector<TSweepRow> result_;
    std::optional<std::string> error_;
    std::chrono::steady_clock::time_point started_;
};
