#pragma once
// The shared start of the screen-foundation tests: a fresh device profile (phone, 320 x 568,
// system 10.2), the manual clock, empty alert and animation records, the blue style, and a key
// window to show screens in.
#include <gtest/gtest.h>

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

namespace tc::test {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::Device::current().resetForTests();
        pf::ui::Application::shared().resetForTests();
        pf::ui::AlertCenter::shared().resetForTests();
        pf::ui::AnimationRecorder::shared().resetForTests();
        pf::Bundle::resetForTests();
        pf::ui::Image::clearNamedCache();
        CommonData::setProjectStyle(std::string("B-Blue"));
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        pf::ui::AlertCenter::shared().resetForTests();
        pf::ui::AnimationRecorder::shared().resetForTests();
        pf::RunLoop::main().runUntilIdle();
        pf::RunLoop::main().resetForTests();
        CommonData::setProjectStyle(std::nullopt);
    }
    // The system version decides the bar's height and the alert road; screens read it at view load.
    static void setSystemVersion(const std::string& version) { pf::Device::current().setSystemVersion(version); }

    std::shared_ptr<pf::ui::Window> window;
};

}  // namespace tc::test
