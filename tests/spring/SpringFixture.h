#pragma once
// A spring in a host panel of the main window's size, with the surface the first resize gives it;
// and the same spring on a main form of its own with what a run writes to and reads from.

#include "spring/Spring.h"
#include "tests/support/FakeServices.h"
#include "tests/support/StartUpParameters.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// What a configuration takes beside the parameter set: the window's figure and the frame delay of
// its start-up time base.
struct FigureSettings {
    Integer CoilCount = StandardCoilCount;
    Integer PointSpacing = StandardPointSpacing;
    Integer Delay = 125;
    TColor CoilColor = StandardCoilColor;
};

// Configure with a parameter set. As for the window, the spring type is not an argument: the
// spring keeps the one stored in it, and p.SpringType is not read.
inline bool Configure(TSpring& spring, const TSpringParameters& p, const FigureSettings& figure = {}) {
    return spring.Configure(p.Constrained, figure.CoilCount, p.V0, p.X0, p.Damping, p.SpringK, p.Mass,
                            p.Gravity, p.Dt, figure.PointSpacing, figure.Delay, figure.CoilColor);
}

// Every pixel of the spring's surface, for comparing whole figures.
inline std::vector<TColor> Pixels(const TSpring& spring) {
    TBitmap& bitmap = spring.Image->Bitmap();
    std::vector<TColor> pixels;
    for (Integer y = 0; y < bitmap.Height(); ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Pixel(x, y));
    return pixels;
}

// True when nothing but the panel's color is on the surface.
inline bool Blank(const TSpring& spring) {
    for (TColor pixel : Pixels(spring))
        if (pixel != spring.Color())
            return false;
    return true;
}

// The window's drawing panel and the spring's place in it.
inline void PlaceSpringHost(TPanel& host) {
    host.SetBounds(320, 16, 209, 513);
}
inline TSpring* NewSpring(TPanel& host) {
    auto* spring = new TSpring(&host, TRect{100, 10, 150, 463});
    spring->Resized(spring);
    return spring;
}

// A host panel of the main window's drawing panel with a spring in it, resized once as when the
// window is shown.
struct SpringOnHost {
    SpringOnHost() : host(std::make_unique<TPanel>(nullptr)) {
        PlaceSpringHost(*host);
        spring = NewSpring(*host);
    }

    std::vector<TColor> Pixels() const { return ::Pixels(*spring); }
    bool Blank() const { return ::Blank(*spring); }

    std::unique_ptr<TPanel> host;
    TSpring* spring = nullptr; // owned by the host
};

// A spring with what a run needs around it, made by the test instead of the main window: a main
// form (owned by the application, so that closing it ends the message loop) holding the host
// panel, a results memo, a checked detail-rows box, a Stop button and a button that closes the
// form. As in the window, a close request stops the run and the spring pushes and pulls.
struct SpringOnForm {
    SpringOnForm() {
        Application->CreateForm(form);
        form->OnCloseQuery = [this](TObject*, bool& canClose) {
            spring->RequestStop();
            canClose = true;
        };
        host = Add<TPanel>();
        PlaceSpringHost(*host);
        spring = NewSpring(*host);
        spring->SpringType = PushPull; // the window's choice at start-up
        results = Add<TMemo>();
        results->SetBounds(544, 16, 233, 513);
        details = Add<TCheckBox>();
        details->SetChecked(true);
        stop = Add<TButton>();
        stop->OnClick = [this](TObject*) { spring->RequestStop(); };
        close = Add<TButton>();
        close->OnClick = [this](TObject*) { form->Close(); };
        spring->SetRunOutput(TRunOutput{&results->Lines(), details});
    }

    // Every control belongs to the form (the application destroys it when the test ends).
    template <class T> T* Add() {
        auto* control = new T(form);
        control->SetParent(form);
        return control;
    }

    TForm* form = nullptr;
    TPanel* host = nullptr;
    TSpring* spring = nullptr; // owned by the host
    TMemo* results = nullptr;
    TCheckBox* details = nullptr;
    TButton* stop = nullptr;
    TButton* close = nullptr;
};

// Whole runs on a spring of their own form: each configuration ends with its message handling
// done and its sleeps forgotten, and a run can be stopped at a moment of the virtual clock.
class SpringRunFixture : public testing::Test {
protected:
    void Configure(const TSpringParameters& p, const FigureSettings& figure = {}) {
        ASSERT_TRUE(::Configure(*spring, p, figure));
        Application->ProcessMessages();
        Fake().Sleeps.clear();
    }

    // Stops the run once the virtual clock reaches `milliseconds` from now.
    void StopAt(std::int64_t milliseconds) {
        Fake().ScheduleAt(Fake().Now() + milliseconds, [this] { spring->RequestStop(); });
    }

    SpringOnForm run_;
    TSpring* spring = run_.spring;
    TMemo* results = run_.results;
};

class SpringTest : public testing::Test {
protected:
    std::vector<TColor> Pixels() const { return fixture_.Pixels(); }
    bool Blank() const { return fixture_.Blank(); }

    SpringOnHost fixture_;
    TSpring* spring = fixture_.spring;
};
