// Where a drawn frame's time goes: the frame of a run taken apart, on the shown main window and the
// platform the environment names (run it under Xvfb), with timestamps around each part: the detail
// row (formatted and appended to the results memo), erasing and drawing the spring, the sleep beyond
// its delay, and the message handling that shows it all, split into the paints of the memo, of the
// spring's image and of anything else, and the rest (mostly handing the pixels to the window
// system). The frame's parts are those of a run's drawn frame, in the same order, on a swing of
// the default figure, with a memo that already holds some rows (by default enough to scroll at
// every row). Prints one line per part: the median in µs over the frames; and per frame the
// backing store's paints and flushes to the window system with the pixels each covered (counted
// by taking the toolkit's own calls over from the program, ahead of the GUI library).
//   bench_frame_parts [frames] [delay_ms] [rows before the first frame]

#include "InstantServices.h"
#include "ShownWindow.h"

#include "spring/SpringRun.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The backing store's work in the frame being measured.
struct StoreCalls {
    int paints = 0;
    int flushes = 0;
    double paintedPixels = 0;
    double flushedPixels = 0;
};
StoreCalls storeCalls;

double PixelsOf(const QRegion& region) {
    double pixels = 0;
    for (const QRect& rect : region)
        pixels += static_cast<double>(rect.width()) * rect.height();
    return pixels;
}

template <class Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Times every paint event, the widget's own handling of it included, by handling it here.
class PaintTimer : public QObject {
public:
    PaintTimer() { qApp->installEventFilter(this); }
    ~PaintTimer() override { qApp->removeEventFilter(this); }

    // The part a widget's paint belongs to.
    std::string PartOf(const QObject* widget) const {
        const QWidget* memo = Form1->Memo2->Widget();
        for (const QObject* w = widget; w != nullptr; w = w->parent())
            if (w == memo)
                return "paint_memo";
        return widget == Form1->Spring->Image->Widget() ? "paint_spring" : "paint_other";
    }

    std::map<std::string, double> Spent; // µs per part in this frame

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_)
            return false;
        inside_ = true;
        const Clock::time_point start = Clock::now();
        static_cast<QObject*>(watched)->event(event);
        Spent[PartOf(watched)] += Microseconds(Clock::now() - start);
        inside_ = false;
        return true;
    }

private:
    bool inside_ = false;
};

// The CPU time this thread has used so far.
double CpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

// The widget library calls these in the GUI library; the program's own definitions come first.
void QBackingStore::beginPaint(const QRegion& region) {
    static const auto real =
        Real<void (*)(QBackingStore*, const QRegion&)>("_ZN13QBackingStore10beginPaintERK7QRegion");
    ++storeCalls.paints;
    storeCalls.paintedPixels += PixelsOf(region);
    real(this, region);
}

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    static const auto real = Real<void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&)>(
        "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");
    ++storeCalls.flushes;
    storeCalls.flushedPixels += PixelsOf(region);
    real(this, region, window, offset);
}

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    const int delay = argc > 2 ? std::atoi(argv[2]) : 12;
    const int prefill = argc > 3 ? std::atoi(argv[3]) : 100; // rows in the memo before the first frame
    static InstantServices services;
    SetServices(&services);
    Application->Initialize();
    {
        ShownWindow window;
        TSpring* spring = Form1->Spring;
        TStrings& results = Form1->Memo2->Lines();
        for (bool details : {true, false}) {
            results.Clear();
            results.Add("Time\tA\tV\tX");
            for (int row = 0; row < prefill; ++row)
                results.Add(ResultRow(0, -2.73f, 30.0f, 3.0f));
            Application->ProcessMessages();
            std::map<std::string, std::vector<double>> parts;
            PaintTimer paints;
            double lastCpu = CpuMicroseconds();
            for (int frame = 0; frame < frames; ++frame) {
                paints.Spent.clear();
                storeCalls = StoreCalls{};
                const auto position = static_cast<Single>(spring->RestOffset + 40 * std::sin(0.3 * frame));
                const Clock::time_point start = Clock::now();
                if (details)
                    results.Add(ResultRow(static_cast<Single>(0.1 * frame), -2.73f, 30.0f, position));
                const Clock::time_point rowAdded = Clock::now();
                spring->EraseSpring();
                spring->DrawSpring(position);
                const Clock::time_point drawn = Clock::now();
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                const Clock::time_point slept = Clock::now();
                Application->ProcessMessages();
                const Clock::time_point handled = Clock::now();

                parts["detail_row"].push_back(Microseconds(rowAdded - start));
                parts["erase_draw"].push_back(Microseconds(drawn - rowAdded));
                parts["sleep_overshoot"].push_back(Microseconds(slept - drawn) - 1000.0 * delay);
                double painted = 0;
                for (const char* part : {"paint_memo", "paint_spring", "paint_other"}) {
                    parts[part].push_back(paints.Spent[part]);
                    painted += paints.Spent[part];
                }
                parts["message_handling_rest"].push_back(Microseconds(handled - slept) - painted);
                parts["frame_work"].push_back(Microseconds(handled - start) - 1000.0 * delay);
                parts["store_paints"].push_back(storeCalls.paints);
                parts["store_flushes"].push_back(storeCalls.flushes);
                parts["store_painted_pixels"].push_back(storeCalls.paintedPixels);
                parts["store_flushed_pixels"].push_back(storeCalls.flushedPixels);
                const double cpu = CpuMicroseconds();
                parts["frame_cpu"].push_back(cpu - lastCpu);
                lastCpu = cpu;
            }
            for (const auto& [part, values] : parts)
                std::printf("%s %s %s %.1f frames %d\n", details ? "details" : "no_details", part.c_str(),
                            part.rfind("store_", 0) == 0 ? "median" : "median_us", Median(values), frames);
        }
    }
    Application->Reset();
    return 0;
}
