// The introduction pages as a person meets them (swipe, page dots, "开始体验") and the launch
// picture's name over device profiles.
#include <gtest/gtest.h>

#include "app/account/view/LoginRegViewController.h"
#include "app/shell/view/FirstIntroductionViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/ImageLaunch.h"
#include "platform/foundation/Device.h"
#include "platform/framework/Board.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/startup/StartupFixture.h"
#include "tests/support/Shots.h"

using namespace pf::ui;

namespace {

// Pushes the introduction over a plain root screen and moves through it by drags, taps and control
// events. Pages are as wide as the screen, so page index 2 lies at offset 640 on a 320 point
// screen. Pictures and places depend on the screen size, so a test that changes it does so before
// open().
class Introduction : public startup_test::StartupFixture {
protected:
    std::shared_ptr<FirstIntroductionViewController> open() {
        auto root = pf::fw::makeBoard<BaseViewController>();
        nav = show(root);
        auto intro = pf::fw::makeBoard<FirstIntroductionViewController>();
        nav->pushViewController(intro, false);
        pass(0.1);
        return intro;
    }
    // A finger flicking the pages to the left, then the content settling on the next page.
    void swipeLeft(FirstIntroductionViewController& intro) {
        // The drag covers 200 of the 320 points, and the pass afterwards lets the page come to
        // rest, so that the next swipe starts from a settled page.
        drag(intro.scrollView, -200, 0, {600, 0});
        pass(1.0);
    }
    std::shared_ptr<NavigationController> nav;
};

TEST_F(Introduction, ThreePagesSwipedOneByOneThenTheStartButtonRoutesToTheEntryScreen) {
    auto intro = open();
    EXPECT_EQ(intro->pageControl->numberOfPages(), 3);
    EXPECT_EQ(intro->pageControl->tag, FirstIntroductionViewController::kPageControlTag);
    EXPECT_TRUE(findViewsByText(*window, "权威学习资源").size() == 1);
    EXPECT_TRUE(findViewsByText(*window, "学习多样化、课程微型化、过程游戏化").size() == 1);
    tc::test::shot(*window, "introduction-1");
    // Both ways of swiping back are off, since a sideways drag is meant to turn the pages here.
    EXPECT_FALSE(nav->isLeftPanPopEnabled());
    EXPECT_FALSE(nav->interactivePopGestureEnabled);

    swipeLeft(*intro);
    EXPECT_EQ(intro->pageControl->currentPage(), 1);
    tc::test::shot(*window, "introduction-2");
    swipeLeft(*intro);
    EXPECT_EQ(intro->pageControl->currentPage(), 2);
    tc::test::shot(*window, "introduction-3");

    View* begin = findView(*window, "开始体验");
    ASSERT_NE(begin, nullptr);
    EXPECT_DOUBLE_EQ(begin->frame().size.width, 180);
    // The position is in content coordinates: the middle of the third page is 2.5 page widths, or
    // 800.
    EXPECT_DOUBLE_EQ(begin->center().x, 320 * 2.5);
    tap(*begin);
    pass(0.2);
    // The cast gives null for a different screen. Nobody was signed in by this test, so routing
    // cannot go on to the main screen.
    EXPECT_NE(dynamic_cast<LoginRegViewController*>(nav->topViewController().get()), nullptr)
        << "not signed in: the entry screen";
}

TEST_F(Introduction, TappingTheDotsScrollsToThePageTheyShow) {
    auto intro = open();
    // Setting the page does not scroll by itself in this test's terms: the value change event sent
    // next is what a tap on the dots would raise. The page is set first, so the handler finds 2
    // and scrolls to 2 * 320.
    intro->pageControl->setCurrentPage(2);
    intro->pageControl->sendActionsForControlEvents(ControlEventValueChanged);
    pass(1.0);
    EXPECT_DOUBLE_EQ(intro->scrollView->contentOffset().x, 640);
}

TEST_F(Introduction, ASmallPhoneGetsItsOwnPicturesAndPlaces) {
    setScreen(320, 480);
    auto intro = open();
    EXPECT_EQ(intro->images.at(0)->name(), "login_introduction_iphone4_1");
    View* title = findView(*window, "离线观看");
    ASSERT_NE(title, nullptr);
    // Places are measured from the bottom edge: the title's centre is at 480 - 157 = 323 and the
    // button's top at 480 - 95 = 385.
    EXPECT_DOUBLE_EQ(title->center().y, 480 - 157);
    View* begin = findView(*window, "开始体验");
    EXPECT_DOUBLE_EQ(begin->frame().size.width, 160);
    EXPECT_DOUBLE_EQ(begin->frame().origin.y, 480 - 95);
}

// One device profile and the file name expected for it. The name field is printed when a row
// fails, as all rows run in a single test.
struct LaunchCase {
    const char* name;
    double width, height, scale;
    pf::InterfaceIdiom idiom;
    pf::DeviceOrientation orientation;
    std::string expected;
};

// Adds nothing to the start-up fixture. It gives these tests their own suite name.
class LaunchImageName : public startup_test::StartupFixture {};

TEST_F(LaunchImageName, FollowsTheDeviceProfile) {
    // Both lying tablet rows keep the upright size 768 x 1024, so the landscape name has to come
    // from the orientation and not from comparing width with height. A tablet lying face up counts
    // as landscape.
    const LaunchCase cases[] = {
        {"retina 480 phone", 320, 480, 2, pf::InterfaceIdiom::Phone, pf::DeviceOrientation::Portrait, "LaunchImage@2x.png"},
        {"plain 480 phone", 320, 480, 1, pf::InterfaceIdiom::Phone, pf::DeviceOrientation::Portrait, "LaunchImage.png"},
        {"568 phone", 320, 568, 2, pf::InterfaceIdiom::Phone, pf::DeviceOrientation::Portrait, "LaunchImage-568h@2x.png"},
        {"667 phone", 375, 667, 2, pf::InterfaceIdiom::Phone, pf::DeviceOrientation::Portrait, "LaunchImage-800-667h@2x.png"},
        {"736 phone", 414, 736, 3, pf::InterfaceIdiom::Phone, pf::DeviceOrientation::Portrait,
         "LaunchImage-800-Portrait-736h@3x.png"},
        {"retina tablet upright", 768, 1024, 2, pf::InterfaceIdiom::Tablet, pf::DeviceOrientation::Portrait,
         "LaunchImage-Portrait@2x~ipad.png"},
        {"plain tablet lying", 768, 1024, 1, pf::InterfaceIdiom::Tablet, pf::DeviceOrientation::LandscapeLeft,
         "LaunchImage-700-Landscape~ipad.png"},
        {"tablet face up", 768, 1024, 2, pf::InterfaceIdiom::Tablet, pf::DeviceOrientation::FaceUp,
         "LaunchImage-700-Landscape@2x~ipad.png"},
    };
    for (const auto& c : cases) {
        // The device is shared by the process, so each row sets every property again and inherits
        // nothing from the row before.
        auto& device = pf::Device::current();
        device.setScreen(c.width, c.height, c.scale);
        device.setIdiom(c.idiom);
        device.setOrientation(c.orientation);
        // Held the same in all rows, so that size, scale, idiom and orientation are what vary.
        device.setSupportsDisplayLink(true);
        EXPECT_EQ(ImageLaunch::getLaunchImageName(), c.expected) << c.name;
    }
}

TEST_F(LaunchImageName, ProjectNumberedFormCarriesTheVisitorProject) {
    AppConfig::shareInstance().vistProjectId = "42";
    // The project number goes directly after the base name, ahead of a version part such as -700
    // or, where there is none, ahead of the scale suffix.
    EXPECT_EQ(ImageLaunch::setImageName("LaunchImage-700@2x.png"), "LaunchImage-42-700@2x.png");
    EXPECT_EQ(ImageLaunch::setImageName("LaunchImage@2x.png"), "LaunchImage-42@2x.png");
    // Adding or removing a launch picture name means changing this count.
    EXPECT_EQ(ImageLaunch::launchImageNames().size(), 13u);
}

}  // namespace
