// `wait for`: the loop runs until the text shows, on the manual and on the real clock; at the limit
// the line fails with its number and what the screen shows.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::ui;

namespace {

class ScriptWaitForTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        AlertCenter::shared().resetForTests();
        window = make<Window>(Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        auto title = make<Label>(Rect(0, 20, 320, 44));
        title->setText("首页");
        window->addSubview(title);
    }
    void TearDown() override {
        AlertCenter::shared().resetForTests();
        RunLoop::main().setManualClock(true);
    }
    // A label showing `text` after `delay` seconds of loop clock.
    void showLater(double delay, std::string text, bool asAccessibilityName = false) {
        std::weak_ptr<Window> weak = window;
        dispatchAfter(delay, [weak, text, asAccessibilityName] {
            auto w = weak.lock();
            if (!w) return;
            auto label = make<Label>(Rect(0, 100, 320, 44));
            if (asAccessibilityName) label->accessibilityLabel = text;
            else label->setText(text);
            w->addSubview(label);
        });
    }
    std::shared_ptr<Window> window;
};

TEST_F(ScriptWaitForTest, PassesOnceADelayedTextShowsOnTheManualClock) {
    for (bool named : {false, true}) {
        SetUp();
        showLater(2.5, "加载完成", named);
        double start = RunLoop::main().now();
        auto result = ScriptRunner(window.get()).run("wait for \"加载完成\" 5\nexpect \"首页\"\n");
        ASSERT_TRUE(result.ok) << result.failures[0].message;
        // Small steps: the wait ends soon after the text came, not at the limit. The clock's
        // time is a sum of doubles, so the difference can come out a rounding step under the delay.
        EXPECT_GE(RunLoop::main().now() - start, 2.5 - 1e-6);
        EXPECT_LT(RunLoop::main().now() - start, 2.6);
    }
}

TEST_F(ScriptWaitForTest, PassesOnceADelayedTextShowsOnTheRealClock) {
    RunLoop::main().setManualClock(false);
    showLater(0.05, "加载完成");
    auto result = ScriptRunner(window.get()).run("wait for \"加载完成\" 5\n");
    EXPECT_TRUE(result.ok);
}

TEST_F(ScriptWaitForTest, FailsAtTheLimitWithTheLineAndTheShownTexts) {
    showLater(20, "加载完成");
    double start = RunLoop::main().now();
    auto result = ScriptRunner(window.get()).run("expect \"首页\"\n\nwait for \"加载完成\"\n");
    ASSERT_FALSE(result.ok);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].line, 3);
    EXPECT_EQ(result.failures[0].message, "\"加载完成\" not shown within 10 s; shown: \"首页\"");
    EXPECT_NEAR(RunLoop::main().now() - start, ScriptRunner::defaultWaitLimit, 1e-6);
}

TEST_F(ScriptWaitForTest, AnAlertTitleCanBeWaitedFor) {
    std::shared_ptr<AlertView> alert;
    dispatchAfter(1, [&] {
        alert = make<AlertView>("提示", "网络不可用", std::weak_ptr<AlertViewDelegate>(), "确定");
        alert->show();
    });
    auto result = ScriptRunner(window.get()).run("wait for \"提示\" 3\npress \"确定\"\n");
    ASSERT_TRUE(result.ok) << result.failures[0].message;
    EXPECT_FALSE(alert->isVisible());
}

// Like a table, it makes its rows only when it is laid out.
class RowsAtLayout : public View {
public:
    using View::View;
    void layoutSubviews() override {
        if (!subviews().empty()) return;
        auto row = make<Label>(Rect(0, 0, 320, 44));
        row->setText("清除缓存");
        addSubview(row);
    }
};

TEST_F(ScriptWaitForTest, ReadsTheScreenLaidOutAsADisplayWouldShowIt) {
    for (const char* line : {"wait for \"清除缓存\" 0\n", "expect \"清除缓存\"\n", "expect no \"清除缓存\"\n"}) {
        SetUp();
        auto rows = make<RowsAtLayout>(Rect(0, 100, 320, 200));
        window->addSubview(rows);
        rows->setNeedsLayout();
        auto result = ScriptRunner(window.get()).run(line);
        EXPECT_EQ(result.ok, std::string(line).find(" no ") == std::string::npos) << line;
    }
}

TEST_F(ScriptWaitForTest, MalformedLinesFail) {
    for (const char* line : {"wait for 加载\n", "wait for \"加载\" soon\n", "wait for \"加载\" -1\n"}) {
        auto result = ScriptRunner(window.get()).run(line);
        ASSERT_FALSE(result.ok) << line;
        EXPECT_EQ(result.failures[0].message, "wait for takes a quoted text and optional seconds");
    }
}

}  // namespace
