// The main of every GUI test: headless unless a platform is asked for, one toolkit for the whole
// run (started only when tests run, not when they are listed), and per test a fresh test double of
// the outside world and a clean application afterwards.

#include "tests/support/FakeServices.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override { Application->Reset(); }
};

// No test may meet the real desktop: each one runs against a fresh double.
class PerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        services_ = std::make_unique<ScopedFakeServices>();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        Application->Reset();
        services_.reset();
    }

private:
    std::unique_ptr<ScopedFakeServices> services_;
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
    testing::UnitTest::GetInstance()->listeners().Append(new PerTest);
    return RUN_ALL_TESTS();
}
