#pragma once
// A click on Start: StartBtnClick -> SetupSpring (fields -> numbers) -> TSpring::Configure (checks,
// scale, first figure) -> running look, frequency and period in Memo3 -> TSpring::Run (steps, rows
// in Memo2, frames; Stop and close reach it through the spring's Tag) -> idle look again.

#include "spring/Spring.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The main window: the stored layout of 25 controls, the spring they drive and the time base.
class TForm1 : public TForm {
public:
    // Builds the layout and wires its events; OnCreate runs later, from TApplication::CreateForm.
    explicit TForm1(TComponent* Owner);

    // The controls, in the order of the stored layout.
    TPanel* Panel1;
    TMemo* Memo1;
    TPanel* Panel2;
    TLabel* Label2;
    TEdit* V0Edt;
    TLabel* Label4;
    TEdit* DampEdt;
    TLabel* Label5;
    TEdit* SpringEdt;
    TLabel* Label6;
    TEdit* MassEdt;
    TLabel* Label8;
    TEdit* GravityEdt;
    TRadioGroup* ConstraintRgrp;
    TEdit* X0Edt;
    TRadioGroup* TypeRgrp;
    TButton* StartBtn;
    TMemo* Memo2;
    TRadioGroup* TimeScaleGrp;
    TLabel* Label1;
    TEdit* TimeIncEdt;
    TButton* StopBtn;
    TMemo* Memo3;
    TStaticText* StaticText1;
    TCheckBox* Displaybox;

    TSpring* Spring = nullptr;
    Single TimeScale = 0; // 1 / 2^i for the time-scale item i
    Single TimeInc = 0;   // the validated time increment per calculation loop, seconds

    // Start-up and the window.
    void FormCreate(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void StaticText1Click(TObject* Sender);

    // The parameter fields.
    void EdtKeyPress(TObject* Sender, char32_t& Key);
    void EdtKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
    void V0EdtChange(TObject* Sender);
    void DampEdtChange(TObject* Sender);
    void SpringEdtChange(TObject* Sender);
    void MassEdtChange(TObject* Sender);
    void GravityEdtChange(TObject* Sender);
    void X0EdtChange(TObject* Sender);

    // Run control.
    bool SetupSpring();
    void StartBtnClick(TObject* Sender);
    void StopBtnClick(TObject* Sender);
    void ConstraintRgrpClick(TObject* Sender);
    void TypeRgrpClick(TObject* Sender);
    void TimeScaleGrpClick(TObject* Sender);
    void TimeIncEdtExit(TObject* Sender);

private:
    void BuildLayout();
    void NameFieldsForScreenReaders();
    void WireEvents();
    void ShowIdleLook();
    // The field's number as a Single: the conversion error for a text that is none, and
    // "Floating point overflow" for one beyond the Single range.
    static Single FieldValue(const TEdit* edit);

    bool starting_ = false; // a Start click is being handled: a second one is ignored
};

extern TForm1* Form1;
extern Integer FrameDelay; // milliseconds per drawn frame; 10 until start-up sets it
