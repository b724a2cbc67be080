// Navigation: the order of appearance calls, completions on the loop clock, the drag-back
// gesture, and rotation driven by the device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::ui;

namespace {

// Writes each appearance, load and rotation call as "name.event" into a log that several screens
// share, so one list gives the order across screens. The log is not owned and must outlive the
// screen.
class Screen : public ViewController {
public:
    Screen(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void viewDidLoad() override { note("load"); }
    // Only this entry tells whether the change was animated; the other appearance entries read the
    // same either way.
    void viewWillAppear(bool a) override { note(a ? "willAppear(animated)" : "willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void willRotateToInterfaceOrientation(InterfaceOrientation o, double) override {
        // The width is taken during the call, so the entry shows which layout was in force at that
        // moment.
        note("willRotate" + std::to_string(static_cast<int>(o)) + ":" + std::to_string(view()->bounds().width()));
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation o) override {
        note("didRotateFrom" + std::to_string(static_cast<int>(o)) + ":" + std::to_string(view()->bounds().width()));
    }
    unsigned supportedInterfaceOrientations() const override { return mask; }
    // Left public so that a test can change what the screen allows between two rotations or before
    // it is presented.
    unsigned mask = MaskAllButUpsideDown;

private:
    void note(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::vector<std::string>* log_;
    std::string name_;
};

using Log = std::vector<std::string>;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop, the device and the application are shared by the whole program, so they are
        // reset before any controller is built on them.
        RunLoop::main().resetForTests();
        Device::current().resetForTests();
        Application::shared().resetForTests();
        root = std::make_shared<Screen>(&log, "root");
        nav = std::make_shared<NavigationController>(root);
        window = make<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Putting the root on the window logs its load and first appearance; dropping these lets
        // each test start from an empty log.
        log.clear();
    }
    // Hands over the entries and leaves the log empty, so each check sees only what happened since
    // the one before.
    Log take() { return std::exchange(log, {}); }

    // Declared before the controllers and the window so that it is destroyed after them; a screen
    // that logs while being torn down still has a log to write to.
    Log log;
    std::shared_ptr<Screen> root;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

TEST_F(NavigationTest, AnimatedPushAndPopFinishAfterTheTransitionDuration) {
    auto next = std::make_shared<Screen>(&log, "next");
    int pushed = 0;
    nav->pushViewController(next, true, [&] { ++pushed; });
    // An animated push loads the new view and sends the two "will" calls before it returns. The
    // "did" calls and the completion wait for the loop clock.
    EXPECT_EQ(take(), (Log{"next.load", "root.willDisappear", "next.willAppear(animated)"}));
    EXPECT_EQ(nav->topViewController(), next);  // the stack changes at once
    EXPECT_EQ(next->navigationController(), nav.get());
    // Stops a thousandth of a second short of the end; the next advance of 0.002 passes it by the
    // same amount.
    RunLoop::main().advance(kTransitionDuration - 0.001);
    EXPECT_EQ(pushed, 0);
    EXPECT_TRUE(take().empty());
    RunLoop::main().advance(0.002);
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(take(), (Log{"root.didDisappear", "next.didAppear"}));
    EXPECT_EQ(root->view()->window(), nullptr);

    auto popped = nav->popViewControllerAnimated(false);
    EXPECT_EQ(popped, next);
    // Without animation all four calls are made before the pop returns. There is no second load
    // entry for the root, whose view was kept.
    EXPECT_EQ(take(), (Log{"next.willDisappear", "root.willAppear", "next.didDisappear", "root.didAppear"}));
    EXPECT_EQ(next->navigationController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // the root stays

    // Two entries stand for the push and the pop; the refused pop of the root is not recorded.
    ASSERT_EQ(nav->transitionLog().size(), 2u);
    EXPECT_TRUE(nav->transitionLog()[0].animated);
    EXPECT_FALSE(nav->transitionLog()[1].animated);
}

TEST_F(NavigationTest, PopToRootAndSetStack) {
    auto a = std::make_shared<Screen>(&log, "a");
    auto b = std::make_shared<Screen>(&log, "b");
    nav->setViewControllers({root, a, b}, false);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    // Drops the entries of setting the stack, so the next check covers the pop alone.
    take();
    auto popped = nav->popToRootViewControllerAnimated(false);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{a, b}));
    // Only the leaving top and the new top hear it; a was never on screen.
    EXPECT_EQ(take(), (Log{"b.willDisappear", "root.willAppear", "b.didDisappear", "root.didAppear"}));
    // The earlier pop took a off the stack, so it is no longer a place to pop to, and the result
    // is empty.
    EXPECT_TRUE(nav->popToViewController(a.get(), false).empty());
}

TEST_F(NavigationTest, ATransitionStartedMidwayFinishesTheFirst) {
    auto a = std::make_shared<Screen>(&log, "a");
    auto b = std::make_shared<Screen>(&log, "b");
    nav->pushViewController(a, true);
    // Starting this push ends the first one on the spot: the log has a.didAppear before b.load.
    // One duration is then enough to finish the second.
    nav->pushViewController(b, true);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(take(), (Log{"a.load", "root.willDisappear", "a.willAppear(animated)", "root.didDisappear",
                           "a.didAppear", "b.load", "a.willDisappear", "b.willAppear(animated)", "a.didDisappear",
                           "b.didAppear"}));
}

// A screen that goes on to another the first time it has appeared (a launch screen, a guide).
class GoesOn : public Screen {
public:
    GoesOn(Log* log, std::shared_ptr<ViewController> next) : Screen(log, "a"), next_(std::move(next)) {}
    void viewDidAppear(bool animated) override {
        Screen::viewDidAppear(animated);
        // The pointer is emptied before the push, so the screen goes on only once. It runs inside
        // the did-appear call, when the controller may be in the middle of starting another
        // transition.
        if (auto next = std::exchange(next_, nullptr)) navigationController()->pushViewController(next, true);
    }

private:
    std::shared_ptr<ViewController> next_;
};

TEST_F(NavigationTest, APushWhileTheFirstIsAnimatingGoesOnTopOfWhatTheFirstPushed) {
    auto c = std::make_shared<Screen>(&log, "c");
    auto a = std::make_shared<GoesOn>(&log, c);
    auto b = std::make_shared<Screen>(&log, "b");
    nav->pushViewController(a, true);
    nav->pushViewController(b, true);  // ends a's push; a's did-appear pushes c, which ends too
    RunLoop::main().advance(kTransitionDuration);
    RunLoop::main().advance(kTransitionDuration);
    // b was asked for before c was pushed, yet it ends on top: c comes in while a's push is being
    // ended, and b is then laid over the stack as it stands.
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{root, a, c, b}));
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_EQ(b->appearanceState(), AppearanceState::Appeared);
    EXPECT_EQ(c->view()->window(), nullptr);
}

