#include "BusDuringSleep.h"

#include "vcl/Dispatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long a call from the bus may wait while the run sleeps: a millisecond for the first, and
// while calls keep coming (a screen reader's query is many in a row) a tenth of that.
constexpr auto AnswerFirstWithin = std::chrono::milliseconds(1);
constexpr auto AnswerNextWithin = std::chrono::microseconds(100);
constexpr auto CallsKeepComing = std::chrono::milliseconds(20);

// The toolkit's accessibility bridge keeps a connection of this name to the accessibility bus.
const char* const BridgeConnection = "a11y";
// The objects it registers there: the tree of accessible objects and the cache of their states.
const char* const BridgePaths[] = {"/org/a11y/atspi/accessible/root", "/org/a11y/atspi/cache"};

bool deferring = false;
std::deque<std::function<void()>> deferred;

// The bridge's objects in this thread. Their calls arrive from the connection's own thread as
// events posted to them, so delivering just those events answers the bus and nothing else.
std::vector<QPointer<QObject>> BusObjects() {
    std::vector<QPointer<QObject>> objects;
    const QDBusConnection connection(QString::fromLatin1(BridgeConnection));
    if (!connection.isConnected())
        return objects;
    for (const char* path : BridgePaths)
        if (QObject* object = connection.objectRegisteredAt(QString::fromLatin1(path)))
            objects.emplace_back(object);
    return objects;
}

// Notes when the bus's objects last had a call delivered.
class TBusActivity : public QObject {
public:
    explicit TBusActivity(const std::vector<QPointer<QObject>>& objects) : objects_(objects) {
        for (const QPointer<QObject>& object : objects_)
            object->installEventFilter(this);
    }
    ~TBusActivity() override {
        for (const QPointer<QObject>& object : objects_)
            if (object != nullptr)
                object->removeEventFilter(this);
    }
    TBusActivity(const TBusActivity&) = delete;
    TBusActivity& operator=(const TBusActivity&) = delete;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall)
            last_ = Clock::now();
        return false;
    }
    Clock::duration PollEvery(Clock::time_point now) const {
        return now - last_ < CallsKeepComing ? Clock::duration(AnswerNextWithin)
                                             : Clock::duration(AnswerFirstWithin);
    }

private:
    const std::vector<QPointer<QObject>>& objects_;
    Clock::time_point last_;
};

class TDeferring {
public:
    TDeferring() { deferring = true; }
    ~TDeferring() {
        deferring = false;
        // Whatever was deferred runs at the next message handling, also where no run follows.
        if (!deferred.empty())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &RunDeferredHandlers,
                                      Qt::QueuedConnection);
    }
    TDeferring(const TDeferring&) = delete;
    TDeferring& operator=(const TDeferring&) = delete;
};

} // namespace

void SleepAnsweringBus(long long microseconds) {
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(std::max(microseconds, 0LL));
    const std::vector<QPointer<QObject>> bus =
        QCoreApplication::instance() != nullptr ? BusObjects() : std::vector<QPointer<QObject>>();
    if (bus.empty()) {
        std::this_thread::sleep_until(until);
        return;
    }
    const TDeferring deferring;
    const TBusActivity activity(bus);
    for (;;) {
        for (const QPointer<QObject>& object : bus)
            if (object != nullptr)
                QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
        const Clock::time_point now = Clock::now();
        if (now >= until)
            return;
        std::this_thread::sleep_until(std::min(until, now + activity.PollEvery(now)));
    }
}

bool HandlersDeferred() {
    return deferring;
}

void DeferHandler(const std::function<void()>& handler) {
    deferred.push_back(handler);
}

void RunDeferredHandlers() {
    while (!deferred.empty()) {
        const std::function<void()> handler = std::move(deferred.front());
        deferred.pop_front();
        Dispatch(handler);
    }
}
