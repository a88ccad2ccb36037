// The main of every GUI test: headless unless a platform is asked for, one toolkit for the whole
// run (started only when tests run, not when they are listed), and per test a fresh test double of
// the outside world and a clean application afterwards. A test that leaves a window on the screen
// fails: only its own forms, which the application owns and the reset destroys, may still show.

#include "tests/support/FakeServices.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override { Application->Reset(); }
};

// Shown top-level windows that are none of the forms the application owns. They are hidden, so
// that the next test does not meet them again.
std::vector<std::string> HideStrayWindows() {
    std::vector<const QWidget*> forms;
    for (Integer i = 0; i < Application->ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(Application->Components(i)))
            forms.push_back(form->Widget());
    std::vector<std::string> stray;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && std::find(forms.begin(), forms.end(), window) == forms.end()) {
            stray.push_back(std::string(window->metaObject()->className()) + " \"" +
                            window->windowTitle().toStdString() + "\"");
            window->hide();
        }
    return stray;
}

// No test may meet the real desktop: each one runs against a fresh double.
class PerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        services_ = std::make_unique<ScopedFakeServices>();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& window : HideStrayWindows())
            ADD_FAILURE() << "a window is still shown after the test: " << window;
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
