// Tip views on the window above everything, their recorder, and the application base's launch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ApplicationBase.h"
#include "platform/framework/Board.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::fw;
using namespace pf::ui;

namespace {

class TipCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop, the device and the tip centre are shared by the whole process, so each is
        // cleared before the window is built, and no tip or record of an earlier test is counted
        // here.
        RunLoop::main().resetForTests();
        Device::current().resetForTests();
        TipCenter::shared().resetForTests();
        board = makeBoard<Board>();
        nav = std::make_shared<NavigationController>(board);
        window = make<Window>();
        window->setRootViewController(nav);
        // A tip shown without a host goes to the key window, so the window has to take that role
        // before any tip is presented.
        window->makeKeyAndVisible();
    }
    void TearDown() override { TipCenter::shared().resetForTests(); }

    std::shared_ptr<Board> board;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
    TipCenter& tips = TipCenter::shared();
};

TEST_F(TipCenterTest, MessageTipLiesOnTheWindowForItsDisplayTime) {
    auto tip = tips.presentMessageTips("已保存", board->view().get(), 1.5);
    EXPECT_EQ(tip->superview(), window.get());
    EXPECT_EQ(window->subviews().back(), tip);  // above the navigation bar and the screen
    // The loop's clock is moved by hand: 1.499 s is still short of the 1.5 s display time, and
    // 0.002 s more makes 1.501 s, just past it.
    RunLoop::main().advance(1.499);
    EXPECT_EQ(tip->superview(), window.get());
    RunLoop::main().advance(0.002);
    EXPECT_EQ(tip->superview(), nullptr);
    ASSERT_EQ(tips.records().size(), 1u);
    EXPECT_EQ(tips.records()[0].host, board->view().get());
    EXPECT_DOUBLE_EQ(tips.records()[0].displayTime, 1.5);
    // The record outlives the tip's time on the window and keeps when it was taken down.
    ASSERT_TRUE(tips.records()[0].dismissedAt);
    EXPECT_EQ(tips.lastToastText(), std::optional<std::string>("已保存"));
}

TEST_F(TipCenterTest, OneLoadingTipAtATimeCoveringTheWindow) {
    board->presentLoadingTips("数据加载中...");
    // An empty text still makes a loading tip. It takes the place of the first one, yet both stay
    // in the records.
    board->presentLoadingTips("");
    ASSERT_TRUE(tips.currentLoadingTip());
    EXPECT_EQ(tips.currentLoadingTip()->text, "");
    ASSERT_EQ(tips.records().size(), 2u);
    EXPECT_TRUE(tips.records()[0].dismissedAt);  // replaced
    // The container takes every touch: a tap anywhere lands on it.
    View* hit = tapAt(*window, Point{10, 100});
    ASSERT_NE(hit, nullptr);
    // The hit may be the container itself or a view directly inside it, so either is accepted.
    EXPECT_TRUE(hit->className() == "TipView" || hit->superview()->className() == "TipView");
    board->dismissTips();
    EXPECT_FALSE(tips.currentLoadingTip());
    // Loading tips do not count as toasts, so none has been noted even after two of them.
    EXPECT_EQ(tips.lastToastText(), std::nullopt);
}

TEST_F(TipCenterTest, SuccessTipCarriesTheDefaultIconAndCentreTipsUseTheKeyWindow) {
    auto icon = Image::solid(Color::green(), Size{36, 36}, 2);
    tips.setDefaultSuccessIcon(icon);
    auto success = tips.presentSuccessTips("点赞成功");
    EXPECT_EQ(success->icon, icon);
    EXPECT_EQ(success->superview(), window.get());
    EXPECT_EQ(tips.records().back().host, nullptr);
    auto failure = tips.presentFailureTips("网络不给力，请稍后重试", board->view().get());
    // The default icon belongs to success tips alone; a failure tip shown while it is set has
    // none.
    EXPECT_EQ(failure->icon, nullptr);
    EXPECT_EQ(tips.records().back().kind, TipKind::Failure);
}

