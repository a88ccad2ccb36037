// The headless main window under random user input: keys, clicks, pastes, radio items, resizes,
// Start, Stop and closing, in any order, also while a run goes on (the input's next actions are
// carried out from inside the run's message handling, every few steps). Dialogs are answered at
// once by the test double and every sleep is virtual. The input ends with a Start, and then a
// Start with good values, which must draw and finish normally.
//
// What must hold: no crash, no sanitizer report, no hang; the results never above 2001 lines; the
// spring's quantities always numbers; after every Start the idle look; a run that began ends with
// its end row unless an arithmetic fault was reported; a Start with nothing nested in it shows at
// most one box; a close ends the program, waiting for an open box; no save leaves a file of its
// own beside the one it was asked to write.
//
// The input, byte by byte (the other bytes are typed into the current field as characters):
//   01-07 click field (V0, damping, spring, mass, gravity, X0, time increment)
//   08 Backspace  09 Tab  0A Enter  0B Delete  0C Home  0D End  0E Left  0F Right
//   10 Ctrl+A  11 Ctrl+Z  12 Ctrl+X  13 Ctrl+C  14 paste the bytes up to the next 14
//   15 n spring type n  16 n time scale n  17 n weight position n  18 click the details box
//   19 n Start, later actions every n % 64 + 1 steps, n & 80: a second click right behind
//   1A Stop during a run, the notice line otherwise  1B Escape  1C close the window
//   1D w h resize the window  1E Shift+Home  1F Shift+End  7F Shift+Insert  00 close from a box
//   the lab's run commands: F8 F6 (Pause / Resume)  F9 F7 (Step)  FA the Pause key  FB Run > Pause
//   FC n View > Energy, its window closed when n is odd  FD n m Ctrl+S into a scratch file (n % 6:
//   0 Cancel, 1 a writable place, 2 inside a missing folder, 3 a folder, 4 a named pipe, 5 a disk that is
//   full after m × 64 bytes, for this and every later save until the next FD)  FE n Export Graph (n odd) or
//   Copy Graph (n even)
//   the menu bar: F0 F5 (Run > Start)  F1 n a command from the menus (n % 6: Start, Stop, Quit,
//   Graph, Keyboard Shortcuts, About)  F2 Ctrl+G (View > Graph)  F3 n in the graph window: Ctrl+W
//   when n is odd, else a key (n / 2 % 8: + -, Ctrl+ Left Right Up Down Home, the exact motion
//   switched)
//   F4 Ctrl+Q (File > Quit)  F5 n Alt with a letter (a menu's or not), the menu closed again
//   FF as the first byte: a decimal comma instead of a point

#include "FuzzToolkit.h"
#include "app/AttachLab.h"
#include "lab/EnergyWindow.h"
#include "lab/GraphWindow.h"
#include "lab/Lab.h"
#include "lab/LabMenu.h"
#include "tests/lab_ui/LabParts.h"
#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <QApplication>
#include <QClipboard>
#include <QMetaObject>
#include <QRadioButton>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void Post(std::function<void()> action) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
}

bool Running() {
    return Form1->Cursor() == crHourGlass;
}

bool StopCovered() {
    QWidget* stop = Form1->StopBtn->Widget();
    QWidget* window = stop->window();
    QWidget* there = window->childAt(stop->mapTo(window, stop->rect().center()));
    return there != nullptr && there != stop && !stop->isAncestorOf(there);
}

// Only the notice line follows the window's size; everything else keeps the layout's place.
void CheckPlaces() {
    struct Place {
        TControl* control;
        Integer left, top, width, height;
    };
    const Place places[] = {
        {Form1->Panel1, 320, 16, 209, 513}, {Form1->Panel2, 16, 144, 289, 385},
        {Form1->Memo2, 544, 16, 233, 513},  {Form1->StopBtn, 32, 472, 97, 25},
        {Form1->StartBtn, 16, 328, 97, 25}, {Form1->Spring, 100, 10, 50, 501},
    };
    for (const Place& p : places)
        if (p.control->Left() != p.left || p.control->Top() != p.top || p.control->Width() != p.width ||
            p.control->Height() != p.height)
            Fail("a control left its place in the layout");
}

