// The instructions screen as a learner meets it: presented modally over a screen as the answering
// screens do, titled for an exercise or an exam, the instructions as the page, "关闭" closes it.
#include <gtest/gtest.h>

#include "app/question/view/ExerciseInstructionViewController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

// Each test presents the screen animated from a bare host controller set as the window's root, so
// opening and closing run through the ordinary modal path. Time is moved by hand: a test acts,
// advances the main run loop, then looks at the window or the host. Visible text is searched for
// in the window, while the page is checked through the screen's own web view. A test that presents
// more than once dismisses the former screen first, because they share one host.
class InstructionScreen : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
    }
    void TearDown() override {
        // The fixture gives up its own reference before the base teardown runs.
        host.reset();
        ScreenFixture::TearDown();
    }
    std::shared_ptr<ExerciseInstructionViewController> present(const std::optional<std::string>& info, bool fromExam) {
        auto screen = ExerciseInstructionViewController::create(info, fromExam);
        host->presentViewController(screen, true);
        // The presentation is animated and the clock stands still by itself, so without this step
        // the lookups would run at the start of the animation.
        pf::RunLoop::main().advance(0.5);
        return screen;
    }
    // The search covers the whole window, not one controller, so a title left by an undismissed
    // screen would count as shown too.
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*window, text).empty(); }

    std::shared_ptr<pf::ui::ViewController> host;
};

TEST_F(InstructionScreen, TheTitleFollowsWhoPresentsIt) {
    const std::pair<bool, const char*> cases[] = {{false, "练习说明"}, {true, "考试说明"}};
    for (const auto& [fromExam, title] : cases) {
        auto screen = present(std::string("<p>说明</p>"), fromExam);
        EXPECT_TRUE(shows(title)) << title;
        EXPECT_TRUE(shows("关闭"));
        // The host must be free again before the next case presents, and the old title must not
        // linger in the window for the next search.
        screen->dismissViewControllerAnimated(false);
        pf::RunLoop::main().advance(0.5);
    }
}

TEST_F(InstructionScreen, TheInstructionsAreThePageWithNoBaseAddress) {
    auto screen = present(std::string("<h3>练习说明</h3><p>共 5 题</p>"), false);
    ASSERT_TRUE(screen->webViewExerciseInfo);
    EXPECT_EQ(screen->webViewExerciseInfo->loadedHTML(), "<h3>练习说明</h3><p>共 5 题</p>");
    EXPECT_EQ(screen->webViewExerciseInfo->baseURL(), "");
    // This compares the page's top with the bar's height alone, which means the bar's bottom only
    // while the bar starts at the top of the same view.
    EXPECT_GE(screen->webViewExerciseInfo->frame().origin.y, screen->navigationView()->frame().size.height)
        << "the page lies under the bar";
    tc::test::shot(*window, "exercise_instructions");
}

TEST_F(InstructionScreen, NoInstructionsGiveAnEmptyPage) {
    // A missing value and an empty string must end the same: an empty page under the usual title,
    // not a crash or a placeholder.
    for (const std::optional<std::string>& info : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto screen = present(info, false);
        EXPECT_EQ(screen->webViewExerciseInfo->loadedHTML(), "");
        EXPECT_TRUE(shows("练习说明"));
        screen->dismissViewControllerAnimated(false);
        pf::RunLoop::main().advance(0.5);
    }
}

TEST_F(InstructionScreen, TappingCloseDismissesIt) {
    auto screen = present(std::string("<p>说明</p>"), true);
    // Without this check the later test for no presented controller would also pass if the screen
    // had never come up.
    ASSERT_EQ(host->presentedViewController(), screen);
    auto close = pf::ui::findViewsByText(*window, "关闭");
    // An assertion rather than an expectation, since front() on an empty result is undefined.
    ASSERT_FALSE(close.empty());
    pf::ui::tap(*close.front());
    pf::RunLoop::main().advance(1.0);
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_FALSE(shows("考试说明"));
}

TEST_F(InstructionScreen, OtherCommandsLeaveItShown) {
    auto screen = present(std::string("<p>说明</p>"), false);
    screen->defaultMsgCenter(2);
    // The wait is as long as in the closing test, so a dismissal wrongly started by the command
    // would show by now.
    pf::RunLoop::main().advance(1.0);
    EXPECT_EQ(host->presentedViewController(), screen);
}

}  // namespace
