#pragma once
// Work that may take long (reading a large file, a fit) runs on a thread of its own while a modal
// progress box with Cancel keeps the program responsive; the work reads the cancel flag and reports
// its share done. What the work raises is raised again on the calling thread, so that errors reach
// the event dispatch as those of any handler.

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

struct TBackgroundControl {
    const std::atomic<bool>& cancel;
    std::function<void(double)> progress; // 0 to 1; may be called from the work's thread
};

// Runs `work` and waits for it in the event loop; `label` says what it does. Cancel sets the flag
// (the work then raises EMeasuredCancelled, say). The box's object name is "progress".
void RunInBackground(QWidget* parent, const QString& label,
                     const std::function<void(const TBackgroundControl&)>& work);
