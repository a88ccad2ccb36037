/*
 * Builds a TDialog for each kind of message box and passes it to ShowCountedDialog, whose return
 * value is read as an index into the buttons. MessageDlg turns that index into a result code,
 * ChooseButton returns it within range, and the two plain boxes ignore it.
 */
#include "vcl/Dialogs.h"

#include "Private.h"
#include "vcl/Forms.h"

namespace {

std::string CaptionOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    case mtCustom:
        break;
    }
    // Reached for mtCustom, which has no caption of its own.
    return Application->Title();
}

TDialogIcon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return TDialogIcon::Warning;
    case mtError:
        return TDialogIcon::Error;
    case mtInformation:
    case mtConfirmation:
        return TDialogIcon::Information;
    case mtCustom:
        break;
    }
    return TDialogIcon::None;
}

struct TButtonKind {
    const char* caption;
    int result;
};

// Caption and result sit together so that MessageDlg shows and answers from the same entry.
TButtonKind KindOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return {"Yes", 6};
    case mbNo:
        return {"No", 7};
    case mbOK:
        return {"OK", mrOk};
    case mbCancel:
        return {"Cancel", 2};
    }
    return {"OK", mrOk};
}

} // namespace

int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int) {
    TDialog dialog{CaptionOf(type), text, IconOf(type), {}};
    for (TMsgDlgBtn button : buttons)
        dialog.Buttons.push_back(KindOf(button).caption);
    // Buttons were added in the caller's order, so the index fits both lists: with {mbYes, mbNo},
    // 1 means mbNo and gives 7.
    const int index = ShowCountedDialog(dialog);
    // An index outside the list gives 0, which no button has as its result.
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return 0;
    return KindOf(buttons[static_cast<std::size_t>(index)]).result;
}

void ShowInformation(const std::string& caption, const std::string& text) {
    ShowCountedDialog(TDialog{caption, text, TDialogIcon::Information, {"OK"}});
}

int ChooseButton(const std::string& caption, const std::string& text,
                 const std::vector<std::string>& buttons) {
    const int index = ShowCountedDialog(TDialog{caption, text, TDialogIcon::None, buttons});
    // An index out of range counts as the last button: with three buttons, -1 gives 2. An empty
    // list gives -1.
    return index >= 0 && index < static_cast<int>(buttons.size()) ? index
                                                                  : static_cast<int>(buttons.size()) - 1;
}

void ShowMessage(const std::string& text) {
    ShowCountedDialog(TDialog{Application->Title(), text, TDialogIcon::None, {"OK"}});
}
