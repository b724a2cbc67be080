// The board's screen signals over a life: first show, a screen pushed above and popped, a modal
// presentation over it, an embedded child board, and teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::fw;
using namespace pf::ui;

namespace {

// A screen as the system writes them: passes each signal to the default handling, then acts.
class SampleBoard : public Board {
public:
    // The journal is borrowed and is written to until unload, so it has to outlive the board. In
    // the fixture it is declared before the window and so destroyed after it.
    explicit SampleBoard(std::vector<std::string>* journal, std::string name = "sample")
        : journal_(journal), name_(std::move(name)) {}
    std::string className() const override { return "SampleBoard"; }

    void handleScreenSignal(ScreenSignal signal) override {
        Board::handleScreenSignal(signal);
        journal_->push_back(name_ + "." + screenSignalName(signal));
        if (signal == ScreenSignal::CreateViews) view()->addSubview(make<View>(Rect(0, 0, 10, 10)));
    }
    // Teardown has to begin while the object is still a SampleBoard. Called from the destructor of
    // Board, this override would no longer be reached and the journal would lack the entry.
    void unload() override { journal_->push_back(name_ + ".unload"); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run loop, the device and the application are shared by the tests in the process, so
        // a changed orientation or waiting work must not carry over.
        RunLoop::main().resetForTests();
        Device::current().resetForTests();
        Application::shared().resetForTests();
        window = make<Window>();
    }
    void TearDown() override {
        // Lets go of the boards the window still holds while the journal exists, then runs what
        // that left waiting in the loop.
        window->setRootViewController(nullptr);
        RunLoop::main().runUntilIdle();
    }
    // Returns the entries and empties the journal, so each expectation covers only what was sent
    // since the last take().
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    std::shared_ptr<Window> window;
};

using Names = std::vector<std::string>;

TEST_F(BoardTest, SignalsComeInTheFixedOrderOverALife) {
    auto home = makeBoard<SampleBoard>(&journal, "home");
    auto nav = make<NavigationController>(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Names{"home.createViews", "home.layoutViews", "home.loadData", "home.willAppear",
                             "home.didAppear"}));

    auto detail = makeBoard<SampleBoard>(&journal, "detail");
    // With animation only the "will" signals come during the call. The "did" signals wait until
    // the loop has advanced by the length of the transition. The new board is fully built before
    // the old one hears that it will disappear.
    nav->pushViewController(detail, true);
    EXPECT_EQ(take(), (Names{"detail.createViews", "detail.layoutViews", "detail.loadData", "home.willDisappear",
                             "detail.willAppear"}));
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(take(), (Names{"home.didDisappear", "detail.didAppear"}));

    // The screen that returns gets only the appear signals: its views and data were kept while it
    // was covered, so nothing is created or loaded again.
    nav->popViewControllerAnimated(true);
    EXPECT_EQ(take(), (Names{"detail.willDisappear", "home.willAppear"}));
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_EQ(take(), (Names{"detail.didDisappear", "home.didAppear"}));

    // The navigation controller gave up its hold when the pop ended, so this local pointer is the
    // last one. Data is freed before the views are deleted, and unload comes last.
    detail.reset();  // the last owner lets go: teardown
    EXPECT_EQ(take(), (Names{"detail.freeData", "detail.deleteViews", "detail.unload"}));

    // Views and data are built once until deleted or freed.
    EXPECT_TRUE(home->viewsBuilt());
    EXPECT_TRUE(home->dataLoaded());
}

TEST_F(BoardTest, LayoutPassSendsLayoutViewsAgain) {
    auto home = makeBoard<SampleBoard>(&journal, "home");
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // Throws away the signals of the first showing, so that only the layout pass below is judged.
    take();
    home->view()->setFrame(Rect(0, 0, 320, 400));
    // Marks the view whose board is to hear of the pass; the pass itself runs in layoutIfNeeded()
    // and sends one layoutViews, with no second createViews or loadData.
    home->view()->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(take(), (Names{"home.layoutViews"}));
}