// Over the full-screen player, which turns its own view a quarter on the upright window, a tip
// reads as the player does; over the questions turned back upright on it, upright.
TEST_F(TipCenterTest, ATipTakesTheQuarterTurnOfWhatItIsShownOver) {
    // The player is 568 by 320 in its own coordinates; the quarter turn about its centre makes it
    // stand 320 wide and 568 high on the window.
    auto player = make<View>(Rect(0, 0, 568, 320));
    player->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    player->setCenter(Point{window->bounds().midX(), window->bounds().midY()});
    board->view()->addSubview(player);
    auto questions = make<View>(Rect(0, 0, 320, 568));
    questions->setTransform(AffineTransform::rotation(-std::numbers::pi / 2));
    // This centre is in the player's own coordinates, the middle of 568 by 320. The turn back
    // cancels the player's turn, so the questions stand upright on the window.
    questions->setCenter(Point{284, 160});
    player->addSubview(questions);
    // Gives the direction of the tip's own x axis on the window. Both (0,0) and (1,0) are
    // converted and subtracted, so the tip's position drops out, and rounding removes the tiny
    // remainder of a cosine of pi / 2. Upright reads (1,0), a quarter turn (0,1).
    auto reads = [&](const std::shared_ptr<TipView>& tip) {
        const Point origin = tip->convertPointTo({0, 0}, window.get()), along = tip->convertPointTo({1, 0}, window.get());
        return Point{std::round(along.x - origin.x), std::round(along.y - origin.y)};
    };
    auto message = tips.presentMessageTips("当前题目为第一题!", player.get());
    EXPECT_EQ(reads(message), (Point{0, 1}));  // along the window's height, as the turned player
    EXPECT_EQ(message->center(), (Point{window->bounds().midX(), window->bounds().midY()}));
    EXPECT_EQ(reads(tips.presentMessageTips("回答完成才能进入下一题!", questions.get())), (Point{1, 0}));
    // The loading tip still covers the whole window, turned.
    auto loading = tips.presentLoadingTips("", player.get());
    EXPECT_EQ(reads(loading), (Point{0, 1}));
    // Converting the turned bounds swaps their sides, so a tip that covers the window has to be
    // laid out with the window's height as its width. The tolerance allows for rounding in the
    // rotation.
    const Rect covered = loading->convertRectTo(loading->bounds(), window.get());
    EXPECT_NEAR(covered.width(), window->bounds().width(), 0.01);
    EXPECT_NEAR(covered.height(), window->bounds().height(), 0.01);
    // An upright host gives an upright tip again, so the turn is taken from each host anew and not
    // kept from the tip before.
    EXPECT_EQ(reads(tips.presentMessageTips("已保存", board->view().get())), (Point{1, 0}));
}

class LaunchingApp : public ApplicationBase {
public:
    // The flag shows that launching calls this hook.
    void load() override { loaded = true; }
    bool loaded = false;
};

TEST(ApplicationBaseTest, LaunchMakesTheRouterRootAndPostsWithTheAddress) {
    RunLoop::main().resetForTests();
    NotificationCenter::defaultCenter().clearRecorded();
    auto app = std::make_shared<LaunchingApp>();
    app->didFinishLaunching(Value::object({{ApplicationBase::urlKey, "tc://open"},
                                           {ApplicationBase::sourceApplicationKey, "com.example"}}));
    EXPECT_TRUE(app->loaded);
    ASSERT_TRUE(app->window());
    EXPECT_TRUE(app->window()->isKeyWindow());
    EXPECT_EQ(app->window()->rootViewController(), app->router());
    EXPECT_EQ(app->router()->className(), "Router");
    // Held by reference, so the notification posted by didBecomeActive below shows up as the new
    // last element without asking for the list again.
    auto& posted = NotificationCenter::defaultCenter().recorded();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, ApplicationBase::launchedNotification);
    EXPECT_EQ(*posted.back().userInfo.get(ApplicationBase::urlKey)->text(), "tc://open");
    app->didBecomeActive();
    EXPECT_EQ(posted.back().name, ApplicationBase::stateChangedNotification);
}

}  // namespace
