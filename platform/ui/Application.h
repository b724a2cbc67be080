#pragma once
// The application object: its state and activation notifications, the status bar, the interface
// orientation and the rotation driver, opening addresses (recorded, nothing is opened), the idle
// timer flag, the icon badge and the key window.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Orientation.h"
#include "platform/ui/StatusBar.h"

namespace pf::ui {

class Window;
class ViewController;

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

// The application delegate: launch and the open-address entry. Optional members have bodies.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(const Value& /*launchOptions*/) { return true; }
    virtual bool openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/,
                         const Value& /*annotation*/) { return false; }
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    virtual void didReceiveMemoryWarning() {}
    // Remote notifications, as the push service delivers them: the device token, a failed
    // registration (the error's description) and a payload received while the process runs.
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(const std::string& /*error*/) {}
    virtual void didReceiveRemoteNotification(const Value& /*payload*/) {}
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

class Application {
public:
    static constexpr const char* didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* willResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* didEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* willEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* willTerminateNotification = "UIApplicationWillTerminateNotification";
    static constexpr const char* didReceiveMemoryWarningNotification =
        "UIApplicationDidReceiveMemoryWarningNotification";
    static constexpr const char* statusBarOrientationDidChangeNotification =
        "UIApplicationDidChangeStatusBarOrientationNotification";
    // How long the rotation callbacks say the turn takes.
    static constexpr double rotationDuration = 0.4;

    static Application& shared();
    void resetForTests();

    // The delegate is held weakly.
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }

    // State. Moving between states posts the platform's notifications in its order and tells the
    // delegate: active → background is will-resign-active, then did-enter-background;
    // background → active is will-enter-foreground, then did-become-active.
    ApplicationState applicationState() const { return state_; }
    void setApplicationState(ApplicationState state);
    void terminate();  // will-terminate notification and delegate call
    void simulateMemoryWarning();

    // Status bar (its hidden flag is mirrored into the device profile). When appearance is controller-based (the Info.plist flag), the top controller's
    // preferences are applied on updateStatusBarAppearance; otherwise the setters rule.
    const StatusBar& statusBar() const { return statusBar_; }
    StatusBar& statusBarForTests() { return statusBar_; }
    void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    void setStatusBarOrientation(InterfaceOrientation orientation, bool animated = false);
    bool viewControllerBasedStatusBarAppearance = false;
    void updateStatusBarAppearance();

    // Rotation driver: the device profile turns (and posts its orientation notification); the key
    // window's top controller is asked; when it agrees, the callbacks run, the status bar and the
    // windows turn.
    DeviceOrientation deviceOrientation() const;
    void setDeviceOrientation(DeviceOrientation orientation);

    // Opening addresses: recorded in order; canOpenURL answers from the schemes tests allow
    // (http and https always).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    void allowScheme(const std::string& scheme) { openableSchemes_.insert(scheme); }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // Kept in the device profile.
    bool idleTimerDisabled() const;
    void setIdleTimerDisabled(bool disabled);
    long applicationIconBadgeNumber = 0;

    Window* keyWindow() const;
    std::vector<Window*> windows() const;

private:
    Application() = default;
    void post(const char* name);
    void rotateInterface(InterfaceOrientation to);

    std::weak_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Active;
    StatusBar statusBar_;
    std::set<std::string> openableSchemes_;
    std::vector<std::string> openedURLs_;
};

}  // namespace pf::ui
