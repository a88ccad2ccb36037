// The memos' text insertions reach assistive technology through a throttle (see
// TextInsertThrottle.h); every other event of the accessibility layer passes unchanged.

#include "Private.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/TextInsertThrottle.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <map>

namespace {

constexpr long long TellEveryMs = 250;

QAccessible::UpdateHandler previousHandler = nullptr;

struct TMemoEvents {
    TTextInsertThrottle Throttle{TellEveryMs};
    // True while a single shot is pending, so that a memo has at most one timer however many rows
    // arrive.
    bool TimerSet = false;
};
std::map<const QObject*, TMemoEvents> memos;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void OnUpdate(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    // Without an earlier handler the event goes Qt's default way. OnUpdate has to be uninstalled
    // for that call, since updateAccessibility would otherwise hand the event straight back to it,
    // without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&OnUpdate);
}

void Tell(QObject* memo, const TTextInsertThrottle::TInsert& insert) {
    QAccessibleTextInsertEvent event(memo, insert.Position, QString::fromStdU16String(insert.Text));
    Forward(&event);
}

// What is held is told when it is due, also when no row follows.
void TellWhenDue(QObject* memo) {
    TMemoEvents& events = memos[memo];
    const std::optional<long long> due = events.Throttle.Due();
    if (!due || events.TimerSet)
        return;
    events.TimerSet = true;
    const QPointer<QObject> guard(memo);
    // With 1250 due at 1100 the timer runs 150 ms; a time already past gives 0. The memo is the
    // timer's context, so its destruction cancels the call.
    QTimer::singleShot(static_cast<int>(std::max(0LL, *due - NowMs())), memo, [guard] {
        auto found = memos.find(guard.data());
        if (guard == nullptr || found == memos.end())
            return;
        found->second.TimerSet = false;
        // The due time is read again because a flush and a new insertion may have moved it since
        // the timer was set; if it is still ahead, the call at the end sets a new timer.
        const std::optional<long long> stillDue = found->second.Throttle.Due();
        if (stillDue && *stillDue <= NowMs()) {
            if (const auto held = found->second.Throttle.Flush(NowMs()))
                Tell(guard.data(), *held);
        }
        TellWhenDue(guard.data());
    });
}

bool IsMemo(QObject* object) {
    return qobject_cast<QPlainTextEdit*>(object) != nullptr &&
           dynamic_cast<TMemo*>(ControlOf(object)) != nullptr;
}

TMemoEvents& EventsOf(QObject* memo) {
    auto found = memos.find(memo);
    if (found == memos.end()) {
        found = memos.emplace(memo, TMemoEvents{}).first;
        // The map is keyed by address, so the entry must go with the memo, or a later object at
        // the same address would inherit its held text and timer flag.
        QObject::connect(memo, &QObject::destroyed, [memo] { memos.erase(memo); });
    }
    return found->second;
}

void OnUpdate(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (object == nullptr || !IsMemo(object)) {
        Forward(event);
        return;
    }
    // This reference stays valid while other memos are added, as std::map doesn't move its
    // entries.
    TMemoEvents& events = EventsOf(object);
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        // The original event is not forwarded: only the insertions the throttle hands back are
        // told, and the rest waits for the timer or a flush.
        for (const TTextInsertThrottle::TInsert& told : events.Throttle.Inserted(
                 NowMs(), insert->changePosition(), insert->textInserted().toStdU16String()))
            Tell(object, told);
        TellWhenDue(object);
        return;
    }
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        if (const auto held = events.Throttle.Flush(NowMs()))
            Tell(object, *held); // told before the change that follows it
        break;
    default:
        break;
    }
    Forward(event);
}

} // namespace

// Call it once: a second call would get OnUpdate back as the previous handler, and Forward would
// then call it endlessly.
void InstallMemoTextEvents() {
    previousHandler = QAccessible::installUpdateHandler(&OnUpdate);
}
