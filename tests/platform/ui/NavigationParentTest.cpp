/*
 * Pushes a probe screen onto a navigation controller already shown in a key window, and checks
 * that the screen could reach that controller both while its view loaded and when it was told it
 * would appear.
 */
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

namespace {

// Records whether the navigation controller is reachable at view load and at will-appear.
class ProbeScreen : public ViewController {
public:
    bool navAtLoad = false, navAtWillAppear = false;
    void viewDidLoad() override { navAtLoad = navigationController() != nullptr; }
    void viewWillAppear(bool animated) override {
        ViewController::viewWillAppear(animated);
        navAtWillAppear = navigationController() != nullptr;
    }
};

TEST(NavigationParent, APushedScreenSeesItsNavigationControllerWhileLoading) {
    auto window = make<Window>(Rect(0, 0, 320, 568));
    auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto pushed = std::make_shared<ProbeScreen>();
    // Pushed without animation, and read back with no run loop turn in between, so both callbacks
    // have to happen within this call.
    nav->pushViewController(pushed, false);
    EXPECT_TRUE(pushed->navAtLoad);
    EXPECT_TRUE(pushed->navAtWillAppear);
    EXPECT_EQ(nav->topViewController(), pushed);
}

}  // namespace
