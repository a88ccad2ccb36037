// The count of modal dialogs closed, by which a run learns that one held it up: every message box
// and every file dialog counts once, when it closes, also when another opened inside it.

#include "tests/support/FakeServices.h"
#include "vcl/Dialogs.h"
#include "vcl/Services.h"

#include <gtest/gtest.h>

namespace {

TEST(ModalDialogsClosed, CountsEveryDialogOnceItHasClosed) {
    struct Case {
        const char* name;
        void (*show)();
        bool box; // a message box, seen by the double while it is open
    };
    const Case cases[] = {
        {"the plain message box", [] { ShowMessage("x"); }, true},
        {"a message dialog", [] { MessageDlg("x", mtWarning, {mbOK}, 0); }, true},
        {"a file dialog",
         [] {
             ChooseSaveFile(TSaveRequest{"Save", "a.csv", "CSV files (*.csv)"});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned before = ModalDialogsClosed();
        unsigned whileOpen = 0;
        Fake().OnDialog = [&](const TDialog&) { whileOpen = ModalDialogsClosed(); };
        c.show();
        EXPECT_EQ(ModalDialogsClosed(), before + 1);
        if (c.box) {
            EXPECT_EQ(whileOpen, before) << "counted only once closed";
        }
    }
}

TEST(ModalDialogsClosed, ABoxShownFromWithinABoxCountsAsWell) {
    const unsigned before = ModalDialogsClosed();
    bool nested = false;
    Fake().OnDialog = [&](const TDialog&) {
        if (!nested) {
            nested = true;
            ShowMessage("inner");
        }
    };
    ShowMessage("outer");
    EXPECT_EQ(ModalDialogsClosed(), before + 2);
}

} // namespace
