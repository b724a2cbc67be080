// Alerts and sheets: button indexes, the delegate's calls on a press, silence after a programmatic
// dismissal, and alert controllers presented over a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::ui;

namespace {

// Writes each delegate call into one list as a word and the button index, so a test can compare
// the order of calls across different methods. Button 1 of an alert gives "clicked1", "will1",
// "did1"; a sheet's click gives "sheet" with its index, and its cancel call carries no index.
class Listener : public AlertViewDelegate, public ActionSheetDelegate {
public:
    void alertView_clickedButtonAtIndex(AlertView&, int i) override { calls.push_back("clicked" + std::to_string(i)); }
    void alertView_willDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("will" + std::to_string(i)); }
    void alertView_didDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("did" + std::to_string(i)); }
    void actionSheet_clickedButtonAtIndex(ActionSheet&, int i) override { calls.push_back("sheet" + std::to_string(i)); }
    void actionSheetCancel(ActionSheet&) override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

class AlertTest : public ::testing::Test {
protected:
    // The run loop and the alert centre are shared by the process, so both are emptied before the
    // test makes its own listener.
    void SetUp() override {
        RunLoop::main().resetForTests();
        AlertCenter::shared().resetForTests();
        listener = std::make_shared<Listener>();
    }
    // An alert that a test leaves up must not be the top one for whatever runs next.
    void TearDown() override { AlertCenter::shared().resetForTests(); }

    // A window on screen whose root is a plain screen, for alert controllers presented over it.
    std::shared_ptr<ViewController> screenInWindow() {
        // The shared device and application are reset first, so the window and its screen are set
        // up against a fresh state.
        Device::current().resetForTests();
        Application::shared().resetForTests();
        window = make<Window>();
        auto screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        return screen;
    }

    std::shared_ptr<Listener> listener;
    // Kept in the fixture, so the window outlives the locals of a test body.
    std::shared_ptr<Window> window;
};

// One set of titles and the indexes expected from it. An empty cancel means the alert has no
// cancel button, and -1 stands for a button that does not exist.
struct IndexCase {
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    int cancelIndex;
    int firstOther;
    std::vector<std::string> titles;
};

class AlertIndexTest : public AlertTest, public ::testing::WithParamInterface<IndexCase> {};

// A cancel title takes index 0 and moves the others up to start at 1. Without one the others start
// at 0 and the cancel index is -1; with nothing but a cancel title, the first other index is -1.
TEST_P(AlertIndexTest, IndexesFollowTheCancelTitle) {
    auto c = GetParam();
    auto alert = make<AlertView>("t", "m", listener, c.cancel, c.others);
    EXPECT_EQ(alert->cancelButtonIndex(), c.cancelIndex);
    EXPECT_EQ(alert->firstOtherButtonIndex(), c.firstOther);
    EXPECT_EQ(alert->buttonTitles(), c.titles);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlertIndexTest,
                         ::testing::Values(IndexCase{"取消", {"确定", "重试"}, 0, 1, {"取消", "确定", "重试"}},
                                           IndexCase{std::nullopt, {"确定", "重试"}, -1, 0, {"确定", "重试"}},
                                           IndexCase{"知道了", {}, 0, -1, {"知道了"}}));

TEST_F(AlertTest, PressTellsTheDelegateInOrderAndTapOnTheButtonWorksToo) {
    auto alert = make<AlertView>(std::nullopt, "敏感词", listener, "取消", std::vector<std::string>{"确定"});
    alert->tag = 7;
    alert->show();
    ASSERT_EQ(AlertCenter::shared().top().get(), alert.get());
    EXPECT_TRUE(AlertCenter::shared().alertWindow().isVisible());
    EXPECT_EQ(Window::frontmostWindow(), &AlertCenter::shared().alertWindow());
    EXPECT_TRUE(AlertCenter::shared().pressButton("确定"));
    // Cancel holds index 0, so the other button is 1. The click is told first, then the coming
    // dismissal, then the finished one.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"clicked1", "will1", "did1"}));
    EXPECT_FALSE(AlertCenter::shared().top());
    EXPECT_FALSE(AlertCenter::shared().alertWindow().isVisible());
    // The closed alert can still be looked up in the history, with the tag it was given.
    EXPECT_EQ(AlertCenter::shared().history().back().tag, 7);

    // The same alert is shown a second time, so the calls of the first press are dropped before
    // the tap is checked.
    listener->calls.clear();
    alert->show();
    auto buttons = findViewsByText(AlertCenter::shared().alertWindow(), "取消");
    ASSERT_FALSE(buttons.empty());  // the button, and its title label
    tap(*buttons.front());
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"clicked0", "will0", "did0"}));
}