void CheckState() {
    if (Form1->Memo2->Lines().Count() > 2001)
        Fail("the results hold more than 2001 lines");
    CheckPlaces();
    const TSpring& s = *Form1->Spring;
    for (Single value : {s.SpringK, s.Mass, s.Gravity, s.Accel, s.Pos, s.Vel, s.Damping, s.X0, s.V0,
                         s.RestOffset, s.Dt, s.Scale})
        if (!std::isfinite(value))
            Fail("a quantity of the spring is no number");
}

// The bytes that press one key in the current field.
struct TKeyByte {
    std::uint8_t byte;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const TKeyByte keyBytes[] = {
    {0x08, Qt::Key_Backspace, Qt::NoModifier}, {0x09, Qt::Key_Tab, Qt::NoModifier},
    {0x0A, Qt::Key_Return, Qt::NoModifier},    {0x0B, Qt::Key_Delete, Qt::NoModifier},
    {0x0C, Qt::Key_Home, Qt::NoModifier},      {0x0D, Qt::Key_End, Qt::NoModifier},
    {0x0E, Qt::Key_Left, Qt::NoModifier},      {0x0F, Qt::Key_Right, Qt::NoModifier},
    {0x10, Qt::Key_A, Qt::ControlModifier},    {0x11, Qt::Key_Z, Qt::ControlModifier},
    {0x12, Qt::Key_X, Qt::ControlModifier},    {0x13, Qt::Key_C, Qt::ControlModifier},
    {0x1B, Qt::Key_Escape, Qt::NoModifier},    {0x1E, Qt::Key_Home, Qt::ShiftModifier},
    {0x1F, Qt::Key_End, Qt::ShiftModifier},    {0x7F, Qt::Key_Insert, Qt::ShiftModifier},
    {0xF0, Qt::Key_F5, Qt::NoModifier},        {0xF2, Qt::Key_G, Qt::ControlModifier},
    {0xF4, Qt::Key_Q, Qt::ControlModifier},    {0xF8, Qt::Key_F6, Qt::NoModifier},
    {0xF9, Qt::Key_F7, Qt::NoModifier},        {0xFA, Qt::Key_Pause, Qt::NoModifier},
};

TLab* lab = nullptr; // the lab attached to the window of the input being played

bool IsFault(const TDialog& dialog) {
    return dialog.Text == "Floating point overflow." || dialog.Text == "Invalid floating point operation." ||
           dialog.Text == "Floating point division by zero.";
}

class Driver;
Driver* current = nullptr;    // the driver of the input being played; posted ticks look it up
std::uint64_t inputsSeen = 0; // a tick left over from an earlier input finds another number

class Driver {
public:
    Driver(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), input_(++inputsSeen) {
        current = this;
    }
    ~Driver() { current = nullptr; }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void Play() {
        Tick();
        while (!Application->Terminated() && pos_ < size_)
            Step(false);
        CheckScratchFolder();
        if (Application->Terminated()) {
            if (Form1->Visible())
                Fail("the window stayed on the screen after its close");
            return;
        }
        Start(63);
        if (Application->Terminated())
            return;
        Recover();
    }

private:
    // Runs once per message handling, a run's steps included.
    void Tick() {
        Post([input = input_] {
            if (current != nullptr && current->input_ == input)
                current->Tick();
        });
        CheckState();
        if (inAction_ || !Running())
            return;
        ++runSteps_;
        if (pos_ < size_) {
            if (runSteps_ % gap_ == 0) {
                ++nested_;
                Step(true);
            }
            return;
        }
        // Out of input: stop the run as a user would, by Stop, and when that is lost, by closing.
        ++rescues_;
        if (runSteps_ % 16 == 0 && !StopCovered())
            Click(*Form1->StopBtn);
        if (rescues_ == 8192)
            RequestClose();
    }

    std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

    TEdit* Field() const {
        TEdit* fields[] = {Form1->V0Edt,      Form1->DampEdt, Form1->SpringEdt, Form1->MassEdt,
                           Form1->GravityEdt, Form1->X0Edt,   Form1->TimeIncEdt};
        return fields[field_];
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        PressKey(*Field(), key, modifiers);
    }

