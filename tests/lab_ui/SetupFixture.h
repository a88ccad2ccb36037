/*
 * Builds the setup commands over the live form, the lab's menu and a settings path inside a folder
 * named after the process id. SetUp works on top of the base fixture's window, and TearDown undoes
 * it in reverse, so the commands are gone before the base takes the window down. Restart replaces
 * commands, lab and form but leaves the folder alone, which lets a test see what the settings file
 * carries from one window to the next. Two values returned by Now can be compared to tell whether
 * anything on the form changed.
 */
#pragma once
// The lab's setup commands on the real main window, with a private configuration folder and a
// scratch folder for setup files.

#include "lab/setup/SetupCommands.h"
#include "tests/lab_ui/LabFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

class SetupTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("wobblix-setups-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        setups = std::make_unique<TSetupCommands>(lab->Menu(), *Form1, SetupControls(), SettingsFile());
    }
    void TearDown() override {
        setups.reset();
        LabTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // A fresh window, lab and commands in a locale with the given separator (the same settings).
    void Restart(char separator) {
        // The commands go before the lab and the form they were built on. The separator is set
        // before CreateForm, so it is already in force while the new form is built.
        setups.reset();
        lab.reset();
        Application->Reset();
        Form1 = nullptr;
        SetDecimalSeparatorOverride(separator);
        Application->CreateForm(Form1);
        lab = AttachLab(*Form1);
        ShowAndActivate(*Form1);
        Application->ProcessMessages();
        setups = std::make_unique<TSetupCommands>(lab->Menu(), *Form1, SetupControls(), SettingsFile());
    }

    static TSetupControls SetupControls() { return SetupControlsOf(*Form1); }

    std::string SettingsFile() const { return (dir_ / "config" / "wobblix.conf").string(); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
        return PathOf(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string, not as an error.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // What the user sees of the controls a setup sets, and the spring's picture.
    struct Look {
        std::vector<std::string> Texts;
        Integer Start, Type, Scale;
        bool Detail;
        std::vector<TColor> Pixels;
        bool operator==(const Look&) const = default;
    };
    static Look Now() {
        TForm1& f = *Form1;
        Look look{{f.V0Edt->Text(), f.DampEdt->Text(), f.SpringEdt->Text(), f.MassEdt->Text(),
                   f.GravityEdt->Text(), f.TimeIncEdt->Text(), f.X0Edt->Text()},
                  f.ConstraintRgrp->ItemIndex(),
                  f.TypeRgrp->ItemIndex(),
                  f.TimeScaleGrp->ItemIndex(),
                  f.Displaybox->Checked(),
                  {}};
        TBitmap& bitmap = f.Spring->Image->Bitmap();
        for (Integer y = 0; y < bitmap.Height(); ++y)
            for (Integer x = 0; x < bitmap.Width(); ++x)
                look.Pixels.push_back(bitmap.Pixel(x, y));
        return look;
    }

    std::unique_ptr<TSetupCommands> setups;

private:
    std::filesystem::path dir_;
};
