#pragma once
// The form (a top-level window) and the application object with its message loop.

#include "vcl/Controls.h"

#include <exception>
#include <memory>
#include <string>

class QMenuBar;

enum TPosition { poDesigned, poScreenCenter };

using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    Integer ClientWidth() const;
    Integer ClientHeight() const;
    void SetClientWidth(Integer width);
    void SetClientHeight(Integer height);
    void SetPosition(TPosition position) { position_ = position; }

    // An optional menu bar above the client area, owned by the form from then on; the window grows
    // by the bar's height, so the client area and every control's place in it stay as they are.
    void SetMenuBar(QMenuBar* bar);
    QMenuBar* MenuBar() const;
    // The toolkit widget of the client area: the controls' coordinates are relative to it.
    QWidget* ClientWidget() const;

    void Show();  // shows the window (centred when poScreenCenter) and asks to be activated
    void Close(); // asks OnCloseQuery; on consent hides the window and, for the main form, ends the loop

    TNotifyEvent OnCreate;         // at the end of construction (run by TApplication::CreateForm)
    TNotifyEvent OnActivate;       // once: the first time the window becomes active after it is shown
    TCloseQueryEvent OnCloseQuery; // every close request, the window manager's included

    void DoCreate();
    bool Activated() const { return activated_; }

private:
    friend class TFormWidget;
    void Activate();   // from the toolkit's window activation
    bool QueryClose(); // from the toolkit's close request

    TPosition position_ = poDesigned;
    bool activated_ = false;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit. The program passes it no command line of the user's.
    void Initialize();

    // Creates a form owned by the application, assigns `reference` and then runs OnCreate. The
    // first form created is the main form.
    template <class TFormClass> void CreateForm(TFormClass*& reference) {
        auto* form = new TFormClass(this);
        reference = form;
        AddForm(form);
        form->DoCreate();
    }

    void Run();             // shows the main form and handles messages until it has closed
    void ProcessMessages(); // handles every pending message, then returns
    void WaitForMessage();  // sleeps in the event loop until a message comes, then handles it
    void HandleException(const std::exception& error); // the standard error box
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    // The executable file's name up to its first full stop, every letter after the first in
    // lower case: the caption of the standard error box.
    const std::string& Title() const { return title_; }

    // For tests: destroys every form and starts afresh, keeping the toolkit running.
    void Reset();

private:
    friend class TForm;
    void AddForm(TForm* form);

    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::string title_;
};

extern TApplication* Application;

// The title rule: the file name up to its first full stop, every letter after the first in lower case.
std::string ApplicationTitle(const std::string& fileName);
