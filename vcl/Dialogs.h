#pragma once
// The message dialogs. Every dialog goes through the services of Services.h, so tests can answer.

#include <string>
#include <vector>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = std::vector<TMsgDlgBtn>;

inline constexpr int mrOk = 1;

// A modal box with the type's caption ("Error" for mtError) and icon, the text and the buttons.
int MessageDlg(const std::string& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpContext);

// A box of information with a caption of its own, the text and an OK button.
void ShowInformation(const std::string& caption, const std::string& text);

// A box that offers a choice: the caption, the text and a button for each choice, the first the
// default and the last what Escape or closing the box answers. The chosen button's index.
int ChooseButton(const std::string& caption, const std::string& text,
                 const std::vector<std::string>& buttons);

// The plain message box: the application's title as caption, the text and an OK button.
void ShowMessage(const std::string& text);
