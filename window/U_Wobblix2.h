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

    // The controls, in the order of the stored layout. They keep the names the window's designer
    // gave them (Panel1, Memo2, Label4, ...): the event handlers and the layout are named after them.
    TPanel* Panel1;              // the drawing panel the spring hangs in
    TMemo* Memo1;                // the explanation above the parameters
    TPanel* Panel2;              // the parameter panel, disabled and behind Stop during a run
    TLabel* Label2;              // the caption of V0Edt
    TEdit* V0Edt;                // the initial velocity, positive downward
    TLabel* Label4;              // the caption of DampEdt
    TEdit* DampEdt;              // the damping, a fraction of critical damping
    TLabel* Label5;              // the caption of SpringEdt
    TEdit* SpringEdt;            // the spring constant
    TLabel* Label6;              // the caption of MassEdt
    TEdit* MassEdt;              // the mass
    TLabel* Label8;              // the caption of GravityEdt
    TEdit* GravityEdt;           // the gravity
    TRadioGroup* ConstraintRgrp; // the weight's start: at rest, or displaced by X0Edt
    TEdit* X0Edt;                // the initial displacement from rest
    TRadioGroup* TypeRgrp;       // the spring type: pull only, or push and pull
    TButton* StartBtn;           // starts a run
    TMemo* Memo2;                // the results list: a row per frame and the end row
    TRadioGroup* TimeScaleGrp;   // the time scale: real time, 2X, 4X, 8X
    TLabel* Label1;              // the caption of TimeIncEdt
    TEdit* TimeIncEdt;           // the time increment per calculation loop, checked on leaving
    TButton* StopBtn;            // stops a run; lies behind Panel2 while idle
    TMemo* Memo3;                // the undamped frequency and period
    TStaticText* StaticText1;    // the notice line at the bottom, which opens the about page
    TCheckBox* Displaybox;       // whether every frame adds a row to Memo2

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