// Screens with a back button at the same place, as every screen of the app has.
class BackButtons : public NavigationTest {
protected:
    // The middle of the button made in withBack: 100 / 2 = 50 across and 64 + 44 / 2 = 86 down.
    static constexpr Point kBack{50, 86};
    void SetUp() override {
        // Must come first, since it makes the navigation controller and the root that the buttons
        // need.
        NavigationTest::SetUp();
        a = withBack(std::make_shared<Screen>(&log, "a"));
        b = withBack(std::make_shared<Screen>(&log, "b"));
        withBack(std::static_pointer_cast<Screen>(root));
    }
    std::shared_ptr<Screen> withBack(std::shared_ptr<Screen> screen) {
        auto back = make<Button>(Rect(0, 64, 100, 44));
        // The button pops whatever is on top, not the screen it sits on. A tap that got through
        // during a pop could therefore take away a further screen.
        back->addTarget(screen.get(), [this](Control&, ControlEvent) { nav->popViewControllerAnimated(true); },
                        ControlEventTouchUpInside);
        screen->view()->addSubview(back);
        return screen;
    }
    std::shared_ptr<Screen> a, b;
};

TEST_F(BackButtons, ASecondTapOnBackWhileThePopAnimatesPopsNothingMore) {
    nav->setViewControllers({root, a, b}, false);
    tapAt(*window, kBack);
    RunLoop::main().advance(0.1);
    // The first tap has already taken b off the stack and its view is still sliding out. If this
    // tap counted, a would go too and only the root would be left.
    tapAt(*window, kBack);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{root, a}));
    tapAt(*window, kBack);  // once the pop has ended, back works again
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A person may tap back on a screen while it slides in (a page opened by mistake).
TEST_F(BackButtons, BackOnAScreenStillSlidingInTakesItAway) {
    nav->pushViewController(a, true);
    RunLoop::main().advance(0.1);
    // The tap falls 0.1 seconds into the push. Unlike a second tap during a pop, it must take
    // effect, and the root must end up fully appeared with a's view off the window.
    tapAt(*window, kBack);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{root}));
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_EQ(root->appearanceState(), AppearanceState::Appeared);
    EXPECT_EQ(a->viewIfLoaded()->window(), nullptr);
}

