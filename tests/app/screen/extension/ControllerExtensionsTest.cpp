// The controller and navigation extension sets: transitions, presentation chains, badges.
#include <gtest/gtest.h>

#include "app/screen/extension/ControllerExtensions.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::ViewController;

// Gives the class a name of its own, because dismissToViewController looks for its target by that
// string.
class ScreenA : public ViewController {
public:
    std::string className() const override { return "ScreenA"; }
};

class ControllerExtensionsTest : public ::testing::Test {
protected:
    // The run loop and the animation recorder are shared between tests, so both are reset before
    // anything is shown.
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::ui::AnimationRecorder::shared().resetForTests();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    // Runs the clock on so that transitions still under way end inside the test that started them.
    void TearDown() override { pf::RunLoop::main().advance(1); }
    // Must stay above nav: members are initialised in the order of declaration, and nav is built
    // from root.
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<pf::ui::NavigationController> nav = std::make_shared<pf::ui::NavigationController>(root);
    std::shared_ptr<pf::ui::Window> window = pf::ui::make<pf::ui::Window>();
};

TEST_F(ControllerExtensionsTest, PushAndPopTransitions) {
    struct Expect {
        const char* key;
        const char* type;
        const char* subtype;
        pf::ui::AnimationCurve timing;
    };
    auto next = std::make_shared<ViewController>();
    ViewControllerExtension::addPushAnimation(next, nav.get());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    // The push itself is not animated; the movement comes from a layer transition added to the
    // navigation controller's view, which the loop below examines.
    EXPECT_FALSE(nav->transitionLog().back().animated);
    EXPECT_TRUE(ViewControllerExtension::isTopNavigationVC(next.get()));
    EXPECT_FALSE(ViewControllerExtension::isTopNavigationVC(root.get()));
    ViewControllerExtension::addPopAnimation(nav.get());
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // The pop mirrors the push: moveIn from the top against reveal from the bottom, with different
    // curves but the same 0.3 seconds.
    const Expect expected[] = {{"push", "moveIn", "fromTop", pf::ui::AnimationCurve::EaseInOut},
                               {"pop", "reveal", "fromBottom", pf::ui::AnimationCurve::EaseIn}};
    for (const Expect& e : expected) {
        auto record = pf::ui::AnimationRecorder::shared().lastWithKey(e.key);
        ASSERT_TRUE(record) << e.key;
        // The transition belongs to the navigation controller's view, not to the view of the
        // pushed or popped screen.
        EXPECT_EQ(record->target, nav->view().get());
        EXPECT_EQ(record->layer.type, e.type);
        EXPECT_EQ(record->layer.subtype, e.subtype);
        EXPECT_EQ(record->layer.timing, e.timing);
        EXPECT_DOUBLE_EQ(record->duration, 0.3);
    }
    // The transition stays attached to the view while it runs and is gone after 0.31 s, just past
    // its length of 0.3 s.
    EXPECT_TRUE(pf::ui::animationForKey(*nav->view(), "pop"));
    pf::RunLoop::main().advance(0.31);
    EXPECT_FALSE(pf::ui::animationForKey(*nav->view(), "pop"));
    // A controller that is in no navigation stack answers false.
    EXPECT_FALSE(ViewControllerExtension::isTopNavigationVC(std::make_shared<ViewController>().get()));
}

