#pragma once
// The shared start of the screen-foundation tests: the test world (a fresh device profile —
// phone, 320 x 568, system 10.2 —, the manual clock, empty alert and animation records), the blue
// style, and a key window to show screens in.
#include <memory>
#include <string>

#include "app/shell/CommonData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "tests/support/world/TestWorld.h"

namespace tc::test {

class ScreenFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        CommonData::setProjectStyle(std::string("B-Blue"));
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        pf::RunLoop::main().runUntilIdle();
        TestWorld::TearDown();
    }
    // The system version decides the bar's height and the alert road; screens read it at view load.
    static void setSystemVersion(const std::string& version) { pf::Device::current().setSystemVersion(version); }

    std::shared_ptr<pf::ui::Window> window;
};

}  // namespace tc::test