TEST_F(AlertTest, ProgrammaticDismissalTellsNothing) {
    auto alert = make<AlertView>("t", "m", listener, "取消", std::vector<std::string>{"确定"});
    alert->show();
    alert->dismissWithClickedButtonIndex(1, true);
    // The dismissal is animated; a second on the loop's clock gives any delayed call to the
    // delegate time to arrive before the list is checked.
    RunLoop::main().advance(1);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(alert->pressButtonAtIndex(1));  // gone: a late press does nothing
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(AlertTest, LoginStyleHasTwoFieldsTheSecondSecure) {
    auto alert = make<AlertView>("登录", std::nullopt, listener, "取消", std::vector<std::string>{"登录"});
    alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
    // This stops the test if the field is missing, since the next lines dereference it. Fields
    // count from 0, and asking past the last gives null.
    ASSERT_TRUE(alert->textFieldAtIndex(1));
    EXPECT_FALSE(alert->textFieldAtIndex(0)->isSecureTextEntry());
    EXPECT_TRUE(alert->textFieldAtIndex(1)->isSecureTextEntry());
    EXPECT_FALSE(alert->textFieldAtIndex(2));
}

TEST_F(AlertTest, SheetPutsDestructiveFirstAndCancelLast) {
    auto host = make<View>(Rect(0, 0, 320, 568));
    auto sheet = make<ActionSheet>("分享", listener, "取消", "删除", std::vector<std::string>{"微信", "微博"});
    // The order is destructive 0, the two others 1 and 2, cancel 3. A title added later takes
    // index 3, in front of cancel, which moves to 4, so a cancel index read earlier no longer
    // holds.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->addButtonWithTitle("QQ"), 3);
    EXPECT_EQ(sheet->cancelButtonIndex(), 4);
    sheet->showInView(*host);
    EXPECT_EQ(AlertCenter::shared().top()->alertHost(), host.get());
    EXPECT_TRUE(AlertCenter::shared().top()->tapOutside());
    // A tap outside counts as pressing cancel: the cancel call comes first, then the click with
    // cancel's current index, 4.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cancel", "sheet4"}));
}

TEST_F(AlertTest, ASheetShownAgainHasItsButtonsOnceAndKeepsAddedViews) {
    auto host = make<View>(Rect(0, 0, 320, 568));
    auto sheet = make<ActionSheet>("分享", listener, "取消", std::nullopt, std::vector<std::string>{"微信"});
    auto wheel = make<View>(Rect(0, 0, 320, 100));
    sheet->addSubview(wheel);
    // Pressing a button closes the sheet, so the second round shows it anew. Button views left
    // over from the first round would double the counts, and clearing all subviews would lose the
    // wheel the caller added.
    for (int showing = 1; showing <= 2; ++showing) {
        sheet->showInView(*host);
        EXPECT_EQ(findViewsByText(*sheet, "微信").size(), 2u) << showing;  // the button and its label
        EXPECT_EQ(findViewsByText(*sheet, "分享").size(), 1u) << showing;
        EXPECT_EQ(wheel->superview(), sheet.get()) << showing;
        // With no destructive title the first other button has index 0.
        EXPECT_TRUE(sheet->pressButtonAtIndex(0));
    }
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"sheet0", "sheet0"}));
}

