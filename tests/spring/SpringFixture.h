#pragma once
// A spring in a host panel of the main window's size, with the surface the first resize gives it.

#include "spring/Spring.h"
#include "tests/support/FakeServices.h"
#include "vcl/ExtCtrls.h"

#include <gtest/gtest.h>

#include <memory>

// The parameter set the window configures with its default fields.
struct SpringParameters {
    bool Constrained = false;
    Integer CoilCount = 4;
    Single V0 = 30;
    Single X0 = 100;
    Single Damping = 0.05f;
    Single SpringK = 5;
    Single Mass = 15;
    Single Gravity = 9.81f;
    Single Dt = 1;
    Integer PointSpacing = 2;
    Integer Delay = 125;
    TColor CoilColor = clBlack;
};

inline bool Configure(TSpring& spring, const SpringParameters& p) {
    return spring.Configure(p.Constrained, p.CoilCount, p.V0, p.X0, p.Damping, p.SpringK, p.Mass, p.Gravity,
                            p.Dt, p.PointSpacing, p.Delay, p.CoilColor);
}

// A host panel of the main window's drawing panel with a spring in it, resized once as when the
// window is shown.
struct SpringOnHost {
    SpringOnHost() : host(std::make_unique<TPanel>(nullptr)) {
        host->SetBounds(320, 16, 209, 513);
        spring = new TSpring(host.get(), TRect{100, 10, 150, 463});
        spring->Resized(spring);
    }

    // Every pixel of the spring's surface, for comparing whole figures.
    std::vector<TColor> Pixels() const {
        TBitmap& bitmap = spring->Image->Bitmap();
        std::vector<TColor> pixels;
        for (Integer y = 0; y < bitmap.Height(); ++y)
            for (Integer x = 0; x < bitmap.Width(); ++x)
                pixels.push_back(bitmap.Pixel(x, y));
        return pixels;
    }

    // True when nothing but the panel's colour is on the surface.
    bool Blank() const {
        for (TColor pixel : Pixels())
            if (pixel != spring->Color())
                return false;
        return true;
    }

    std::unique_ptr<TPanel> host;
    TSpring* spring = nullptr; // owned by the host
};

class SpringTest : public testing::Test {
protected:
    std::vector<TColor> Pixels() const { return fixture_.Pixels(); }
    bool Blank() const { return fixture_.Blank(); }

    SpringOnHost fixture_;
    TSpring* spring = fixture_.spring;
};