TEST_F(NavigationTest, ScreenCoveredWhilePushedHearsItsAppearanceInOrder) {
    auto b = std::make_shared<Screen>(&log, "b");
    auto cover = std::make_shared<ViewController>();
    nav->pushViewController(b, true);
    // Presenting over b cuts its push short. b must still hear didAppear before willDisappear, so
    // that its calls stay in pairs. The cover is a plain controller and writes nothing to the log.
    b->presentViewController(cover, false);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(take(), (Log{"b.load", "root.willDisappear", "b.willAppear(animated)", "root.didDisappear",
                           "b.didAppear", "b.willDisappear", "b.didDisappear"}));
    EXPECT_EQ(b->appearanceState(), AppearanceState::Disappeared);
    cover->dismissViewControllerAnimated(false);
    EXPECT_EQ(take(), (Log{"b.willAppear", "b.didAppear"}));
}

// A screen turned to landscape by hand (the status bar turned, the window still upright, as a
// full-screen video is) presents a portrait-only editor: the editor shows upright, and the video
// is landscape again once it is gone. An editor that takes landscape leaves the status bar alone.
TEST_F(NavigationTest, APresentationTurnsTheStatusBarToWhatThePresentedScreenTakes) {
    auto& app = Application::shared();
    // Turns only the status bar, not the device, so the return to landscape below can come only
    // from the orientation kept for the presentation.
    app.setStatusBarOrientation(InterfaceOrientation::LandscapeRight, false);
    auto editor = std::make_shared<Screen>(&log, "editor");
    editor->mask = MaskPortrait;
    root->presentViewController(editor, true);
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::Portrait);
    RunLoop::main().advance(kTransitionDuration);
    editor->dismissViewControllerAnimated(true);
    // The bar stays upright while the editor slides away and turns back only when the dismissal
    // has finished.
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::Portrait);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::LandscapeRight);

    auto turning = std::make_shared<Screen>(&log, "turning");
    turning->mask = MaskAllButUpsideDown;
    root->presentViewController(turning, false);
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::LandscapeRight);
    turning->dismissViewControllerAnimated(false);
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::LandscapeRight);
}

// One drag across the window: whether the gesture is switched on, where it starts and ends in
// points from the left, and whether it should pop the pushed screen.
struct DragCase {
    bool gestureOn;
    double startX;
    double endX;
    bool pops;
};

class DragBackTest : public NavigationTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragBackTest, DragFromTheLeftEdge) {
    auto c = GetParam();
    auto next = std::make_shared<Screen>(&log, "next");
    // Pushed without animation, so no transition is running when the drag begins.
    nav->pushViewController(next, false);
    nav->setLeftPanPopEnabled(c.gestureOn);
    pan(*window, Point{c.startX, 300}, Point{c.endX, 300});
    // Gives the drag time to settle either way, whether the screen slides off or springs back,
    // before the stack is counted.
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(nav->viewControllers().size(), c.pops ? 1u : 2u);
}

// Each refused case differs from the first in one respect. The drag from 100 covers 200 points, so
// it fails for its start and not its length, while the one from 5 to 60 starts at the edge but
// covers only 55.
INSTANTIATE_TEST_SUITE_P(Cases, DragBackTest,
                         ::testing::Values(DragCase{true, 5, 250, true},      // on: pops
                                           DragCase{false, 5, 250, false},    // off: refused
                                           DragCase{true, 100, 300, false},   // not from the edge
                                           DragCase{true, 5, 60, false}));    // too short

TEST_F(NavigationTest, DeviceRotationTurnsTheInterfaceWhenTheTopAllowsIt) {
    auto& app = Application::shared();
    root->mask = MaskPortrait;
    app.setDeviceOrientation(DeviceOrientation::LandscapeLeft);
    // The portrait-only root refuses the turn, so the status bar stays and no rotation call is
    // sent.
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::Portrait);
    EXPECT_TRUE(take().empty());

    // Back to upright first, so that the next turn starts from portrait and is a real change under
    // the wider mask.
    app.setDeviceOrientation(DeviceOrientation::Portrait);
    root->mask = MaskAllButUpsideDown;
    app.setDeviceOrientation(DeviceOrientation::LandscapeRight);
    // Device and interface landscape are named from opposite sides: a device turned to
    // LandscapeRight gives an interface in LandscapeLeft.
    EXPECT_EQ(app.statusBar().orientation, InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(window->bounds().size, (Size{568, 320}));
    // Will-rotate sees the old layout, did-rotate the new one (autoresizing ran in between).
    EXPECT_EQ(take(), (Log{"root.willRotate4:320.000000", "root.didRotateFrom1:568.000000"}));
}

}  // namespace