TEST_F(AlertTest, AlertControllerRunsTheHandlerAfterClosing) {
    auto screen = screenInWindow();
    auto alert = std::make_shared<AlertController>("提示", "确定退出吗？");
    std::vector<std::string> ran;
    alert->addAction({"取消", AlertActionStyle::Cancel, [&](const AlertAction& a) { ran.push_back(a.title); }});
    alert->addAction({"退出", AlertActionStyle::Destructive, [&](const AlertAction& a) {
                          // Notes whether the screen still presents the alert at the moment the
                          // handler runs; "+closed" proves that the alert was let go before the
                          // call.
                          ran.push_back(a.title + (screen->presentedViewController() ? "+open" : "+closed"));
                      }});
    screen->presentViewController(alert, false);
    EXPECT_TRUE(screen->isAppeared());  // the screen stays on screen below an alert
    ASSERT_EQ(AlertCenter::shared().top().get(), alert.get());
    // Styles follow the order in which the actions were added, so index 1 is the second action.
    EXPECT_EQ(AlertCenter::shared().top()->buttonStyles()[1], AlertActionStyle::Destructive);
    // A controller's buttons are looked up in the test's own window, where it is presented, and
    // not in the alert centre's window.
    auto exits = findViewsByText(*window, "退出");
    ASSERT_FALSE(exits.empty());
    tap(*exits.front());
    EXPECT_EQ(ran, (std::vector<std::string>{"退出+closed"}));
    EXPECT_FALSE(screen->presentedViewController());
    // The handlers hold this test's locals by reference and the window outlives them, so the
    // screen is taken off while they still exist.
    window->setRootViewController(nullptr);
}

// A screen closing itself with an animation while the screen below shows an alert: the alert
// belongs to the screen below and closes normally.
TEST_F(AlertTest, AlertShownWhileTheScreenAboveClosesStaysWithTheScreenBelow) {
    auto host = screenInWindow();
    auto closing = std::make_shared<ViewController>();
    host->presentViewController(closing, false);
    // Animated, so this dismissal is still under way when the host presents the alert below.
    closing->dismissViewControllerAnimated(true);
    // A weak pointer watches the closing screen without keeping it alive, so the test can tell
    // when the last owner lets go.
    std::weak_ptr<ViewController> closed = closing;
    closing.reset();  // only the dismissal holds it now
    auto alert = std::make_shared<AlertController>("提示", "已保存");
    // An action without a handler is allowed; pressing it just closes the alert.
    alert->addAction({"好", AlertActionStyle::Default, {}});
    host->presentViewController(alert, false);
    // Runs the transition to its end. Its completion must clear away only the old screen: the
    // host's presented controller is the alert by then, and has to stay.
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(host->presentedViewController(), alert);
    EXPECT_EQ(alert->presentingViewController(), host.get());
    EXPECT_TRUE(closed.expired());
    EXPECT_TRUE(host->isAppeared());
    auto ok = findViewsByText(*window, "好");
    ASSERT_FALSE(ok.empty());
    tap(*ok.front());
    // The alert's view is still loaded after the press but no longer belongs to a window.
    EXPECT_EQ(alert->viewIfLoaded()->window(), nullptr);
    EXPECT_EQ(host->presentedViewController(), nullptr);
    window->setRootViewController(nullptr);
}

TEST_F(AlertTest, AlertControllerDismissedFromCodeTakesNoMorePresses) {
    auto screen = screenInWindow();
    auto alert = std::make_shared<AlertController>("提示", "确定退出吗？");
    int ran = 0;
    alert->addAction({"退出", AlertActionStyle::Default, [&](const AlertAction&) { ++ran; }});
    screen->presentViewController(alert, false);
    // Closing goes through the presenting screen, with no button involved. The local pointer keeps
    // the alert alive, so a late press can still be tried on it; the press must be refused and the
    // handler left unrun.
    screen->dismissViewControllerAnimated(false);
    EXPECT_EQ(AlertCenter::shared().top(), nullptr);
    EXPECT_FALSE(alert->pressButtonAtIndex(0));
    EXPECT_EQ(ran, 0);
    window->setRootViewController(nullptr);
}

}  // namespace
