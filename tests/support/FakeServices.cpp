/*
 * Records what the program asks of the outside world and answers from fields and handlers that a
 * test sets. Time is just the number now_: Sleep and WaitForMessage take the earliest entry of
 * scheduled_, move the clock to it and run it. Tests reach the double through Fake(), which throws
 * unless a ScopedFakeServices is alive.
 */
#include "tests/support/FakeServices.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace {

FakeServices* current = nullptr;

} // namespace

int FakeServices::ShowDialog(const TDialog& dialog) {
    Dialogs.push_back(dialog);
    if (OnDialog)
        OnDialog(dialog);
    return DialogAnswer ? DialogAnswer(dialog) : 0;
}

std::vector<FakeServices::Scheduled>::iterator FakeServices::NextScheduled() {
    // The list stays unsorted. Equal times fall back to Order, so two actions due at 3000 run as
    // they were scheduled.
    return std::min_element(scheduled_.begin(), scheduled_.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.At != b.At ? a.At < b.At : a.Order < b.Order;
    });
}

void FakeServices::RunScheduled(std::vector<Scheduled>::iterator next) {
    // An overdue action must not turn the clock back: due at 500 with the clock at 800, it runs at
    // 800.
    now_ = std::max(now_, next->At);
    // Taken out and erased before it runs, because the action may call ScheduleAt, whose push_back
    // can invalidate the iterator.
    const std::function<void()> action = std::move(next->Action);
    scheduled_.erase(next);
    action();
}

void FakeServices::Sleep(unsigned milliseconds) {
    Sleeps.push_back(milliseconds);
    // The end itself is included: from 1000, Sleep(50) runs what is due at 1050 and leaves 1051
    // for later.
    const std::int64_t end = now_ + milliseconds;
    // Actions run in the order of their time; one may schedule another within this sleep.
    for (;;) {
        auto next = NextScheduled();
        if (next == scheduled_.end() || next->At > end)
            break;
        RunScheduled(next);
    }
    now_ = end;
}

void FakeServices::WaitForMessage() {
    ++Waits;
    auto next = NextScheduled();
    if (next != scheduled_.end()) {
        idleWaits_ = 0;
        RunScheduled(next);
    } else if (++idleWaits_ > IdleWaitLimit) {
        // Whatever was queued has long been handled: the real program would wait for ever.
        idleWaits_ = 0;
        throw std::logic_error("waiting for a message that nothing will send");
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string FakeServices::ChooseSaveFile(const TSaveRequest& request) {
    SaveRequests.push_back(request);
    if (OnSaveDialog)
        OnSaveDialog(request);
    return SaveAnswer;
}

std::string FakeServices::ChooseOpenFile(const TOpenRequest& request) {
    OpenRequests.push_back(request);
    return OpenAnswer;
}

long long FakeServices::WriteFile(int descriptor, const void* data, std::size_t size) {
    // The qualified call reaches the base version; an unqualified one would come back here without
    // end.
    return OnWriteFile ? OnWriteFile(descriptor, data, size) : TServices::WriteFile(descriptor, data, size);
}

int FakeServices::SyncFile(int descriptor) {
    return OnSyncFile ? OnSyncFile(descriptor) : TServices::SyncFile(descriptor);
}

int FakeServices::LinkStatus(const std::string& path, struct stat& status) {
    return OnLinkStatus ? OnLinkStatus(path, status) : TServices::LinkStatus(path, status);
}

bool FakeServices::AskText(const TTextRequest& request, std::string& answer) {
    TextRequests.push_back(request);
    if (TextCancelled)
        return false;
    // An empty TextAnswer that is set counts as typed text; only an unset one gives back the
    // offered text.
    answer = TextAnswer.value_or(request.Text);
    return true;
}

bool FakeServices::OpenDocument(const std::string& verb, const std::string& document) {
    Documents.push_back({verb, document});
    return OpenSucceeds;
}

void FakeServices::ScheduleAt(std::int64_t milliseconds, std::function<void()> action) {
    scheduled_.push_back({milliseconds, nextOrder_++, std::move(action)});
}

FakeServices& Fake() {
    if (current == nullptr)
        throw std::logic_error("no FakeServices installed");
    return *current;
}

ScopedFakeServices::ScopedFakeServices() : previous_(current) {
    current = &services_;
    SetServices(&services_);
}

ScopedFakeServices::~ScopedFakeServices() {
    // Scopes nest, so they must end in the reverse order of their creation.
    current = previous_;
    SetServices(previous_);
}
