// Long use on the virtual clock: ten thousand Start/Stop cycles and a run of a million steps that
// never rests. The memory in use does not grow once the window has warmed up, the results never
// hold more than 2001 lines, and the window works as before afterwards. (The sanitizer build's
// leak check at exit covers what is lost outright.)

#include "ReliabilityFixture.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator, which glibc's statistics do not see.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes of the heap in use by the whole process.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Growth allowed between two points of the same steady work: far below what a lost object per
// cycle would add up to over the cycles measured.
constexpr std::ptrdiff_t Slack = 256 * 1024;

class SoakTest : public ReliabilityTest {
protected:
    // The window as a user finds it afterwards: a field takes a typed value, Start runs and draws.
    static void ExpectUsable() {
        GoodValues();
        Form1->MassEdt->SetFocus();
        Form1->MassEdt->SelectAll();
        TypeText(*Form1->MassEdt, "20");
        EXPECT_EQ(Form1->Spring->Mass, 20);
        Fake().Dialogs.clear();
        StartAndStop(3000);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
        EXPECT_TRUE(EndsWithEndRow());
        EXPECT_TRUE(WeightDrawn());
        ExpectIdleLook();
    }
};

TEST_F(SoakTest, TenThousandStartStopCycles) {
    // Stop is clicked during the pause and handled after the first step: header, first row, one
    // detail row, end row.
    auto cycle = [] {
        After(500, [] { PostClick(*Form1->StopBtn); });
        Click(*Form1->StartBtn);
    };
    for (int i = 0; i < 1000; ++i)
        cycle();
    const std::size_t warm = HeapInUse();
    std::size_t maxLines = 0;
    for (int i = 0; i < 9000; ++i) {
        cycle();
        maxLines = std::max<std::size_t>(maxLines, static_cast<std::size_t>(Form1->Memo2->Lines().Count()));
        Fake().Sleeps.clear();
    }
    const std::size_t after = HeapInUse();
    EXPECT_LT(static_cast<std::ptrdiff_t>(after - warm), Slack)
        << warm << " bytes before, " << after << " after";
    EXPECT_EQ(maxLines, 4u);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
    EXPECT_TRUE(EndsWithEndRow());
    ExpectIdleLook();
    ExpectUsable();
}

TEST_F(SoakTest, AMillionStepsOfARunThatNeverRests) {
    // Undamped, swinging just fast enough that about one step in eleven is a drawn frame: the
    // results fill up within the first 25 000 steps, and the window paints every frame.
    Paste(Form1->DampEdt, "0");
    Paste(Form1->V0Edt, "0.505");
    Paste(Form1->TimeIncEdt, "0.1");
    // One message handling each for the setup and the preamble, then one per step.
    constexpr long Handlings = 2 + 1'000'000;
    long handled = 0;
    long frames = 0;
    Integer maxLines = 0;
    std::size_t filled = 0; // heap in use once the results are full and the window has warmed up
    InHandling(
        Handlings, [] { PostClick(*Form1->StopBtn); },
        [&] {
            maxLines = std::max(maxLines, Form1->Memo2->Lines().Count());
            frames += static_cast<long>(Fake().Sleeps.size());
            Fake().Sleeps.clear();
            if (++handled == 100'000)
                filled = HeapInUse();
        });
    Click(*Form1->StartBtn);

    EXPECT_EQ(handled, Handlings - 1) << "the run went on until the Stop";
    EXPECT_GT(frames, 20 * 2000) << "far more drawn frames than the results can hold";
    EXPECT_EQ(maxLines, 2000);
    const std::vector<std::string> lines = Lines(Form1->Memo2);
    ASSERT_EQ(lines.size(), 2001u) << "1998 detail rows, then the end row";
    EXPECT_TRUE(EndsWithEndRow());
    const std::size_t after = HeapInUse();
    EXPECT_LT(static_cast<std::ptrdiff_t>(after - filled), Slack)
        << filled << " bytes before, " << after << " after";
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
    ExpectIdleLook();
    ExpectUsable();
}

} // namespace
