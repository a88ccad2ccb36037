#pragma once
// The program's main window, started as the program starts it (created, shown, activated and
// painted once), for benchmarks that need the real widgets. Destroyed with the object.

#include "vcl/Forms.h"
#include "window/U_Wobblix2.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <functional>

class ShownWindow {
public:
    ShownWindow() {
        Application->CreateForm(Form1);
        Form1->Show();
        QWidget* window = Form1->Widget();
        for (int i = 0; i < 200 && !(window->isActiveWindow() && window->windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int i = 0; i < 10; ++i)
            Application->ProcessMessages();
    }
    ~ShownWindow() {
        Application->Reset();
        Form1 = nullptr;
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
};

// Calls `action` with the number of every message handling (ProcessMessages) from now on, for as
// long as it lives; the hook costs the same in every benchmark that uses it.
class MessageHandlingCounter {
public:
    explicit MessageHandlingCounter(std::function<void(long)> action) : action_(std::move(action)) {
        connection_ = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                       [this] { action_(++count_); });
    }
    ~MessageHandlingCounter() { QObject::disconnect(connection_); }
    void Restart() { count_ = 0; }
    MessageHandlingCounter(const MessageHandlingCounter&) = delete;
    MessageHandlingCounter& operator=(const MessageHandlingCounter&) = delete;

private:
    std::function<void(long)> action_;
    long count_ = 0;
    QMetaObject::Connection connection_;
};
