// The main window shown headless: one undrawn step of a run against an empty message handling on
// the same widgets, a drawn frame, and showing a frame (from the changed bitmap to the pixels
// handed to the window system) against plain Qt showing a changed image of the same size.

#include "ShownWindow.h"
#include "tests/support/StartUpParameters.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Steps measured per run: the time runs from inside the first step's message handling to inside
// the last one's, so the run's preamble and end stay out.
constexpr long Steps = 20000;

// A small undamped swing about the rest position: the weight never moves fast enough to be drawn
// (|Vel| and |Accel| stay below 0.5) and never comes to rest, so every step is an undrawn one.
void ConfigureUndrawnSwing() {
    Form1->Spring->SpringType = PushPull;
    Form1->Spring->Configure(true, StandardCoilCount, 0, 0.3f, 0, StartUpParameters().SpringK,
                             StartUpParameters().Mass, StartUpParameters().Gravity, 0.01f,
                             StandardPointSpacing, 0, StandardCoilColor);
}

void BM_UndrawnStep(benchmark::State& state) {
    ShownWindow window;
    Clock::time_point first, last;
    MessageHandlingCounter counter([&](long n) {
        if (n == 2)
            first = Clock::now();
        if (n == Steps + 1) { // the preamble handles messages once before the first step
            last = Clock::now();
            Form1->Spring->RequestStop();
        }
    });
    for (auto _ : state) {
        ConfigureUndrawnSwing();
        counter.Restart();
        Form1->Spring->Run();
        state.SetIterationTime(Seconds(last - first) / (Steps - 1));
    }
    if (Form1->Memo2->Lines().Count() != 3)
        state.SkipWithError("a step was drawn");
}

void BM_EmptyProcessMessages(benchmark::State& state) {
    ShownWindow window;
    ConfigureUndrawnSwing();
    Clock::time_point first, last;
    MessageHandlingCounter counter([&](long n) {
        if (n == 2)
            first = Clock::now();
        if (n == Steps + 1)
            last = Clock::now();
    });
    for (auto _ : state) {
        counter.Restart();
        for (long i = 0; i <= Steps; ++i)
            Application->ProcessMessages();
        state.SetIterationTime(Seconds(last - first) / (Steps - 1));
    }
}

// Positions of a swing around the rest position, one per frame.
Single SwingPosition(long frame) {
    return static_cast<Single>(Form1->Spring->RestOffset + 40 * std::sin(0.3 * static_cast<double>(frame)));
}

void BM_DrawnFrame(benchmark::State& state) {
    ShownWindow window;
    TSpring* spring = Form1->Spring;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        spring->EraseSpring();
        spring->DrawSpring(spring->Pos);
        state.SetIterationTime(Seconds(Clock::now() - start));
        Application->ProcessMessages(); // shows it, as a run does after its sleep
    }
}

// Counts the paint events each widget receives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    std::map<std::string, int> Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Painted[watched->metaObject()->className()];
        return false;
    }
};

void BM_ShowFrame(benchmark::State& state) {
    ShownWindow window;
    TSpring* spring = Form1->Spring;
    long frame = 0;
    std::string painted;
    {
        PaintCounter counter;
        spring->EraseSpring();
        spring->DrawSpring(SwingPosition(frame++));
        Application->ProcessMessages();
        for (const auto& [name, count] : counter.Painted)
            painted += name + " " + std::to_string(count) + "; ";
    }
    for (auto _ : state) {
        spring->EraseSpring();
        spring->DrawSpring(SwingPosition(frame++));
        const Clock::time_point start = Clock::now();
        Application->ProcessMessages();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.SetLabel("repainted: " + painted);
}

// The floor of showing a frame: plain Qt, a window of the main window's size with one widget of the
// spring image's size that paints its QImage, changed (a line drawn across it) and shown alike.
class PlainImage : public QWidget {
public:
    explicit PlainImage(QWidget* parent) : QWidget(parent), image_(48, 499, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Change(long frame) {
        QPainter painter(&image_);
        painter.fillRect(image_.rect(), Qt::white);
        painter.drawLine(0, static_cast<int>(frame % 499), 47, 498 - static_cast<int>(frame % 499));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

void BM_ShowFramePlainQt(benchmark::State& state) {
    QWidget window;
    window.resize(792, 562);
    auto* image = new PlainImage(&window);
    image->setGeometry(421, 27, 48, 499);
    window.show();
    for (int i = 0; i < 200 && !(window.windowHandle() != nullptr && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    long frame = 0;
    for (auto _ : state) {
        image->Change(frame++);
        const Clock::time_point start = Clock::now();
        QCoreApplication::processEvents();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

// Each iteration is a whole run of Steps steps; its time is reported per step.
// A detail row of a drawn frame: appended to the results memo, which already holds range(0) lines,
// and shown. Every 50 rows the memo is filled anew (not timed).
void BM_DetailRow(benchmark::State& state) {
    ShownWindow window;
    TStrings& lines = Form1->Memo2->Lines();
    const std::string row = "    1.00    -2.73   30.00    3.00";
    const auto refill = [&] {
        lines.Clear();
        for (Integer i = 0; i < state.range(0); ++i)
            lines.Add(row);
        Application->ProcessMessages();
    };
    refill();
    std::string painted;
    {
        PaintCounter counter;
        lines.Add(row);
        Application->ProcessMessages();
        for (const auto& [name, count] : counter.Painted)
            painted += name + " " + std::to_string(count) + "; ";
    }
    state.SetLabel("repainted: " + painted);
    refill();
    for (auto _ : state) {
        if (lines.Count() >= state.range(0) + 50)
            refill();
        const Clock::time_point start = Clock::now();
        lines.Add(row);
        Application->ProcessMessages();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

BENCHMARK(BM_UndrawnStep)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyProcessMessages)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowFramePlainQt)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetailRow)->UseManualTime()->Arg(100)->Arg(1900)->Unit(benchmark::kMicrosecond);

} // namespace