    static void ClickItem(TRadioGroup* group, int index) {
        const auto radios = group->Widget()->findChildren<QRadioButton*>();
        if (radios.isEmpty())
            return;
        QRadioButton* radio = radios[index % radios.size()];
        QWidget* window = radio->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          radio->mapTo(window, radio->rect().center()));
    }

    // Where the lab's saving writes: one file in a scratch folder of the process, written anew
    // and removed with the folder when the process ends.
    static std::string ScratchFolder() {
        static const std::string folder = [] {
            char pattern[] = "/tmp/wobblix-fuzz-XXXXXX";
            if (mkdtemp(pattern) == nullptr)
                Fail("no scratch folder");
            static std::string made = pattern;
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(made, ignored);
            });
            return made;
        }();
        return folder;
    }
    static std::string ScratchFile() { return ScratchFolder() + "/results.csv"; }
    static std::string ScratchPipe() {
        static const std::string pipe = [] {
            const std::string made = ScratchFolder() + "/pipe";
            if (mkfifo(made.c_str(), 0600) != 0)
                Fail("no named pipe in the scratch folder");
            return made;
        }();
        return pipe;
    }
    // Writes go through until `room` bytes are written; then the disk is full.
    static void FillDiskAfter(std::size_t room) {
        auto left = std::make_shared<std::size_t>(room);
        Fake().OnWriteFile = [left](int descriptor, const void* data, std::size_t size) -> long long {
            if (*left == 0) {
                errno = ENOSPC;
                return -1;
            }
            const std::size_t now = std::min(size, *left);
            *left -= now;
            return ::write(descriptor, data, now);
        };
    }
    // Only what the saves were asked to write, and the pipe.
    static void CheckScratchFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder())) {
            const std::string name = entry.path().filename().string();
            if (name != "results.csv" && name != "results.csv.png" && name != "pipe")
                Fail("a save left a file of its own behind");
        }
    }

    static void RequestClose() {
        Post([] {
            if (Form1 != nullptr && Form1->Widget() != nullptr)
                Form1->Widget()->close();
        });
    }

    // One action of the input: what its byte does, reading the bytes after it where it takes any.
    // `nested`: played from inside a run's message handling.
    using TAction = void (Driver::*)(std::uint8_t byte, bool nested);

    void Step(bool nested) {
        inAction_ = true;
        const std::uint8_t byte = Next();
        (this->*Actions()[byte])(byte, nested);
        inAction_ = false;
        if (!nested)
            Application->ProcessMessages(); // a close requested here is handled before the next action
    }

    // Every byte's action, as the table at the top of the file lists them.
    static const std::array<TAction, 256>& Actions() {
        static const std::array<TAction, 256> actions = [] {
            std::array<TAction, 256> table{};
            table.fill(&Driver::TypeCharacter);
            for (std::uint8_t byte = 0x01; byte <= 0x07; ++byte)
                table[byte] = &Driver::ClickField;
            for (const TKeyByte& key : keyBytes)
                table[key.byte] = &Driver::PressListedKey;
            const std::pair<std::uint8_t, TAction> others[] = {
                {0x00, &Driver::CloseFromTheNextBox},
                {0x14, &Driver::PasteText},
                {0x15, &Driver::ClickSpringType},
                {0x16, &Driver::ClickTimeScale},
                {0x17, &Driver::ClickWeightPosition},
                {0x18, &Driver::ClickDetailsBox},
                {0x19, &Driver::ClickStart},
                {0x1A, &Driver::ClickStopOrNotice},
                {0x1C, &Driver::CloseTheWindow},
                {0x1D, &Driver::ResizeTheWindow},
                {0xF1, &Driver::TriggerMenuCommand},
                {0xF3, &Driver::UseTheGraphWindow},
                {0xF5, &Driver::PressAltWithALetter},
                {0xFB, &Driver::TriggerPause},
                {0xFC, &Driver::OpenOrCloseTheEnergy},
                {0xFD, &Driver::SaveResults},
                {0xFE, &Driver::ExportOrCopyTheGraph},
                {0xF6, &Driver::MoveToAnotherWindow},
                {0xF7, &Driver::PressAMenuKeyInALabWindow},
            };
            for (const auto& [byte, action] : others)
                table[byte] = action;
            return table;
        }();
        return actions;
    }

    void CloseFromTheNextBox(std::uint8_t, bool) { closeInBox_ = true; }

    void ClickField(std::uint8_t byte, bool) {
        field_ = byte - 1;
        Click(*Field());
    }

    void PressListedKey(std::uint8_t byte, bool) {
        const TKeyByte* key = std::find_if(std::begin(keyBytes), std::end(keyBytes),
                                           [byte](const TKeyByte& k) { return k.byte == byte; });
        Key(key->key, key->modifiers);
    }

    // The bytes up to the next 14 go to the clipboard, and Ctrl+V pastes them.
    void PasteText(std::uint8_t, bool) {
        std::string text;
        while (pos_ < size_ && data_[pos_] != 0x14)
            text += static_cast<char>(data_[pos_++]);
        ++pos_;
        QApplication::clipboard()->setText(
            QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        Key(Qt::Key_V, Qt::ControlModifier);
    }

    void ClickSpringType(std::uint8_t, bool) { ClickItem(Form1->TypeRgrp, Next()); }
    void ClickTimeScale(std::uint8_t, bool) { ClickItem(Form1->TimeScaleGrp, Next()); }
    void ClickWeightPosition(std::uint8_t, bool) { ClickItem(Form1->ConstraintRgrp, Next()); }
    void ClickDetailsBox(std::uint8_t, bool) { Click(*Form1->Displaybox); }

    void ClickStart(std::uint8_t, bool nested) {
        if (nested) {
            Click(*Form1->StartBtn); // where Stop lies during a run
        } else {
            inAction_ = false; // the input's next actions are played inside this run
            Start(Next());
        }
    }

    void ClickStopOrNotice(std::uint8_t, bool nested) {
        if (!nested)
            Click(*Form1->StaticText1);
        else if (!StopCovered())
            Click(*Form1->StopBtn);
    }

    void CloseTheWindow(std::uint8_t, bool) { RequestClose(); }

    void ResizeTheWindow(std::uint8_t, bool) {
        const int width = 100 + Next() * 4, height = 100 + Next() * 4;
        Form1->SetClientWidth(width);
        Form1->SetClientHeight(height);
    }

    // To the next or the previous window, from whichever is active.
    void MoveToAnotherWindow(std::uint8_t, bool) {
        const bool back = Next() % 2 == 1;
        if (QWidget* active = QApplication::activeWindow())
            QTest::keyClick(active, Qt::Key_F6,
                            back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    }

    // A menu command's key in a lab window on show.
    void PressAMenuKeyInALabWindow(std::uint8_t, bool) {
        const std::uint8_t n = Next();
        QWidget* window = n % 2 == 0 ? static_cast<QWidget*>(lab->HasGraph() ? &lab->Graph() : nullptr)
                                     : static_cast<QWidget*>(lab->HasEnergy() ? &lab->Energy() : nullptr);
        if (window == nullptr || !window->isVisible())
            return;
        const QKeyCombination keys[] = {Qt::Key_F6, Qt::Key_F7, Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_G,
                                        Qt::CTRL | Qt::Key_F6};
        QApplication::setActiveWindow(window);
        const QKeyCombination key = keys[n / 2 % 5];
        QTest::keyClick(window->focusWidget() != nullptr ? window->focusWidget() : window, key.key(),
                        key.keyboardModifiers());
    }

    void TriggerMenuCommand(std::uint8_t, bool) {
        TLabMenu& m = lab->Menu();
        QAction* commands[] = {m.Start, m.Stop, m.Quit, m.Graph, m.Shortcuts, m.About};
        lab->UpdateCommands();
        commands[Next() % 6]->trigger();
    }

    void UseTheGraphWindow(std::uint8_t, bool) {
        const std::uint8_t n = Next();
        if (!lab->HasGraph())
            return;
        TGraphWindow& graph = lab->Graph();
        if (n % 2 == 1) {
            QTest::keyClick(&graph, Qt::Key_W, Qt::ControlModifier);
            return;
        }
        const Qt::Key keys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Left, Qt::Key_Right,
                                Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Home};
        const int which = n / 2 % 8;
        if (which == 7)
            labparts::ExactBox(graph).toggle();
        else // the view's keys: + and - alone, the others with Ctrl
            QTest::keyClick(&labparts::TimeView(graph), keys[which],
                            which < 2 ? Qt::NoModifier : Qt::ControlModifier);
    }

    void PressAltWithALetter(std::uint8_t, bool) {
        const Qt::Key letters[] = {Qt::Key_F, Qt::Key_R, Qt::Key_V, Qt::Key_H, Qt::Key_A, Qt::Key_5};
        Key(letters[Next() % 6], Qt::AltModifier);
        Application->ProcessMessages();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    void TriggerPause(std::uint8_t, bool) {
        lab->UpdateCommands();
        lab->Menu().Pause->trigger();
    }

    void OpenOrCloseTheEnergy(std::uint8_t, bool) {
        if (Next() % 2 == 1 && lab->HasEnergy())
            lab->Energy().close();
        else
            lab->Menu().Energy->trigger();
    }

    void SaveResults(std::uint8_t, bool) {
        const int place = Next() % 6;
        const std::string places[] = {"",
                                      ScratchFile(),
                                      ScratchFolder() + "/missing/wobblix.csv",
                                      ScratchFolder(),
                                      ScratchPipe(),
                                      ScratchFile()};
        Fake().SaveAnswer = places[place];
        Fake().OnWriteFile = nullptr;
        if (place == 5)
            FillDiskAfter(static_cast<std::size_t>(Next()) * 64);
        Key(Qt::Key_S, Qt::ControlModifier);
    }

    void ExportOrCopyTheGraph(std::uint8_t, bool) {
        const bool file = Next() % 2 == 1;
        Fake().SaveAnswer = ScratchFile() + ".png";
        lab->Graph();
        lab->UpdateCommands();
        (file ? lab->Menu().ExportGraph : lab->Menu().CopyGraph)->trigger();
    }

    // Any other byte is typed into the current field: below 80 as its character, above as a key
    // of a Latin-1 keyboard.
    void TypeCharacter(std::uint8_t byte, bool) {
        if (byte < 0x80) {
            QTest::keyClick(Field()->Widget(), static_cast<char>(byte));
            return;
        }
        const QChar typed(static_cast<char16_t>(byte));
        const auto key = static_cast<Qt::Key>(typed.isLetter() ? typed.toUpper().unicode() : Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, Field()->Widget(), key, QString(typed), Qt::NoModifier);
    }

    // A click on Start, with the input's later actions nested in the run every `every % 64 + 1`
    // steps; with the high bit set, a second click follows at once (a quick double click).
    void Start(std::uint8_t every) {
        gap_ = every % 64 + 1;
        if (every & 0x80)
            PostClick(*Form1->StartBtn);
        runSteps_ = 0;
        nested_ = 0;
        rescues_ = 0;
        const std::size_t dialogs = Fake().Dialogs.size();
        const std::size_t sleeps = Fake().Sleeps.size();
        Click(*Form1->StartBtn);
        Application->ProcessMessages();

        const bool began = std::find(Fake().Sleeps.begin() + static_cast<std::ptrdiff_t>(sleeps),
                                     Fake().Sleeps.end(), 1000u) != Fake().Sleeps.end();
        bool faulted = false;
        for (std::size_t i = dialogs; i < Fake().Dialogs.size(); ++i)
            faulted = faulted || IsFault(Fake().Dialogs[i]);
        CheckState();
        if (Running() || Form1->Cursor() != crDefault || !Form1->Panel2->Enabled())
            Fail("the window did not return to its idle look");
        const bool twice = (every & 0x80) != 0; // the second click may start a run of its own
        if (!twice && nested_ == 0 && rescues_ == 0 && Fake().Dialogs.size() > dialogs + 1)
            Fail("one Start showed more than one box");
        const TStrings& lines = Form1->Memo2->Lines();
        const bool endRow = lines.Count() > 0 && lines.Strings(lines.Count() - 1).rfind("*End* ", 0) == 0;
        if (began && !endRow && !faulted)
            Fail("a run ended without its end row and without a fault");
        if (Application->Terminated() && Form1->Visible())
            Fail("the window stayed on the screen after its close");
        if (Form1->Spring->Paused() || lab->Menu().Pause->isChecked())
            Fail("the run ended paused");
        // Paused, stepped and resumed or not: the end row is the record's last step.
        const TRunRecord& record = lab->History().Current();
        if (began && endRow && !faulted && !record.Empty()) {
            const TRunEntry& last = record.Last();
            const std::string row =
                ResultRow(last.Time, last.Accel, last.Vel, record.DisplacementAt(record.Count() - 1));
            if (lines.Strings(lines.Count() - 1) != "*End* " + row)
                Fail("the end row is not the record's last step");
        }
    }

    // Good values everywhere, then Start: the spring is drawn and the run ends normally.
    void Recover() {
        Form1->SetClientWidth(792); // where the layout puts every control in reach
        Form1->SetClientHeight(562);
        const std::string d(1, DecimalSeparator());
        Form1->TimeIncEdt->SetText(" 1" + d + "00");
        Form1->V0Edt->SetText("30" + d + "0");
        Form1->DampEdt->SetText("0" + d + "05");
        Form1->SpringEdt->SetText("5" + d + "0");
        Form1->MassEdt->SetText("15" + d + "0");
        Form1->GravityEdt->SetText("9" + d + "81");
        Form1->X0Edt->SetText("100");
        Form1->ConstraintRgrp->SetItemIndex(0);
        Form1->V0Edt->SetFocus();
        Application->ProcessMessages();
        const TStaticText* notice = Form1->StaticText1;
        if (notice->Left() != 0 || notice->Top() != Form1->ClientHeight() - 20 ||
            notice->Width() != Form1->ClientWidth())
            Fail("the notice line does not span the bottom of the window");
        const std::size_t dialogs = Fake().Dialogs.size();
        Start(15);
        if (Application->Terminated())
            return;
        if (Fake().Dialogs.size() != dialogs)
            Fail("a Start with good values showed a box");
        const TStrings& lines = Form1->Memo2->Lines();
        if (lines.Count() < 3 || lines.Strings(0) != "Time\tA\tV\tX")
            Fail("a Start with good values wrote no table");
        TBitmap& bitmap = Form1->Spring->Image->Bitmap();
        bool weight = false;
        for (Integer y = 0; y < bitmap.Height() && !weight; ++y)
            for (Integer x = 0; x < bitmap.Width() && !weight; ++x)
                weight = bitmap.Pixel(x, y) == clBlue;
        if (!weight)
            Fail("a Start with good values left no weight on the panel");
    }

public:
    // A close request that arrives while a box is open waits for the box.
    void OnDialog() {
        if (!closeInBox_ || Application->Terminated())
            return;
        closeInBox_ = false;
        Form1->Widget()->close();
        if (Application->Terminated() || !Form1->Visible())
            Fail("the window closed under an open box");
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::uint64_t input_;
    int field_ = 0;
    int gap_ = 16;
    long runSteps_ = 0;
    long nested_ = 0;
    long rescues_ = 0;
    bool inAction_ = false;
    bool closeInBox_ = false;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool comma = size > 0 && data[0] == 0xFF;
    if (comma) {
        ++data;
        --size;
    }
    {
        ScopedFakeServices fake;
        SetDecimalSeparatorOverride(comma ? ',' : '.');
        fake->IdleWaitLimit = 1u << 30; // a paused run is woken by the driver's ticks; a hang is a timeout
        Application->CreateForm(Form1);
        std::unique_ptr<TLab> attached = AttachLab(*Form1);
        lab = attached.get();
        ShowAndActivate(*Form1);
        Application->ProcessMessages();

        Driver driver(data, size);
        fake->OnDialog = [&driver](const TDialog&) { driver.OnDialog(); };
        driver.Play();
        fake->OnDialog = nullptr;
        lab = nullptr;
        attached.reset(); // before the window it is attached to
        Application->Reset();
        Form1 = nullptr;
    }
    SetDecimalSeparatorOverride('\0');
    return 0;
}
