#pragma once
// The test double of the outside world: records every dialog, beep and opened document, answers
// every dialog with its first button at once, and turns Sleep into a virtual clock on which
// actions can be scheduled ("click Stop 3 s into the run").

#include "vcl/Services.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FakeServices : public TServices {
public:
    struct Document {
        std::string Verb;
        std::string Address;
    };

    int ShowDialog(const TDialog& dialog) override;
    void Sleep(unsigned milliseconds) override;
    void Beep() override { ++Beeps; }
    bool OpenDocument(const std::string& verb, const std::string& document) override;
    // The next message to come is the next scheduled action: the clock moves on to it, the action
    // runs, and what it queued is handled. With nothing scheduled only what is queued is handled;
    // after IdleWaitLimit such waits in a row the real program would wait for ever, and the double
    // throws instead of blocking the test.
    void WaitForMessage() override;
    // Records the request, runs OnSaveDialog and answers SaveAnswer (empty: Cancel).
    std::string ChooseSaveFile(const TSaveRequest& request) override;
    // Records the request and answers OpenAnswer (empty: Cancel).
    std::string ChooseOpenFile(const TOpenRequest& request) override;
    // The real system calls, unless the test put its own in OnWriteFile, OnSyncFile, OnLinkStatus.
    long long WriteFile(int descriptor, const void* data, std::size_t size) override;
    int SyncFile(int descriptor) override;
    int LinkStatus(const std::string& path, struct stat& status) override;
    // Records the request and answers TextAnswer, or the offered text as OK at once does when
    // TextAnswer is unset; TextCancelled answers Cancel.
    bool AskText(const TTextRequest& request, std::string& answer) override;

    // Virtual milliseconds since the test began; only Sleep advances them.
    std::int64_t Now() const { return now_; }
    long long Milliseconds() override { return now_; } // the wall clock is the virtual one
    // The program's own work (or a user reading a dialog) takes `milliseconds` of the clock; what is
    // scheduled meanwhile runs at the next sleep or wait.
    void Advance(std::int64_t milliseconds) { now_ += milliseconds; }
    // Runs `action` once the clock reaches `milliseconds` (during the Sleep that passes it).
    void ScheduleAt(std::int64_t milliseconds, std::function<void()> action);

    std::vector<TDialog> Dialogs;
    unsigned Beeps = 0;
    std::vector<Document> Documents;
    std::vector<unsigned> Sleeps;
    unsigned Waits = 0; // calls of WaitForMessage
    unsigned IdleWaitLimit = 100;
    std::vector<TSaveRequest> SaveRequests;
    std::string SaveAnswer; // the file "chosen" in every save dialog
    std::vector<TOpenRequest> OpenRequests;
    std::string OpenAnswer;                                // the file "chosen" in every open dialog
    bool OpenSucceeds = true;                              // what OpenDocument answers
    std::function<void(const TDialog&)> OnDialog;          // runs while a dialog is "open"
    std::function<int(const TDialog&)> DialogAnswer;       // the button "clicked"; unset: the first
    std::function<void(const TSaveRequest&)> OnSaveDialog; // runs while a file dialog is "open"
    std::function<long long(int, const void*, std::size_t)> OnWriteFile;
    std::function<int(int)> OnSyncFile;
    std::function<int(const std::string&, struct stat&)> OnLinkStatus;
    std::vector<TTextRequest> TextRequests;
    std::optional<std::string> TextAnswer; // the text "typed" in every text box
    bool TextCancelled = false;

private:
    struct Scheduled {
        std::int64_t At;
        std::uint64_t Order;
        std::function<void()> Action;
    };
    std::vector<Scheduled>::iterator NextScheduled();
    void RunScheduled(std::vector<Scheduled>::iterator next);

    std::int64_t now_ = 0;
    unsigned idleWaits_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Scheduled> scheduled_;
};

// The double installed for the running test (a fresh one per test, by the test main).
FakeServices& Fake();

// Installs a fresh double for its lifetime and puts the previous services back afterwards.
class ScopedFakeServices {
public:
    ScopedFakeServices();
    ~ScopedFakeServices();
    ScopedFakeServices(const ScopedFakeServices&) = delete;
    ScopedFakeServices& operator=(const ScopedFakeServices&) = delete;
    FakeServices& operator*() { return services_; }
    FakeServices* operator->() { return &services_; }

private:
    FakeServices services_;
    FakeServices* previous_;
};
