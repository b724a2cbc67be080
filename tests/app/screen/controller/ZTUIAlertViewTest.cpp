// The system's alert on both roads: the indexes with and without a cancel title, the tag on the
// callback's alert view, the road by system version, the screen it is presented on, silence after
// a dismissal from code, and what it keeps alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen/controller/ZTUIAlertView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"
#include "tests/app/screen/ScreenFixture.h"

using namespace pf;
using namespace pf::ui;

namespace {

struct Click {
    int tag;
    int index;
    // The defaulted comparison lets whole click lists be checked with one EXPECT_EQ.
    friend bool operator==(const Click&, const Click&) = default;
};

// A delegate that is not a screen, so the alert cannot be presented on it and has to find a screen
// elsewhere.
class Listener : public AlertViewDelegate {
public:
    void alertView_clickedButtonAtIndex(AlertView& alert, int index) override { clicks.push_back({alert.tag, index}); }
    std::vector<Click> clicks;
};

// Screen and delegate in one object, the usual case for an alert opened by a controller.
class ListeningScreen : public ViewController, public AlertViewDelegate {
public:
    void alertView_clickedButtonAtIndex(AlertView& alert, int index) override { clicks.push_back({alert.tag, index}); }
    std::vector<Click> clicks;
};

struct RoadCase {
    const char* version;
    ShownAlert::Kind road;
};

// The titles list what must appear, in index order. A cancel title takes index 0 and moves the
// others up by one; without it the first other title is index 0.
struct ButtonsCase {
    std::optional<std::string> cancel;
    std::vector<std::optional<std::string>> others;
    std::vector<std::string> titles;  // in index order
};

class ZTUIAlertViewTest : public tc::test::ScreenFixture {
protected:
    // The base fixture goes first, because it provides the window that receives the screen.
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = std::make_shared<ListeningScreen>();
        window->setRootViewController(screen);
    }
    std::shared_ptr<ListeningScreen> screen;
};

// Each road is combined with each set of buttons: three versions times four sets give twelve
// cases.
class AlertRoadTest : public ZTUIAlertViewTest,
                      public ::testing::WithParamInterface<std::tuple<RoadCase, ButtonsCase>> {};

TEST_P(AlertRoadTest, EveryButtonReportsItsIndexWithTheTag) {
    const auto& [road, buttons] = GetParam();
    setSystemVersion(road.version);
    // A press closes the alert, so a fresh one is shown for each button.
    for (std::size_t i = 0; i < buttons.titles.size(); ++i) {
        {
            auto alert = make<ZTUIAlertView>(std::string("提示"), std::string("确定退出考试吗？"), screen,
                                             buttons.cancel, buttons.others);
            // The tag is set on the wrapper, yet the delegate reads it from the alert view it is
            // handed, so the wrapper has to pass it on.
            alert->setTag(3001);
            alert->show();
        }  // the caller lets go at once
        // The test holds no wrapper any more; the alert must still be up and able to report its
        // press.
        auto shown = AlertCenter::shared().top();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->alertKind(), road.road);
        EXPECT_EQ(shown->buttonTitles(), buttons.titles);
        // The cancel button keeps the default look on the controller road.
        if (road.road == ShownAlert::Kind::AlertController) {
            EXPECT_EQ(shown->buttonStyles(),
                      std::vector<AlertActionStyle>(buttons.titles.size(), AlertActionStyle::Default));
        }
        // The result is asserted, because a press that finds no alert or button would leave the
        // list one click short.
        ASSERT_TRUE(AlertCenter::shared().pressButton(static_cast<int>(i)));
        // Lets the closing transition end before the next alert is presented on the same screen.
        RunLoop::main().advance(kTransitionDuration);
    }
    // For three buttons this gives the pairs 3001/0, 3001/1 and 3001/2, collected over all rounds
    // of the loop.
    std::vector<Click> expected;
    for (std::size_t i = 0; i < buttons.titles.size(); ++i) expected.push_back({3001, static_cast<int>(i)});
    EXPECT_EQ(screen->clicks, expected);
    EXPECT_TRUE(AlertCenter::shared().shown().empty());
}

