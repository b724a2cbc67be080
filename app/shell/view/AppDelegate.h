#pragma once
// The application delegate: registers the outside services with the configuration's keys,
// starts push, and makes the drag-back navigation controller whose root, the launch screen, stays
// under every later screen. A push that launched the process is handed to push routing 0.5 s
// later, one received while running at once. Open-address call-backs go to the client of the
// calling application.
#include <memory>
#include <string>

#include "platform/framework/ApplicationBase.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/ShareClient.h"

namespace pf::ui {
class NavigationController;
}

class AppDelegate : public pf::fw::ApplicationBase,
                    public pf::outside::WeiboDelegate,
                    public pf::outside::ShareDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr const char* kPushCategory = "category1";
    // A push that launched the process goes to push routing this long after launch.
    static constexpr double kLaunchPushDelay = 0.5;

    std::shared_ptr<pf::ui::NavigationController> navigationController;

    // The screens lower floors open by maker (the main screen, the project choice).
    static void installScreens();

    bool didFinishLaunching(const pf::Value& launchOptions) override;
    void load() override;
    void initSocialShare();
    void setUpPush();
    void didRegisterForRemoteNotificationsWithDeviceToken(const pf::Bytes& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(const std::string&) override {}
    // A push received while running: push routing's alert, or the screen at once in the background.
    void didReceiveRemoteNotification(const pf::Value& payload) override;
    bool openURL(const std::string& url, const std::string& sourceApplication, const pf::Value& annotation) override;
    // Every response and request is accepted and nothing is done with it.
    void didReceiveWeiboResponse(const pf::Value&) override {}
    void didReceiveWeiboRequest(const pf::Value&) override {}
};
