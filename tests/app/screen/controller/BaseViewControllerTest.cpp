// The base screen: what exists when a screen's create-views and load-data run, the bar's height by
// system version, the side panel's width, the registrations and their end at teardown, commands,
// the sensitive-word alert, the project id and the orientation policy.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/controller/BaseViewCtrlLeftRight.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/framework/Board.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::fw;
using namespace pf::ui;

namespace {

using Names = std::vector<std::string>;

// A screen as the feature subsystems write them: the board's default handling first, then its
// own steps, recording what it found in place.
class JournalScreen : public BaseViewController {
public:
    // The journal is borrowed and must outlive the screen. One journal can serve several screens,
    // so the entries of a root and a pushed screen land in the same list.
    explicit JournalScreen(Names* journal) : journal_(journal) {}
    std::string className() const override { return "JournalScreen"; }

    void handleScreenSignal(ScreenSignal signal) override {
        // This calls Board's handler, not BaseViewController's, so steps that the base screen adds
        // in its own handler do not run here. The drag-back test depends on that difference.
        Board::handleScreenSignal(signal);
        if (signal == ScreenSignal::CreateViews) {
            // The superview is compared as well as the pointer, because a bar that is made but not
            // yet attached must count as "no".
            const bool barReady = navigationView() && navigationView()->superview() == view().get();
            journal_->push_back(std::string("createViews bar=") + (barReady ? "yes" : "no") +
                                " loadingHidden=" + (loadingView() && loadingView()->hidden() ? "yes" : "no") +
                                " emptyHidden=" + (emptyView() && emptyView()->hidden() ? "yes" : "no"));
            // An observer is looked up by bare address. The cast picks the Board part of the
            // object, whose address could differ from that of the whole screen, so a lookup must
            // use the same cast.
            const void* self = static_cast<const Board*>(this);
            auto& centre = NotificationCenter::defaultCenter();
            journal_->push_back(std::string("registered=") +
                                (centre.isObserving(self, kDownloadNotification) &&
                                         centre.isObserving(self, kReachabilityNotification)
                                     ? "yes"
                                     : "no"));
        }
        if (signal == ScreenSignal::LoadData) journal_->push_back("loadData");
    }
    void defaultMsgCenter(int command) override {
        // Recorded before it is passed on, because the base may pop the screen while it handles
        // the command.
        commands.push_back(command);
        BaseViewController::defaultMsgCenter(command);
    }
    void downloadNotification(const Notification& note) override {
        // A notification without a readable command is written as "download -1", so it still
        // leaves a trace; a payload of 3 gives "download 3".
        journal_->push_back("download " + std::to_string(downloadCommand(note).value_or(-1)));
    }
    void reachabilityChanged(const Notification&) override { journal_->push_back("reachability"); }

