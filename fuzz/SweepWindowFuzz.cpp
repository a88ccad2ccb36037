// Any bytes as what the sweep window is given: the parameter, the spacing and the limit's kind from
// the first two bytes, then the texts of from, to, the number of runs and the limit, split at
// newlines. What must hold: Run either refuses with a message and starts nothing, or starts a
// sweep whose plan passed every check; a small sweep runs to its end and shows its table and plot
// (NaNs, infinities and log axes included); a large one is cancelled and closing the window waits
// for its runs, with no crash, no sanitizer report and no hang.

#include "FuzzToolkit.h"
#include "lab/SweepWindow.h"
#include "lab/sweep/core/SweepPlan.h"
#include "tests/support/FakeServices.h"
#include "vcl/core/Numbers.h"
#include "vcl/core/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::vector<std::string> Texts(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }
    texts.resize(4);
    return texts;
}

template <class Widget> Widget* Named(const QWidget& window, const char* name) {
    for (Widget* widget : window.findChildren<Widget*>())
        if (widget->accessibleName() == QString::fromUtf8(name))
            return widget;
    Fail("the sweep window lost a control");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    ScopedFakeServices services; // a box is answered at once
    TSweepWindow window{TSweepSources{}};
    Named<QComboBox>(window, "Parameter")->setCurrentIndex(data[0] % 7);
    Named<QCheckBox>(window, "Logarithmic spacing")->setChecked((data[1] & 1) != 0);
    Named<QComboBox>(window, "Limit in")->setCurrentIndex((data[1] >> 1) & 1);
    const std::vector<std::string> texts = Texts(data + 2, size - 2);
    const char* fields[] = {"From", "To", "Number of runs", "Limit"};
    for (int i = 0; i < 4; ++i)
        Named<QLineEdit>(window, fields[i])
            ->setText(QString::fromUtf8(texts[static_cast<std::size_t>(i)].data(),
                                        static_cast<qsizetype>(texts[static_cast<std::size_t>(i)].size())));
    try {
        window.Start();
    } catch (const Exception&) {
        if (window.Sweeping() || !window.Rows().empty())
            Fail("a refused sweep started");
        return 0;
    }
    if (!window.Sweeping())
        Fail("an accepted sweep did not start");
    // Small enough to finish at once: at most 4 runs of at most 10^4 steps.
    // As the window read them (the toolkit's text may differ from the bytes).
    const std::string runs = Named<QLineEdit>(window, "Number of runs")->text().toStdString();
    const std::string limit = Named<QLineEdit>(window, "Limit")->text().toStdString();
    const bool small = runs.size() == 1 && runs[0] <= '4' && (data[1] & 2) != 0 && StrToFloat(limit) <= 100;
    if (!small) {
        window.Cancel();
        return 0; // the window's end waits for the runs in flight
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (window.Sweeping()) {
        if (std::chrono::steady_clock::now() > until)
            Fail("a small sweep did not end");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (window.findChild<QTableWidget*>()->rowCount() != static_cast<int>(window.Rows().size()))
        Fail("the table does not show every run");
    return 0;
}