// The road changes at 8.0: 7.1 takes the old alert view, 8.0 and 10.2 the alert controller.
INSTANTIATE_TEST_SUITE_P(
    Roads, AlertRoadTest,
    ::testing::Combine(
        ::testing::Values(RoadCase{"7.1", ShownAlert::Kind::AlertView}, RoadCase{"8.0", ShownAlert::Kind::AlertController},
                          RoadCase{"10.2", ShownAlert::Kind::AlertController}),
        ::testing::Values(ButtonsCase{std::string("取消"), {std::string("确定")}, {"取消", "确定"}},
                          ButtonsCase{std::nullopt, {std::string("确定")}, {"确定"}},
                          ButtonsCase{std::string("取消"), {std::string("重试"), std::string("离开")}, {"取消", "重试", "离开"}},
                          // The other titles end at the first absent one.
                          ButtonsCase{std::string("取消"), {std::string("确定"), std::nullopt, std::string("不会出现")},
                                      {"取消", "确定"}})));

TEST_F(ZTUIAlertViewTest, AServiceObjectDelegateGetsTheAlertOnTheCurrentScreen) {
    auto service = std::make_shared<Listener>();
    // The service is no view controller, so the alert is presented on whatever getCurrentVC
    // returns.
    auto alert = make<ZTUIAlertView>(std::nullopt, std::string("有新的推送消息"), service, std::string("忽略"),
                                     std::vector<std::optional<std::string>>{std::string("查看")});
    alert->setTag(9999);
    alert->show();
    EXPECT_EQ(ZTUIAlertView::getCurrentVC(), screen.get());
    // No version is set here, so this check relies on the fixture's default taking the alert
    // controller road.
    EXPECT_EQ(screen->presentedViewController(), alert->myUIAlertController());
    alert.reset();
    // Presses by title this time. The button is the first of the others and a cancel title exists,
    // so index 1 is reported.
    AlertCenter::shared().pressButton("查看");
    EXPECT_EQ(service->clicks, (std::vector<Click>{{9999, 1}}));
    // The presenting screen is an alert delegate as well, but only the delegate that was passed in
    // may hear of the press.
    EXPECT_TRUE(screen->clicks.empty());
}

TEST_F(ZTUIAlertViewTest, TheCurrentScreenComesFromANormalLevelWindow) {
    auto overlay = make<Window>();
    overlay->windowLevel = WindowLevel::Alert;
    overlay->setRootViewController(std::make_shared<ViewController>());
    // The overlay is now the key window and has a root of its own, yet its alert level must keep
    // it from being chosen.
    overlay->makeKeyAndVisible();
    EXPECT_EQ(ZTUIAlertView::getCurrentVC(), screen.get());
}

TEST_F(ZTUIAlertViewTest, WithoutADelegateTheAlertStillShowsAndCloses) {
    // Both the message and the delegate are absent. The message must stay absent in the shown
    // alert and not turn into an empty text.
    auto alert = make<ZTUIAlertView>(std::string("感谢反馈"), std::nullopt, nullptr, std::string("确定"),
                                     std::vector<std::optional<std::string>>{});
    alert->show();
    ASSERT_TRUE(AlertCenter::shared().top());
    EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), std::string("感谢反馈"));
    EXPECT_EQ(AlertCenter::shared().top()->alertMessage(), std::nullopt);
    EXPECT_TRUE(AlertCenter::shared().pressButton(0));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