    std::vector<int> commands;

private:
    Names* journal_;
};

class BaseViewControllerTest : public tc::test::ScreenFixture {
protected:
    // Shows the screen as the root of a navigation controller in the window.
    std::shared_ptr<NavigationController> showInNavigation(const std::shared_ptr<ViewController>& screen) {
        // Making the controller the window's root loads the screen's view, so the journal already
        // holds the creation entries when this returns. The window keeps the controller, and
        // through it the screen, until the root is replaced or cleared in TearDown.
        auto nav = make<NavigationController>(screen);
        window->setRootViewController(nav);
        return nav;
    }
    Names journal;
};

TEST_F(BaseViewControllerTest, BarAndHiddenOverlaysExistBeforeCreateViewsThenLoadData) {
    auto screen = makeBoard<JournalScreen>(&journal);
    auto nav = showInNavigation(screen);
    // Comparing the whole list checks the order and also that each signal came exactly once.
    EXPECT_EQ(journal, (Names{"createViews bar=yes loadingHidden=yes emptyHidden=yes", "registered=yes", "loadData"}));

    // The bar first, then the loading view, then the empty view above it.
    const auto& subviews = screen->view()->subviews();
    // An assertion that stops the test, since the indexing below would otherwise run past the end.
    ASSERT_GE(subviews.size(), 3u);
    EXPECT_EQ(subviews[0].get(), screen->navigationView().get());
    EXPECT_EQ(subviews[1].get(), screen->loadingView().get());
    EXPECT_EQ(subviews[2].get(), screen->emptyView().get());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(Application::shared().statusBar().style, StatusBarStyle::LightContent);
    EXPECT_TRUE(TipCenter::shared().defaultSuccessIcon() != nullptr);
}

// One system version with the frames it must give on the 320 x 568 phone. For 6.1 the board is 568
// - 20 = 548 high; from 7.0 it takes the full 568.
struct BarCase {
    const char* version;
    double barHeight;
    double boardHeight;  // before 7.0 the board lies below the status bar
};

class BarHeightTest : public BaseViewControllerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarHeightTest, BarAndOverlaysFollowTheSystemVersion) {
    const auto c = GetParam();
    // Must come before the screen is shown, because showing it loads the view and fixes the
    // frames.
    setSystemVersion(c.version);
    auto screen = makeBoard<JournalScreen>(&journal);
    showInNavigation(screen);
    EXPECT_EQ(screen->navigationView()->frame(), Rect(0, 0, 320, c.barHeight));
    // The overlays fill what the bar leaves free. The height is the same in every case, 548 - 44 =
    // 504 and 568 - 64 = 504; only the top edge moves, from 44 to 64.
    EXPECT_EQ(screen->loadingView()->frame(), Rect(0, c.barHeight, 320, c.boardHeight - c.barHeight));
    EXPECT_EQ(screen->emptyView()->frame(), screen->loadingView()->frame());
}

INSTANTIATE_TEST_SUITE_P(Versions, BarHeightTest,
                         ::testing::Values(BarCase{"6.1", 44, 548}, BarCase{"7.0", 64, 568},
                                           BarCase{"10.0", 64, 568}));

// Adds nothing but a name, so the tests see the side and width that the base class sets by itself.
class SidePanel : public BaseViewCtrlLeftRight {
public:
    std::string className() const override { return "SidePanel"; }
};

TEST_F(BaseViewControllerTest, SidePanelIs462PointsWideWhateverTheScreen) {
    Device::current().setIdiom(InterfaceIdiom::Tablet);
    // A screen 768 wide keeps the expected 462 from being mistaken for the screen's own width.
    Device::current().setScreen(768, 1024, 2);
    auto panel = makeBoard<SidePanel>();
    window->setRootViewController(panel);
    EXPECT_EQ(panel->leftOrRight(), 1);
    EXPECT_EQ(panel->widthContent, 462);
    EXPECT_EQ(panel->navigationView()->frame().width(), 462);
    EXPECT_EQ(panel->loadingView()->frame().width(), 462);
    EXPECT_EQ(panel->emptyView()->frame().width(), 462);
    // The white page lies behind everything.
    const auto& page = panel->view()->subviews().front();
    EXPECT_EQ(page->frame(), Rect(0, 0, 462, panel->boardHeight()));
    EXPECT_EQ(page->backgroundColor(), Color::whiteColor());
}

// State 1 shows the loading view, 2 the empty view and 0 neither. A given frame goes to the
// overlay being shown, which is why the last step checks that nothing moves in state 0.
TEST_F(BaseViewControllerTest, SidePanelStateViewShowsOneOverlayAndMovesIt) {
    auto panel = makeBoard<SidePanel>();
    window->setRootViewController(panel);
    const Rect moved(0, 100, 462, 300);
    panel->setStateView(1, moved);
    EXPECT_FALSE(panel->loadingView()->hidden());
    EXPECT_TRUE(panel->emptyView()->hidden());
    EXPECT_EQ(panel->loadingView()->frame(), moved);
    panel->setStateView(2, std::nullopt);
    EXPECT_TRUE(panel->loadingView()->hidden());
    EXPECT_FALSE(panel->emptyView()->hidden());
    // A copy, not a reference: it has to keep the old frame for the comparison after the next
    // call.
    const Rect emptyBefore = panel->emptyView()->frame();
    // A frame is passed although no overlay is shown; the empty view must stay where it was.
    panel->setStateView(0, Rect(1, 2, 3, 4));
    EXPECT_TRUE(panel->loadingView()->hidden());
    EXPECT_TRUE(panel->emptyView()->hidden());
    EXPECT_EQ(panel->emptyView()->frame(), emptyBefore);
}

