/*
 * Runs an application's launch and turns later application events into notifications. Launch
 * builds the window first, so the load hook can set its root view controller, and posts only once
 * the window is visible. Payloads travel from the launch options into the notifications' user
 * information.
 */
#include "platform/framework/ApplicationBase.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace pf::fw {

namespace {
// The framework's router: the root a launch starts with until the app sets its own.
class Router : public ui::ViewController {
public:
    std::string className() const override { return "Router"; }
};

// Copies only the keys that are present, so an observer of a plain launch gets an empty object
// rather than null entries.
Value launchInfo(const Value& options) {
    Value info = Value::object({});
    for (const char* key : {ApplicationBase::urlKey, ApplicationBase::sourceApplicationKey})
        if (auto* v = options.get(key)) info[key] = *v;
    return info;
}
}  // namespace

bool ApplicationBase::didFinishLaunching(const Value& launchOptions) {
    window_ = ui::make<ui::Window>(ui::mainScreenBounds());
    window_->setBackgroundColor(ui::Color::clear());
    load();
    // Checked after load, so a root set there wins; router() then stays null.
    if (!window_->rootViewController()) {
        router_ = std::make_shared<Router>();
        window_->setRootViewController(router_);
    }
    window_->makeKeyAndVisible();
    auto& center = NotificationCenter::defaultCenter();
    center.post(launchedNotification, this, launchInfo(launchOptions));
    if (auto* payload = launchOptions.get(localNotificationKey)) center.post(localNotification, this, *payload);
    if (auto* payload = launchOptions.get(remoteNotificationKey)) center.post(remoteNotification, this, *payload);
    return true;
}

// Both keys are always filled here, even with an empty source, unlike at launch.
bool ApplicationBase::openURL(const std::string& url, const std::string& sourceApplication, const Value&) {
    NotificationCenter::defaultCenter().post(
        launchedNotification, this, Value::object({{urlKey, url}, {sourceApplicationKey, sourceApplication}}));
    return true;
}

void ApplicationBase::didBecomeActive() { NotificationCenter::defaultCenter().post(stateChangedNotification, this); }

void ApplicationBase::willResignActive() { NotificationCenter::defaultCenter().post(stateChangedNotification, this); }

}  // namespace pf::fw