TEST_F(BoardTest, TeardownLeavesTheNotificationCentreAndRunsHooks) {
    auto board = makeBoard<SampleBoard>(&journal, "b");
    const void* seen = nullptr;
    // The hook writes to a local variable through a reference, so it has to be removed before this
    // test ends; later boards would otherwise call it with that variable gone.
    int hook = Board::addTeardownHook([&](Board& b) { seen = &b; });
    int heard = 0;
    NotificationCenter::defaultCenter().addObserver(board.get(), "Download_msgCenter", nullptr,
                                                   [&](const Notification&) { ++heard; });
    board->view();
    // The address is noted before the board goes and is only compared, not followed.
    const void* identity = board.get();
    board.reset();
    Board::removeTeardownHook(hook);
    // The test does not remove the observer itself, so a count of 0 shows that the teardown did.
    NotificationCenter::defaultCenter().post("Download_msgCenter");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(seen, identity);
    EXPECT_EQ(journal.back(), "b.unload");
}

TEST_F(BoardTest, FullScreenPresentationMakesTheBoardBelowDisappear) {
    auto home = makeBoard<SampleBoard>(&journal, "home");
    auto nav = make<NavigationController>(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    take();

    auto sheet = makeBoard<SampleBoard>(&journal, "sheet");
    bool presented = false;
    home->presentViewController(sheet, true, [&] { presented = true; });
    EXPECT_EQ(take(), (Names{"sheet.createViews", "sheet.layoutViews", "sheet.loadData", "home.willDisappear",
                             "sheet.willAppear"}));
    // The presentation was asked of home, but the navigation controller that contains it is the
    // one that presents.
    EXPECT_EQ(sheet->presentingViewController(), nav.get());
    // Stops 0.01 short of the end and then goes 0.01 past it, so the test does not hang on
    // rounding at the exact moment.
    RunLoop::main().advance(kTransitionDuration - 0.01);
    EXPECT_FALSE(presented);
    RunLoop::main().advance(0.02);
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(), (Names{"home.didDisappear", "sheet.didAppear"}));

    bool dismissed = false;
    // Without animation all four signals and the completion come inside the call, with no need to
    // advance the loop. Both "will" signals still come before the first "did".
    sheet->dismissViewControllerAnimated(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(take(), (Names{"sheet.willDisappear", "home.willAppear", "sheet.didDisappear", "home.didAppear"}));
    EXPECT_EQ(home->view()->window(), window.get());

    // Neither presented nor presenting: nothing happens.
    bool ran = false;
    // The completion is not called either, so a caller cannot count on it when there is nothing to
    // dismiss.
    home->dismissViewControllerAnimated(false, [&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(BoardTest, ChildBoardAppearsWhenItsViewEntersAWindow) {
    auto home = makeBoard<SampleBoard>(&journal, "home");
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    auto panel = makeBoard<SampleBoard>(&journal, "panel");
    take();

    // Asking for panel->view() builds the child's views. Entering a window that is already on
    // screen then makes it appear at once, with no transition to wait for.
    home->view()->addSubview(panel->view());
    EXPECT_EQ(take(), (Names{"panel.createViews", "panel.layoutViews", "panel.loadData", "panel.willAppear",
                             "panel.didAppear"}));
    // Leaving the window only makes the board disappear. The local pointer still owns it, so no
    // freeData or deleteViews follows.
    panel->view()->removeFromSuperview();
    EXPECT_EQ(take(), (Names{"panel.willDisappear", "panel.didDisappear"}));
}

TEST_F(BoardTest, UsableSizeFollowsTheOrientation) {
    auto home = makeBoard<SampleBoard>(&journal, "home");
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    // The reset in SetUp gives an upright screen of 320 by 568. Turning the device swaps the two,
    // and the new size is answered at once, without a layout pass in between.
    EXPECT_EQ(home->boardWidth(), 320);
    EXPECT_EQ(home->boardHeight(), 568);
    Application::shared().setDeviceOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(home->boardWidth(), 568);
    EXPECT_EQ(home->boardHeight(), 320);
}

}  // namespace
