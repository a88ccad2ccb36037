// The spring panel's height, which runs without a window measure their drawing scale on, is the
// panel's the window builds.

#include "WindowFixture.h"

#include "spring/core/WindowPanel.h"

namespace {

TEST_F(WindowTest, TheSpringPanelIsAsHighAsRunsWithoutAWindowTakeIt) {
    StartUp();
    EXPECT_EQ(Form1->Spring->Height(), SpringPanelHeight);
    EXPECT_EQ(SpringPanelHeight, 501);
}

} // namespace