class DismissalTest : public ZTUIAlertViewTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DismissalTest, ADismissalFromCodeTellsNothingAndClosesNothingElse) {
    setSystemVersion(GetParam());
    auto alert = make<ZTUIAlertView>(std::string("下载"), std::string("正在使用移动网络"), screen,
                                     std::string("取消"), std::vector<std::optional<std::string>>{std::string("继续")});
    alert->setTag(1001);
    alert->show();
    // Names a valid button index, but a dismissal from code is not a press, so no click may follow
    // from it.
    alert->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // Whatever the platform still lists, a press reaches nobody.
    AlertCenter::shared().pressButton(1);
    EXPECT_TRUE(screen->clicks.empty());

    auto other = std::make_shared<ViewController>();
    screen->presentViewController(other, false);
    // The second dismissal comes when the alert is closed and another screen is presented. A plain
    // dismissal on the presenter would close that screen instead.
    alert->dismissWithClickedButtonIndex(0, false);  // already closed: left alone
    EXPECT_EQ(screen->presentedViewController(), other);
}

// Both roads have to behave alike, so the same steps run once on each.
INSTANTIATE_TEST_SUITE_P(Roads, DismissalTest, ::testing::Values("7.1", "10.2"));

TEST_F(ZTUIAlertViewTest, AClosedAlertKeepsNeitherItselfNorItsDelegate) {
    auto listener = std::make_shared<Listener>();
    // Weak pointers watch both lifetimes without prolonging them.
    std::weak_ptr<Listener> delegate = listener;
    std::weak_ptr<ZTUIAlertView> wrapper;
    {
        auto alert = make<ZTUIAlertView>(std::nullopt, std::string("清除缓存？"), listener, std::string("取消"),
                                         std::vector<std::optional<std::string>>{std::string("清除")});
        wrapper = alert;
        alert->show();
    }
    // Drops the last reference held by the test, so from here only the wrapper can keep the
    // listener.
    listener.reset();
    // While shown, the alert keeps the wrapper and the wrapper its delegate.
    EXPECT_FALSE(wrapper.expired());
    EXPECT_FALSE(delegate.expired());
    AlertCenter::shared().pressButton(1);
    // Checked right after the press with no time added: the press itself must release the wrapper,
    // and with it the delegate.
    EXPECT_TRUE(wrapper.expired());
    EXPECT_TRUE(delegate.expired());
}

TEST_F(ZTUIAlertViewTest, AScreenThatTakesTheAlertAwayTakesTheWrapperWithIt) {
    std::weak_ptr<ZTUIAlertView> wrapper;
    {
        auto alert = make<ZTUIAlertView>(std::string("提示"), std::string("确定退出考试吗？"), screen,
                                         std::string("取消"), std::vector<std::optional<std::string>>{std::string("确定")});
        wrapper = alert;
        alert->show();
    }
    // Lets the presentation finish, so that the dismissal below meets an alert that is fully up.
    RunLoop::main().advance(kTransitionDuration);
    ASSERT_FALSE(wrapper.expired());
    // The screen closes the alert by itself, without the wrapper being asked; that path has to
    // release the wrapper too and report no click.
    screen->dismissViewControllerAnimated(false);
    RunLoop::main().advance(kTransitionDuration);
    EXPECT_TRUE(wrapper.expired()) << "no longer presented, so nothing keeps it";
    EXPECT_TRUE(screen->clicks.empty());

    std::weak_ptr<ListeningScreen> gone = screen;
    // The screen is presenter and delegate at once, so while the alert is up it holds the very
    // screen that shows it.
    auto alert = make<ZTUIAlertView>(std::nullopt, std::string("清除缓存？"), screen, std::string("取消"),
                                     std::vector<std::optional<std::string>>{});
    alert->show();
    alert.reset();
    RunLoop::main().advance(kTransitionDuration);
    // Clears the alert centre before the window and the test let go of the screen; after that
    // nothing may hold it.
    AlertCenter::shared().resetForTests();
    window->setRootViewController(nullptr);
    screen.reset();
    EXPECT_TRUE(gone.expired()) << "an alert left on screen at the end keeps no screen";
}

}  // namespace
