// Start-up and the window's own events: creating the spring and the default texts, the first
// configuration, closing, and the notice line.

#include "spring/core/WindowPanel.h"
#include "vcl/Services.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <string>

#ifndef WOBBLIX_ABOUT_URL
#error "WOBBLIX_ABOUT_URL: the address the notice line opens, set by the build"
#endif

void TForm1::FormCreate(TObject* Sender) {
    Spring = new TSpring(Panel1, TRect{100, SpringPanelTop, 150, Panel1->Height() - 50});
    Spring->SetRunOutput(TRunOutput{&Memo2->Lines(), Displaybox});

    // Each write runs the field's change handler, also one that leaves the text as it was. The
    // spring constant goes before mass and gravity, whose handlers divide by it.
    const std::string d(1, DecimalSeparator());
    V0Edt->SetText("30" + d + "0");
    DampEdt->SetText("0" + d + "05");
    SpringEdt->SetText("5" + d + "0");
    MassEdt->SetText("15" + d + "0");
    GravityEdt->SetText("9" + d + "81");
    TimeIncEdt->SetText("1" + d + "0");

    // The Stop button lies under the parameter panel, exactly where Start is.
    StopBtn->SetTop(Panel2->Top() + StartBtn->Top());
    StopBtn->SetLeft(Panel2->Left() + StartBtn->Left());

    TimeScaleGrpClick(Sender);
    TimeIncEdtExit(Sender);
}

void TForm1::FormActivate(TObject*) {
    SetupSpring();
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
    Spring->RequestStop(); // a running loop ends at its next test
    CanClose = true;
}

void TForm1::StaticText1Click(TObject*) {
    ShellExecute("open", WOBBLIX_ABOUT_URL);
}
