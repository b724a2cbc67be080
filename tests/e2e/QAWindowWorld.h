#pragma once
// The loopback world of the questions-and-notes e2e tests: a signed-out member (not a visitor) with
// the registered sample client and a key window the screens are hosted in. Tearing down lets
// requests still on their way settle before the offline queue is emptied.
#include <memory>

#include "app/account/ZAVIRO.h"
#include "app/account/view/VisitConfig.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace tc::test {

class QAWindowWorld : public LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        VisitConfig::sharedInstance().setIsVisit(false);
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        pf::RunLoop::main().runFor(0.1);
        OfflineDataManage::resetForTests();
        LoopbackWorld::TearDown();
    }

    std::shared_ptr<pf::ui::Window> window;
};

}  // namespace tc::test
