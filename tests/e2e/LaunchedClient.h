#pragma once
// The client launched by its application delegate against the loopback devserver, with the
// source tree's bundle, the renderer for its pictures and the headless walk to the main screen;
// started again on the same data root as a new process would be, also for a tour's later starts.
#include <memory>

#include "app/account/ZAVIRO.h"
#include "app/client/HeadlessWalk.h"
#include "app/client/TourPlayer.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/support/world/LoopbackWorld.h"

namespace e2e_test {

class LaunchedClient : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        pf::Bundle::setMainFolder(tc::test::sourceDir() / "bundle");
        pf::render::Renderer::installHooks();
        options.shots = root.path() / "shots";
        // A test that reads the walk's pictures asks for them.
        options.pictures = false;
        options.limitSeconds = 40;
        setLaterStart([this]() -> pf::ui::Window& {
            relaunch();
            return *delegate->window();
        });
    }
    void TearDown() override {
        setLaterStart(nullptr);
        closeClient();
        // The next test's client starts with no downloads of this one's in memory.
        QLDownloadManage::resetForTests();
        pf::RunLoop::main().runUntilIdle();
        LoopbackWorld::TearDown();
    }
    void closeClient() {
        if (delegate && delegate->window()) delegate->window()->setRootViewController(nullptr);
        delegate.reset();
    }
    void launch() {
        delegate = std::make_shared<AppDelegate>();
        delegate->didFinishLaunching(pf::Value::object({}));
    }
    // A new process on the same data root: the in-memory state starts over, the stores stay.
    void relaunch() {
        closeClient();
        pf::UserDefaults::relaunchStandardForTests();
        AppConfig::resetForTests();
        ZAVIRO::resetForTests();
        QLDownloadManage::resetForTests();
        launch();
    }
    template <class T>
    T* top() const {
        return dynamic_cast<T*>(delegate->navigationController->topViewController().get());
    }
    // The walk to the main screen, handed over once the main screen's own requests have ended: it
    // asks for the learner's record and plans again half a second after each answer about the
    // project, and an asking for the record cancels one on its way, so a test that asked at once
    // could find the learner's ids unknown yet or its own asking cancelled.
    HeadlessWalkResult walk() {
        HeadlessWalkResult walked = walkToMainScreen(*delegate->window(), *delegate->navigationController, options);
        if (walked.reachedMain && !mainScreenRequestsEnded()) {
            walked.reachedMain = false;
            walked.failure = "the main screen's requests did not end";
        }
        return walked;
    }
    static bool mainScreenRequestsEnded() { return engineQuietFor(MainViewController::kReRequestDelay + 0.5); }

    std::shared_ptr<AppDelegate> delegate;
    HeadlessWalkOptions options;
};

}  // namespace e2e_test
