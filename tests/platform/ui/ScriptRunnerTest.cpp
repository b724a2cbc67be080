// The automation script against a real window: tap a button by its title, the next screen is
// pushed, and its title is expected; failures carry their line numbers.
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::ui;

namespace {

// A screen with its title in a label and, if given something to do next, a button for it. The
// details screen is made without that, so it shows a title alone.
class TitledScreen : public ViewController {
public:
    explicit TitledScreen(std::string title, std::function<void()> onNext = {})
        : title_(std::move(title)), onNext_(std::move(onNext)) {}
    void viewDidLoad() override {
        auto label = make<Label>(Rect(0, 20, 320, 44));
        label->setText(title_);
        view()->addSubview(label);
        if (!onNext_) return;
        auto next = make<Button>(Rect(100, 300, 120, 44));
        next->setTitle("下一步");
        // Lets a script reach the button as "#5", without its title.
        next->tag = 5;
        next->addTarget(this, [this](Control&, ControlEvent) { onNext_(); }, ControlEventTouchUpInside);
        view()->addSubview(next);
    }

private:
    std::string title_;
    std::function<void()> onNext_;
};

// Sets up a home screen in a navigation controller whose button pushes the details screen. The
// shared run loop, device, application and alerts are reset first, so each script starts from the
// same state.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        Device::current().resetForTests();
        Application::shared().resetForTests();
        AlertCenter::shared().resetForTests();
        // The block reads nav when the button is tapped, not when it is made, so nav may be
        // assigned after the home screen that uses it.
        auto home = std::make_shared<TitledScreen>("首页", [this] {
            nav->pushViewController(std::make_shared<TitledScreen>("课程详情"), true);
        });
        nav = std::make_shared<NavigationController>(home);
        window = make<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setRootViewController(nullptr); }

    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

TEST_F(ScriptRunnerTest, TapByTitleThenExpectTheNextScreen) {
    ScriptRunner runner(window.get());
    // The push is animated, and the wait lets it end before the script expects the home title to
    // be gone.
    auto result = runner.run(
        "// open the details\n"
        "expect \"首页\"\n"
        "tap \"下一步\"\n"
        "wait 0.5\n"
        "expect \"课程详情\"\n"
        "expect no \"首页\"\n");
    ASSERT_TRUE(result.ok) << result.failures[0].line << ": " << result.failures[0].message;
    // The script has six lines, but the comment line is not counted as run.
    EXPECT_EQ(result.linesRun, 5);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(ScriptRunnerTest, TapByTagAndDragBack) {
    ScriptRunner runner(window.get());
    // The drag starts 5 pt from the left edge and goes most of the way across, the gesture that
    // takes a navigation controller back one screen; the second wait lets that finish.
    auto result = runner.run("tap #5\nwait 0.5\ndrag 5 300 250 300\nwait 0.5\nexpect \"首页\"\n");
    ASSERT_TRUE(result.ok) << result.failures[0].line << ": " << result.failures[0].message;
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

struct FailingCase {
    const char* script;
    int line;
    const char* message;
};

// Runs one script per case on the same two-screen setup. Each script has a single failing line, so
// exactly one failure is expected.
class ScriptFailureTest : public ScriptRunnerTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(ScriptFailureTest, ReportsTheLineThatFailed) {
    auto c = GetParam();
    std::string dumped;
    ScriptRunner runner(window.get());
    runner.output = [&](const std::string& s) { dumped = s; };
    auto result = runner.run(c.script);
    ASSERT_FALSE(result.ok);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].line, c.line);
    EXPECT_EQ(result.failures[0].message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFailureTest,
    ::testing::Values(FailingCase{"expect \"首页\"\n\nexpect \"课程详情\"\n", 3, "\"课程详情\" is not shown"},
                      FailingCase{"tap \"没有\"\n", 1, "no visible view shows or is named \"没有\""},
                      FailingCase{"dump\nshot a.png\n", 2, "no renderer for shots"},
                      FailingCase{"type \"abc\"\n", 1, "no field has the focus"},
                      FailingCase{"jump\n", 1, "unknown command \"jump\""}));

TEST_F(ScriptRunnerTest, AlertButtonsAreTappedAboveTheScreen) {
    auto alert = make<AlertView>("提示", "确定退出吗？", std::weak_ptr<AlertViewDelegate>(), "取消",
                                 std::vector<std::string>{"退出"});
    // Shown before the script runs, so its texts must be found over the window's own. The last
    // expect checks that the home screen is reached again once the alert has gone.
    alert->show();
    ScriptRunner runner(window.get());
    auto result = runner.run("expect \"确定退出吗？\"\ntap \"退出\"\nexpect \"首页\"\n");
    ASSERT_TRUE(result.ok) << result.failures[0].line << ": " << result.failures[0].message;
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(ScriptRunnerTest, ShotGoesThroughTheInstalledHook) {
    std::string file;
    // The hook stores the name and draws nothing; its empty answer counts as success. It is static
    // and refers to a local, so it is removed as soon as the script ends.
    ScriptRunner::setShotHook([&](View&, const std::string& f, bool) { file = f; return std::string(); });
    auto result = ScriptRunner(window.get()).run("shot out/home.png\n");
    ScriptRunner::setShotHook(nullptr);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(file, "out/home.png");
}

// As a launch screen does, the first screen hands over by itself a moment after it shows: a shot
// at once draws it before it goes, a settled shot the screen that follows.
TEST_F(ScriptRunnerTest, AShotAtOnceDrawsTheScreenBeforeItSettles) {
    // The push comes at 0.1 s, between a shot taken at once and one that first waits the 0.5 s set
    // below.
    RunLoop::main().schedule(0.1, [this] { nav->pushViewController(std::make_shared<TitledScreen>("课程详情"), false); });
    std::vector<std::string> drawn;
    ScriptRunner::setShotHook([&](View& root, const std::string& f, bool settled) {
        // The hook looks at the views as they are at the moment of the shot, so the recorded line
        // tells which screen would have been drawn.
        const bool next = !findViewsByText(root, "课程详情").empty();
        drawn.push_back(f + (settled ? " settled on " : " at once on ") + (next ? "课程详情" : "首页"));
        return std::string();
    });
    ScriptRunner runner(window.get());
    runner.settleBeforeShot = 0.5;
    // The last line holds only the words "at once": they are read as the option, no file name is
    // left, and the line fails without reaching the hook.
    auto result = runner.run("shot launch at once\nshot home\nshot at once\n");
    ScriptRunner::setShotHook(nullptr);
    EXPECT_EQ(drawn, (std::vector<std::string>{"launch at once on 首页", "home settled on 课程详情"}));
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.failures[0].line, 3);
    EXPECT_EQ(result.failures[0].message, "shot takes a file");
}

}  // namespace
