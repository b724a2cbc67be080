// The key window after an alert's own window goes away: the screen beneath is key again, so the
// device's turning reaches its screen and what is added to the key window is seen.
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

namespace {

// Agrees to every orientation, so whether the window turns depends on the turn reaching this
// screen.
class TurningScreen : public ViewController {
public:
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override { return MaskAll; }
};

class WindowKey : public ::testing::Test {
protected:
    void SetUp() override {
        main = make<Window>(Rect(0, 0, 320, 568));
        main->setRootViewController(std::make_shared<TurningScreen>());
        // Makes main the key window at the start, the state both tests expect to find again.
        main->makeKeyAndVisible();
    }
    void TearDown() override {
        // The application is shared by the process, so portrait is restored even if a test stopped
        // while in landscape.
        Application::shared().setDeviceOrientation(pf::DeviceOrientation::Portrait);
        main->setWindowHidden(true);
    }
    std::shared_ptr<Window> main;
};

TEST_F(WindowKey, AnAlertsWindowHiddenOrGoneGivesTheKeyBackAndTheScreenTurns) {
    // A hidden alert window still exists during the checks; a destroyed one went with its last
    // reference. Both must hand the key back.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "hidden");
        auto alert = make<Window>(Rect(0, 0, 320, 568));
        alert->windowLevel = WindowLevel::Alert;
        alert->makeKeyAndVisible();
        // Without this, main might be key below simply because it never lost the key.
        ASSERT_TRUE(alert->isKeyWindow());
        if (destroyed)
            alert.reset();
        else
            alert->setWindowHidden(true);
        EXPECT_TRUE(main->isKeyWindow());

        Application::shared().setDeviceOrientation(pf::DeviceOrientation::LandscapeLeft);
        // The 320 by 568 window swaps its sides when it turns.
        EXPECT_EQ(main->bounds().size.width, 568);
        Application::shared().setDeviceOrientation(pf::DeviceOrientation::Portrait);
        EXPECT_EQ(main->bounds().size.width, 320);
    }
}

TEST_F(WindowKey, AHiddenWindowThatIsNotKeyLeavesTheKeyWhereItIs) {
    auto other = make<Window>(Rect(0, 0, 320, 568));
    // Shown without being made key, so hiding it has no key to give back.
    other->setWindowHidden(false);
    other->setWindowHidden(true);
    EXPECT_TRUE(main->isKeyWindow());
}

}  // namespace
