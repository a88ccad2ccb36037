// The sweep window's picture for the README, taken from the real program offscreen: the main
// window with its lab as the program builds them, damping 0 and time increment 0.01 typed into the
// main window's fields, then View > Sweep… over the mass from 1 to 100, 50 runs on a logarithmic
// spacing, each stopped after 20 undamped periods; the measured period against the mass beside
// the theory's curves, the window grabbed as it shows once the sweep has ended.
//   sweep_picture OUTPUT.png

#include "app/AttachLab.h"
#include "lab/Lab.h"
#include "lab/LabMenu.h"
#include "lab/SweepWindow.h"
#include "vcl/Forms.h"
#include "window/U_Wobblix2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

template <class Widget> Widget* Named(QWidget& window, const char* name) {
    for (Widget* widget : window.findChildren<Widget*>())
        if (widget->accessibleName() == QString::fromUtf8(name))
            return widget;
    std::fprintf(stderr, "sweep_picture: no control named %s\n", name);
    std::exit(1);
}

QPushButton* Button(QWidget& window, const char* text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')).startsWith(QString::fromUtf8(text)))
            return button;
    std::fprintf(stderr, "sweep_picture: no button %s\n", text);
    std::exit(1);
}

void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Application->ProcessMessages();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sweep_picture OUTPUT.png\n");
        return 2;
    }
    Application->Initialize();
    Application->CreateForm(Form1);
    const std::unique_ptr<TLab> lab = AttachLab(*Form1);
    Form1->Show();
    Settle();
    Form1->DampEdt->SetText("0");
    Form1->TimeIncEdt->SetText("0.01");
    Form1->TimeIncEdtExit(Form1->TimeIncEdt);
    lab->UpdateCommands();
    lab->Menu().Sweep->trigger();
    Settle();
    TSweepWindow& sweep = lab->Sweep();
    Named<QComboBox>(sweep, "Parameter")->setCurrentIndex(3); // the mass
    Named<QLineEdit>(sweep, "From")->setText(QStringLiteral("1"));
    Named<QLineEdit>(sweep, "To")->setText(QStringLiteral("100"));
    Named<QLineEdit>(sweep, "Number of runs")->setText(QStringLiteral("50"));
    Named<QCheckBox>(sweep, "Logarithmic spacing")->setChecked(true);
    Named<QLineEdit>(sweep, "Limit")->setText(QStringLiteral("20"));
    Button(sweep, "Run")->click();
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (sweep.Sweeping()) {
        if (std::chrono::steady_clock::now() > until) {
            std::fprintf(stderr, "sweep_picture: the sweep did not end within 3 minutes\n");
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Settle();
    if (!sweep.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "sweep_picture: %s not written\n", argv[1]);
        return 1;
    }
    std::printf("sweep_picture: %zu runs, the picture in %s\n", sweep.Rows().size(), argv[1]);
    return 0;
}
