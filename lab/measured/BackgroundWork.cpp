/*
 * Runs a caller's function on a worker thread while the calling thread sits in a local event loop
 * behind a modal progress box. The two sides share a cancel flag, a progress count in thousandths
 * and an exception pointer. The worker's last act is to queue the loop's quit; the join that
 * follows makes the exception pointer readable without a lock.
 */
#include "lab/measured/BackgroundWork.h"

#include "vcl/Services.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <thread>

void RunInBackground(QWidget* parent, const QString& label,
                     const std::function<void(const TBackgroundControl&)>& work) {
    // The worker refers to these locals, so it has to be joined before they go out of scope.
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
    std::exception_ptr failure;
    // The focus goes back where it was once the box is gone.
    const QPointer<QWidget> focus = QApplication::focusWidget();

    QProgressDialog box(label, QStringLiteral("Cancel"), 0, 1000, parent);
    box.setObjectName(QStringLiteral("progress"));
    box.setWindowTitle(QStringLiteral("Wobblix"));
    box.setWindowModality(Qt::ApplicationModal);
    // With either left on, a value of 1000 would reset the box while the work may still be
    // running.
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    QObject::connect(&box, &QProgressDialog::canceled, &box, [&cancel] { cancel = true; });

    QEventLoop loop;
    QTimer ticks;
    // Polled, because widgets may be touched only on the GUI thread.
    QObject::connect(&ticks, &QTimer::timeout, &box, [&] { box.setValue(permille.load()); });
    ticks.start(50);
    box.show();

    std::thread worker([&] {
        try {
            work(TBackgroundControl{cancel, [&permille](double share) {
                                        permille = static_cast<int>(std::clamp(share, 0.0, 1.0) * 1000);
                                    }});
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: reaches the loop even when the work ends before the loop has started.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    RunModal([&loop] { loop.exec(); });
    worker.join();
    ticks.stop();
    box.hide();
    if (focus != nullptr) {
        QApplication::setActiveWindow(focus->window());
        focus->setFocus();
    }
    if (failure)
        std::rethrow_exception(failure);
}