TEST_F(BaseViewControllerTest, NotificationsReachTheScreenUntilTeardown) {
    auto screen = makeBoard<JournalScreen>(&journal);
    // Asking for the view loads it, which registers the observers and writes the creation entries.
    // The journal is then cleared so that only the posts below are counted.
    screen->view();
    journal.clear();
    auto& centre = NotificationCenter::defaultCenter();
    // Posted by literal names rather than by the constants used in JournalScreen, so a changed
    // constant would make this test fail.
    centre.post("Download_msgCenter", nullptr, Value::object({{"MsgCenter_Key", 3}}));
    centre.post("NetworkReachabilityChangedNotification");
    EXPECT_EQ(journal, (Names{"download 3", "reachability"}));

    // Taken while the screen is alive. After the reset it serves only as an address to look up and
    // is not dereferenced.
    const void* identity = static_cast<const Board*>(screen.get());
    // The screen was never put in a window, so this local pointer is its owner and the reset
    // destroys it. A registration that kept the screen alive would show up in the next check.
    screen.reset();
    EXPECT_FALSE(centre.isObserving(identity));
    journal.clear();
    centre.post("Download_msgCenter");
    centre.post("NetworkReachabilityChangedNotification");
    EXPECT_TRUE(journal.empty());
}

TEST_F(BaseViewControllerTest, CommandOnePopsAPushedScreenAndNothingElse) {
    auto root = makeBoard<JournalScreen>(&journal);
    auto nav = showInNavigation(root);
    auto pushed = makeBoard<JournalScreen>(&journal);
    nav->pushViewController(pushed, false);

    // Any command other than 1 must leave the stack alone; 2 stands for them here.
    pushed->defaultMsgCenter(2);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    // The stack shrinks from 2 to 1 at once, without moving the clock, although the transition log
    // records the pop as animated.
    pushed->defaultMsgCenter(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(nav->transitionLog().back().animated);

    root->defaultMsgCenter(1);  // the root cannot be popped
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(BaseViewControllerTest, BackButtonOfTheBarReachesTheCommandDispatch) {
    auto root = makeBoard<JournalScreen>(&journal);
    auto nav = showInNavigation(root);
    auto pushed = makeBoard<JournalScreen>(&journal);
    nav->pushViewController(pushed, false);
    // The last argument is the command the button reports. The tap below must therefore arrive in
    // the screen's commands as a single 1.
    pushed->navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    // Lays the bar out first, so that the button has its frame when the touch is sent.
    window->layoutIfNeeded();
    tap(*pushed->navigationView()->m_leftBtn());
    EXPECT_EQ(pushed->commands, (std::vector<int>{1}));
    // The clock is manual, so the animated pop ends only when the test moves time on by the length
    // of the transition.
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(BaseViewControllerTest, DragBackIsSwitchedOnAtEveryAppearanceAndOnlyInsideANavigation) {
    // A plain BaseViewController, because this half needs the base's own handler to run when the
    // root reappears.
    auto root = makeBoard<BaseViewController>();
    auto nav = showInNavigation(root);
    auto screen = makeBoard<JournalScreen>(&journal);
    nav->pushViewController(screen, false);
    // The switch belongs to the navigation controller, not to the screen. Turning it off through
    // the pushed screen therefore also holds for the root until something turns it on.
    screen->setLeftPanPopCtrlEnabled(false);
    EXPECT_FALSE(nav->isLeftPanPopEnabled());
    // The base's handler turns the gesture on again when its screen comes back.
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(nav->isLeftPanPopEnabled());

    // A screen's own handler passes signals to the board's default handling and skips that step.
    auto own = makeBoard<JournalScreen>(&journal);
    auto ownNav = showInNavigation(own);
    // Switched off first, so that the check after the push proves that loading the new screen's
    // view turned it on.
    own->setLeftPanPopCtrlEnabled(false);
    auto top = makeBoard<JournalScreen>(&journal);
    ownNav->pushViewController(top, false);
    // A pushed screen knows its navigation while its view loads, and its view load turns the gesture on.
    EXPECT_TRUE(ownNav->isLeftPanPopEnabled());
    // Off again before the pop. The returning JournalScreen skips the base's step, so the gesture
    // must stay off, unlike in the first half.
    top->setLeftPanPopCtrlEnabled(false);
    ownNav->popViewControllerAnimated(false);
    EXPECT_FALSE(ownNav->isLeftPanPopEnabled());

    auto outside = makeBoard<JournalScreen>(&journal);
    outside->setLeftPanPopCtrlEnabled(true);  // no navigation controller: no effect
    EXPECT_FALSE(ownNav->isLeftPanPopEnabled());
}

// One server answer: its code, its message, and whether the screen must report it as handled and
// show an alert.
struct SensitiveCase {
    int code;
    std::optional<std::string> message;
    bool handled;
};

// The last case repeats the first one's message under code 50003, which shows that the code
// decides and not the text. The empty message under 50004 must still bring up an alert.
class SensitiveWordTest : public BaseViewControllerTest, public ::testing::WithParamInterface<SensitiveCase> {};

TEST_P(SensitiveWordTest, OnlyCode50004ShowsTheServersMessage) {
    const auto c = GetParam();
    auto screen = makeBoard<JournalScreen>(&journal);
    auto nav = showInNavigation(screen);
    ApiRoutine routine;
    routine.errorMsgCode = c.code;
    routine.errorMessage = c.message;
    EXPECT_EQ(screen->handleSensitiveWord(&routine), c.handled);
    const auto& history = AlertCenter::shared().history();
    // An answer that is not handled must leave no alert behind, and there is then no entry to
    // inspect.
    if (!c.handled) {
        EXPECT_TRUE(history.empty());
        return;
    }
    ASSERT_EQ(history.size(), 1u);
    // The title must be absent altogether, which is not the same as an empty string.
    EXPECT_EQ(history[0].title, std::nullopt);
    EXPECT_EQ(history[0].message, c.message);
    EXPECT_EQ(history[0].buttonTitles, (std::vector<std::string>{"确定"}));
    // Presented over the screen, through its container as the platform presents.
    EXPECT_EQ(history[0].host, nav->view().get());
    // The shown alert keeps the screen alive until the learner closes it.
    EXPECT_TRUE(AlertCenter::shared().pressButton("确定"));
}

INSTANTIATE_TEST_SUITE_P(Codes, SensitiveWordTest,
                         ::testing::Values(SensitiveCase{50004, std::string("内容含有敏感词"), true},
                                           SensitiveCase{50004, std::string(), true},
                                           SensitiveCase{50003, std::string("内容含有敏感词"), false}));

TEST_F(BaseViewControllerTest, ProjectAnswerWithCode50004ShowsItsMessage) {
    auto screen = makeBoard<JournalScreen>(&journal);
    showInNavigation(screen);
    // Here the code and message come from the envelope in resData1, not from the error fields that
    // the ApiRoutine test fills.
    ZTApiRoutine routine;
    auto envelope = std::make_shared<PrjDataLevel1>();
    envelope->Code = 50004;
    envelope->Message = "评论含有敏感词";
    routine.resData1 = envelope;
    EXPECT_TRUE(screen->handleSensitiveWordWithPrj(&routine));
    ASSERT_EQ(AlertCenter::shared().history().size(), 1u);
    EXPECT_EQ(AlertCenter::shared().history()[0].message, std::string("评论含有敏感词"));
    // Closes the alert by button index, so that it no longer holds the screen.
    EXPECT_TRUE(AlertCenter::shared().pressButton(0));
    // The routine shares this envelope, so changing the code here changes the answer it carries.
    // With 0 the screen must decline.
    envelope->Code = 0;
    EXPECT_FALSE(screen->handleSensitiveWordWithPrj(&routine));
    // A null routine counts as not handled.
    EXPECT_FALSE(screen->handleSensitiveWord(nullptr));
}

TEST_F(BaseViewControllerTest, ProjectIdIsTheLastComponentAfterItsP) {
    // Only the part after the last dot matters: "p1234" gives "1234" and a bare "p" gives an empty
    // id. Without a dot the whole identifier is that part, so "p7" gives "7". A last part without
    // the leading p, such as "37", gives an empty id.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"com.corvane.training.p1234", "1234"}, {"com.corvane.training.p", ""}, {"p7", "7"},
        {"com.corvane.training.37", ""},         {"37", ""}};
    tc::test::TempDir bundle;
    auto screen = makeBoard<JournalScreen>(&journal);
    for (const auto& [identifier, expected] : cases) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the bundle is pointed at it. Opening it again replaces the previous
        // case's text.
        std::ofstream(bundle.path() / "Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>CFBundleIdentifier</key><string>" << identifier << "</string></dict></plist>\n";
        Bundle::setMainFolder(bundle.path());
        // A check that does not stop the test, so the remaining cases still run and the reset
        // after the loop is reached. The identifier names the failing case.
        EXPECT_EQ(screen->getProjectIdFromIdentifier(), expected) << identifier;
    }
    // The main folder is global state. It is put back before the temporary folder goes out of
    // scope, or later tests would look in a folder that is gone.
    Bundle::resetForTests();
}

TEST_F(BaseViewControllerTest, OrientationPolicyByIdiom) {
    auto screen = makeBoard<JournalScreen>(&journal);
    EXPECT_TRUE(screen->shouldAutorotate());
    EXPECT_EQ(screen->supportedInterfaceOrientations(), 2u);
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));

    // The idiom changes after the screen was made, so the answers must be worked out at each call
    // and not stored at creation.
    Device::current().setIdiom(InterfaceIdiom::Tablet);
    // The mask is the single bit 16, while the query per orientation below accepts both landscape
    // directions.
    EXPECT_EQ(screen->supportedInterfaceOrientations(), 16u);
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
}

TEST_F(BaseViewControllerTest, TeardownReleasesTheViewsAndTheLoadingTip) {
    auto root = makeBoard<JournalScreen>(&journal);
    auto nav = showInNavigation(root);
    auto pushed = makeBoard<JournalScreen>(&journal);
    nav->pushViewController(pushed, false);
    pushed->presentLoadingTips("正在提交");
    // Weak pointers, so that the test itself does not keep the views alive and can see them go.
    std::weak_ptr<View> container = pushed->loadingTipsView();
    std::weak_ptr<View> bar = pushed->navigationView();
    // The tip hangs on the window and not on the screen's view, so removing that view does not
    // take it along; the screen's teardown has to.
    ASSERT_EQ(container.lock()->superview(), window.get());

    // Without animation the controller lets go of the screen at once, and the reset that follows
    // drops the test's own hold. Both are needed for the teardown to run here.
    nav->popViewControllerAnimated(false);
    pushed.reset();
    EXPECT_TRUE(container.expired());
    EXPECT_TRUE(bar.expired());
    // Only the navigation controller's view is left on the window.
    EXPECT_EQ(window->subviews().size(), 1u);
}

}  // namespace
