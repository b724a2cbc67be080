#pragma once
// The framework's application delegate base. Finishing launch makes the window on the full screen
// bounds with a clear background, runs the load hook, makes the framework's router the root when
// there is none, makes the window key and visible and posts the launch notification (with the
// launch's address and source application when given). An open-address call posts the launch
// notification with the address and source; activation changes post the state-changed one.
// When the launch options hold a local or a remote notification, launch then posts the local- or
// remote-notification signal with that payload as user information.
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"

namespace pf::ui {
class ViewController;
}

namespace pf::fw {

class ApplicationBase : public ui::ApplicationDelegate {
public:
    static constexpr const char* launchedNotification = "ApplicationBase.LAUNCHED";
    static constexpr const char* stateChangedNotification = "ApplicationBase.STATE_CHANGED";
    static constexpr const char* localNotification = "ApplicationBase.LOCAL_NOTIFICATION";
    static constexpr const char* remoteNotification = "ApplicationBase.REMOTE_NOTIFICATION";
    // Keys of the launch options and of the notifications' user information.
    static constexpr const char* urlKey = "UIApplicationLaunchOptionsURLKey";
    static constexpr const char* sourceApplicationKey = "UIApplicationLaunchOptionsSourceApplicationKey";
    static constexpr const char* localNotificationKey = "UIApplicationLaunchOptionsLocalNotificationKey";
    static constexpr const char* remoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

    bool didFinishLaunching(const Value& launchOptions) override;
    bool openURL(const std::string& url, const std::string& sourceApplication, const Value& annotation) override;
    void didBecomeActive() override;
    void willResignActive() override;
    std::shared_ptr<ui::Window> window() const override { return window_; }

    // Runs during launch, before the router is made root.
    virtual void load() {}
    std::shared_ptr<ui::ViewController> router() const { return router_; }

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> router_;
};

}  // namespace pf::fw
