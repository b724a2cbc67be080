/*
 * Drives the base board through its life on a simulated device, clock and network. Each test
 * creates a board, most often shows it in a navigation controller on the fixture's window, and
 * then reads frames, defaults, bar items or tip records. The device version, the HTTP client, the
 * tip centre and the run loop are shared state, so they must be set before the board or message
 * that depends on them. Nothing moves by itself: transitions and answers arrive only when the run
 * loop is advanced.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/controller/ZTBaseViewController.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageEngine.h"
#include "platform/framework/TipCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::fw::TipKind;
using pf::net::StubAnswer;

// Two empty boards that differ only in their class name, which is what the cache keys are built
// from.
class LessonBoard : public ZTBaseViewController {};
class NoteBoard : public ZTBaseViewController {};

class FrameworkBoardTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    // The order matters: the root is released first, then the clock runs on so that work still
    // waiting can finish, and only then is the base world taken down.
    void TearDown() override {
        window->setRootViewController(nullptr);
        pf::RunLoop::main().advance(1);
        TestWorld::TearDown();
    }
    // Shows the board as the root of a navigation controller.
    std::shared_ptr<pf::ui::NavigationController> showInNavigation(const std::shared_ptr<ZTBaseViewController>& board) {
        auto navigation = std::make_shared<pf::ui::NavigationController>(board);
        window->setRootViewController(navigation);
        // Half a second on the manual clock lets the board finish appearing before a test reads
        // its frames.
        pf::RunLoop::main().advance(0.5);
        return navigation;
    }

    std::shared_ptr<pf::ui::Window> window;
};

TEST_F(FrameworkBoardTest, ContentViewStartsBelowTheBarOrTheStatusBar) {
    // The top is the status bar plus the navigation bar. On 8.0 that is 20 + 44 = 64, or 20 with
    // the bar hidden; on 6.1 the board starts below the status bar, so the values are 44 and 0.
    struct Case {
        const char* version;
        bool hiddenNavi;
        double top;
    } cases[] = {{"8.0", false, 64}, {"8.0", true, 20}, {"6.1", false, 44}, {"6.1", true, 0}};
    for (const Case& c : cases) {
        // Set before the board is created, so its layout is made for this version throughout.
        pf::Device::current().setSystemVersion(c.version);
        auto board = ZTBaseViewController::create<LessonBoard>();
        board->setNaviHidden(c.hiddenNavi, false);
        showInNavigation(board);
        EXPECT_EQ(board->contentView->frame().origin.y, c.top) << c.version << " hidden " << c.hiddenNavi;
        // The content view loses at the top what the bars take and still reaches the bottom of the
        // board.
        EXPECT_EQ(board->contentView->frame().size.height, board->boardHeight() - c.top);
        // The board is not inside a tab bar controller, so no height is kept free at the bottom.
        EXPECT_EQ(board->getHeightBotTabBar(), 0);
        // Takes the board off the window, so that the next case starts with an empty one.
        window->setRootViewController(nullptr);
    }
}

TEST_F(FrameworkBoardTest, OverlaysStartHiddenInTheContentView) {
    // The board is never put on a window here: the overlays must exist and be in place right after
    // create.
    auto board = ZTBaseViewController::create<LessonBoard>();
    EXPECT_TRUE(board->emptyView->hidden());
    EXPECT_TRUE(board->loadingView->hidden());
    EXPECT_EQ(board->emptyView->superview(), board->contentView.get());
    EXPECT_EQ(board->loadingView->superview(), board->contentView.get());
    EXPECT_EQ(board->contentView->superview(), board->view().get());
}

TEST_F(FrameworkBoardTest, CacheKeysCarryTheBoardClass) {
    auto lesson = ZTBaseViewController::create<LessonBoard>();
    auto note = ZTBaseViewController::create<NoteBoard>();
    EXPECT_EQ(lesson->cacheKey("lastPage"), "LessonBoard.lastPage");
    // A key that was never saved gives an empty result rather than a default value.
    EXPECT_FALSE(lesson->cacheGetForKey("lastPage"));
    lesson->cacheSaveWithKey("lastPage", pf::Value(3));
    // Saves under the same short key from another class; the checks below would fail if the two
    // boards shared one entry.
    note->cacheSaveWithKey("lastPage", pf::Value(9));
    EXPECT_EQ(lesson->cacheGetForKey("lastPage"), pf::Value(3));
    // Reads the defaults directly with the full key, which shows where the cache keeps its values
    // and that a number is stored as a number.
    EXPECT_EQ(pf::UserDefaults::standard().integer("NoteBoard.lastPage"), 9);
    lesson->cacheRemoveWithKey("lastPage");
    EXPECT_FALSE(lesson->cacheGetForKey("lastPage"));
    // Removing the lesson's entry must leave the note's value of 9 alone.
    EXPECT_EQ(note->cacheGetForKey("lastPage"), pf::Value(9));
}

TEST_F(FrameworkBoardTest, BarButtonsAreSetAndRemoved) {
    auto board = ZTBaseViewController::create<LessonBoard>();
    board->setNavigationRightBtnWithImageName("sr.png");
    // The item is dereferenced in the next lines, so the test stops here if it is missing.
    ASSERT_TRUE(board->navigationItem().rightBarButtonItem);
    EXPECT_EQ(board->navigationItem().rightBarButtonItem->style, pf::ui::BarButtonItemStyle::Done);
    EXPECT_EQ(board->navigationItem().rightBarButtonItem->actionName, "navigationRightBtn_Click");
    // An absent image name removes the button; there is no separate call for it.
    board->setNavigationRightBtnWithImageName(std::nullopt);
    EXPECT_FALSE(board->navigationItem().rightBarButtonItem);
    board->setNavigationLeftBtnWithImageName("sr.png");
    // The left button is made with the plain style, unlike the right one, which uses Done.
    EXPECT_EQ(board->navigationItem().leftBarButtonItem->style, pf::ui::BarButtonItemStyle::Plain);
}

TEST_F(FrameworkBoardTest, MessageStatesDriveTheTips) {
    struct Case {
        // A good answer, a server error and a broken connection. A 500 does arrive as an answer,
        // yet it has to end in the failure tip just like the broken connection.
        StubAnswer answer;
        bool failureTip;
    } cases[] = {{StubAnswer::text("{}"), false}, {StubAnswer::text("no", 500), true}, {StubAnswer::failure(), true}};
    for (const Case& c : cases) {
        auto stub = std::make_shared<pf::net::StubHttpClient>();
        stub->on("GET", "/v1/item", c.answer);
        // The stub must be in place before the message is sent, so that the request is answered by
        // this case's entry.
        pf::net::HttpClient::setShared(stub);
        // The tip centre is shared and keeps its records; without the reset the loading tips would
        // add up to 1, 2 and 3 over the cases.
        pf::fw::TipCenter::shared().resetForTests();
        auto board = ZTBaseViewController::create<LessonBoard>();
        showInNavigation(board);
        // The responder reference ties the message to the board, and the board turns the message's
        // states into tips.
        auto message = pf::fw::Message::routineWithResponder<pf::fw::Message>(board->responderRef());
        message->request().url = "http://server/v1/item";
        message->send();
        pf::RunLoop::main().advance(0.5);
        EXPECT_EQ(pf::fw::TipCenter::shared().currentLoadingTip(), nullptr);
        int loadingTips = 0;
        bool failed = false;
        for (const auto& record : pf::fw::TipCenter::shared().records()) {
            // Counts a loading tip only once it has been dismissed, so the expected 1 means shown
            // once and taken away again.
            if (record.kind == TipKind::Loading && record.text == "数据加载中..." && record.dismissedAt) ++loadingTips;
            if (record.kind == TipKind::Failure && record.text == "网络不给力，请稍后重试") failed = true;
        }
        EXPECT_EQ(loadingTips, 1);
        EXPECT_EQ(failed, c.failureTip);
        window->setRootViewController(nullptr);
    }
}

TEST_F(FrameworkBoardTest, TableVariantFillsTheContentViewAndHoldsTheEmptyView) {
    pf::Device::current().setSystemVersion("8.0");
    auto board = ZTBaseViewController::create<ZTBaseViewController_MainTableView>();
    showInNavigation(board);
    ASSERT_TRUE(board->mainTableView);
    EXPECT_EQ(board->mainTableView->superview(), board->contentView.get());
    // In this variant the empty view lies in the table and not directly in the content view, as it
    // does on the plain board.
    EXPECT_EQ(board->emptyView->superview(), board->mainTableView.get());
    EXPECT_TRUE(board->emptyView->hidden());
    // The table fills the content area from its own top down to the bottom.
    EXPECT_EQ(board->mainTableView->frame().size.height,
              board->getHeightContent() - board->mainTableView->frame().origin.y);
    EXPECT_EQ(board->emptyView->frame(), board->mainTableView->frame());
    EXPECT_EQ(board->mainTableView->numberOfRowsInSection(0), 0);
}

TEST_F(FrameworkBoardTest, OrientationIsPortraitOnly) {
    auto board = ZTBaseViewController::create<LessonBoard>();
    EXPECT_TRUE(board->shouldAutorotate());
    // The mask 2 has a single bit set, 1 << 1, so exactly one orientation is allowed. Autorotation
    // still answers true, and it is the mask that does the restricting.
    EXPECT_EQ(board->supportedInterfaceOrientations(), 2u);
    EXPECT_EQ(board->preferredInterfaceOrientationForPresentation(), pf::ui::InterfaceOrientation::Portrait);
    EXPECT_TRUE(board->shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation::Portrait));
    EXPECT_FALSE(board->shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation::LandscapeLeft));
}

}  // namespace