TEST_F(ControllerExtensionsTest, ChainDismissalOrderAndAnimation) {
    // Covers the four combinations of the two flags. The number of animated steps must depend on
    // the second flag alone.
    struct Case {
        bool includeSelf;
        bool animated;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        auto a = std::make_shared<ViewController>(), b = std::make_shared<ViewController>(),
             cc = std::make_shared<ViewController>();
        // Builds a chain with one pushed screen and two presented above it, all without animation.
        nav->pushViewController(a, false);
        a->presentViewController(b, false);
        b->presentViewController(cc, false);
        // Forgets what building the chain recorded, so that only the dismissal is counted.
        pf::ui::AnimationRecorder::shared().clear();
        // The navigation controller presents for the screens it holds.
        ViewControllerMethodExt::rescureDismissViewController(nav.get(), c.includeSelf, c.animated);
        pf::RunLoop::main().advance(1);
        EXPECT_FALSE(nav->presentedViewController());
        // Two presented screens are closed, but only one transition may be animated; a chain that
        // animated each step would give 2.
        std::size_t animatedTransitions = 0;
        for (const auto& r : pf::ui::AnimationRecorder::shared().records())
            animatedTransitions += r->kind == pf::ui::AnimationRecord::Kind::Layer && r->layer.subtype == "fromLeft";
        EXPECT_EQ(animatedTransitions, c.animated ? 1u : 0u);
        // Takes the pushed screen off again, so the next case starts from the root alone.
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ControllerExtensionsTest, DismissToTheNamedController) {
    auto a = std::make_shared<ScreenA>();
    auto b = std::make_shared<ViewController>();
    nav->presentViewController(a, false);
    a->presentViewController(b, false);
    // The search begins with the controller itself: it already has the wanted name and is
    // returned, and what it presents stays up.
    EXPECT_EQ(ViewControllerMethodExt::dismissToViewController(a.get(), "ScreenA", false), a.get());
    EXPECT_TRUE(ViewControllerMethodExt::hasPresentedModalViewController(a.get()));
    // The template form is called from the top of the chain; it finds the ScreenA below and closes
    // the screen above it.
    EXPECT_EQ(ViewControllerMethodExt::dismissToViewController<ScreenA>(b.get()), a.get());
    EXPECT_FALSE(ViewControllerMethodExt::hasPresentedModalViewController(a.get()));
    EXPECT_EQ(ViewControllerMethodExt::getParentViewController(a.get()), nav.get());
    // A name that nothing in the chain carries gives a null result.
    EXPECT_FALSE(ViewControllerMethodExt::dismissToViewController(a.get(), "NoSuchClass", false));
}

TEST_F(ControllerExtensionsTest, ChatBadgeTexts) {
    auto tabs = std::make_shared<pf::ui::TabBarController>();
    auto first = std::make_shared<ViewController>();
    tabs->setViewControllers({first, std::make_shared<ViewController>()});
    window->setRootViewController(tabs);
    // The width grows with the text: 20 for one digit, 25 for two, 35 for the text 99+. Only the
    // wider badges have rounded corners, and they start 10 points further left.
    struct Case {
        const char* count;
        pf::ui::Rect frame;
        std::string text;
        double corner;
    } cases[] = {
        {"7", pf::ui::Rect(30, 5, 20, 20), "7", 0},
        {"42", pf::ui::Rect(20, 5, 25, 20), "42", 10},
        {"100", pf::ui::Rect(20, 5, 35, 20), "99+", 10},
    };
    // Collects the badges by tag from the subviews of the tab bar's buttons. The pointers are
    // borrowed, so the search is repeated after each change.
    auto badges = [&] {
        std::vector<pf::ui::View*> found;
        for (const auto& button : tabs->tabBar().subviews())
            for (const auto& child : button->subviews())
                if (child->tag == ViewControllerTabBarItemCustom::kBadgeTag) found.push_back(child.get());
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ViewControllerTabBarItemCustom::setChatTabNum(first.get(), c.count);
        auto found = badges();
        // The badge is set again for each count and must replace the one before; stacked badges
        // would give 2 in the second round.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->frame(), c.frame);
        EXPECT_EQ(found[0]->layer().cornerRadius, c.corner);
        auto* label = dynamic_cast<pf::ui::Label*>(found[0]->viewWithTag(ViewControllerTabBarItemCustom::kBadgeLabelTag).get());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.text);
        // The badge is a view of its own, so the platform's badge value stays unset and no second
        // badge appears.
        EXPECT_FALSE(first->tabBarItem().badgeValue);
    }
    // A count of zero removes the badge instead of showing a 0.
    ViewControllerTabBarItemCustom::setChatTabNum(first.get(), "0");
    EXPECT_TRUE(badges().empty());
    // The count -1 gives a 10 by 10 mark, smaller than any of the numbered badges.
    ViewControllerTabBarItemCustom::setTabNum(first.get(), "-1");
    ASSERT_EQ(badges().size(), 1u);
    EXPECT_EQ(badges()[0]->frame(), pf::ui::Rect(30, 5, 10, 10));
}

TEST_F(ControllerExtensionsTest, RotationFollowsTheTopScreen) {
    // Answers differently from a freely rotating screen, so the results can only come from the
    // screen on top.
    struct Fixed : ViewController {
        bool shouldAutorotate() const override { return false; }
        unsigned supportedInterfaceOrientations() const override { return 2; }
    };
    RotateNavigationController rotating(std::make_shared<Fixed>());
    EXPECT_FALSE(rotating.shouldAutorotate());
    EXPECT_EQ(rotating.supportedInterfaceOrientations(), 2u);
    // With no screen to ask, the answers are false and an empty mask.
    RotateNavigationController empty;
    EXPECT_FALSE(empty.shouldAutorotate());
    EXPECT_EQ(empty.supportedInterfaceOrientations(), 0u);
}

}  // namespace
