/*
 * Keeps the application's state, status bar and interface orientation, and turns changes to them
 * into delegate calls, notifications and controller callbacks. State changes tell the delegate
 * first and then post the matching notification. A device turn goes to the Device profile first,
 * then asks the key window's topmost controller, and rotateInterface() carries it out if the
 * controller agrees. The hidden flag of the status bar is written to both StatusBar and Device, so
 * code that changes one must change the other.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace pf::ui {

Application& Application::shared() {
    static Application app;
    return app;
}

void Application::resetForTests() {
    delegate_.reset();
    state_ = ApplicationState::Active;
    statusBar_ = StatusBar{};
    // Device holds its own copy of the hidden flag, so resetting StatusBar alone would leave the
    // two apart.
    Device::current().setStatusBarHidden(false);
    openableSchemes_.clear();
    openedURLs_.clear();
    applicationIconBadgeNumber = 0;
    viewControllerBasedStatusBarAppearance = false;
}

void Application::post(const char* name) { NotificationCenter::defaultCenter().post(name, this); }

// Leaving steps come before entering steps, and setting the current state again does nothing.
// Active to Inactive gives just will-resign-active; Background to Inactive gives just
// will-enter-foreground.
void Application::setApplicationState(ApplicationState state) {
    if (state == state_) return;
    // Locked once, so the delegate stays alive through the whole change even if a handler drops
    // its owner.
    auto d = delegate();
    auto old = state_;
    if (old == ApplicationState::Active) {
        if (d) d->willResignActive();
        post(willResignActiveNotification);
    }
    if (state == ApplicationState::Background) {
        if (d) d->didEnterBackground();
        post(didEnterBackgroundNotification);
    }
    if (old == ApplicationState::Background) {
        if (d) d->willEnterForeground();
        post(willEnterForegroundNotification);
    }
    // Set between the two halves: will-resign-active and will-enter-foreground handlers still read
    // the old state, did-become-active handlers read Active.
    state_ = state;
    if (state == ApplicationState::Active) {
        if (d) d->didBecomeActive();
        post(didBecomeActiveNotification);
    }
}

void Application::terminate() {
    if (auto d = delegate()) d->willTerminate();
    post(willTerminateNotification);
}

void Application::simulateMemoryWarning() {
    if (auto d = delegate()) d->didReceiveMemoryWarning();
    post(didReceiveMemoryWarningNotification);
    for (auto* w : Window::windows())
        if (auto root = w->rootViewController()) root->didReceiveMemoryWarning();
}

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation animation) {
    statusBar_.hidden = hidden;
    Device::current().setStatusBarHidden(hidden);
    statusBar_.lastHiddenAnimation = animation;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool animated) {
    statusBar_.style = style;
    statusBar_.lastStyleAnimated = animated;
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation, bool animated) {
    statusBar_.orientation = orientation;
    statusBar_.lastOrientationAnimated = animated;
}

// Without a key window or a root controller the bar keeps its current look. The last-animation
// fields are left alone, as they belong to the setters.
void Application::updateStatusBarAppearance() {
    if (!viewControllerBasedStatusBarAppearance) return;
    auto* w = keyWindow();
    auto root = w ? w->rootViewController() : nullptr;
    if (!root) return;
    auto* top = root->topmostController();
    statusBar_.hidden = top->prefersStatusBarHidden();
    Device::current().setStatusBarHidden(statusBar_.hidden);
    statusBar_.style = top->preferredStatusBarStyle();
}

DeviceOrientation Application::deviceOrientation() const { return Device::current().orientation(); }

bool Application::idleTimerDisabled() const { return Device::current().idleTimerDisabled(); }

void Application::setIdleTimerDisabled(bool disabled) { Device::current().setIdleTimerDisabled(disabled); }

void Application::setDeviceOrientation(DeviceOrientation orientation) {
    // A repeated value stops here, so a turn the controller refused is not offered again until the
    // device orientation changes.
    if (orientation == Device::current().orientation()) return;
    Device::current().setOrientation(orientation);
    auto to = interfaceOrientationFor(orientation);
    // The device has turned by now; the interface stays put when the orientation has no interface
    // counterpart or the bar already shows it.
    if (to == InterfaceOrientation::Unknown || to == statusBar_.orientation) return;
    auto* w = keyWindow();
    auto root = w ? w->rootViewController() : nullptr;
    if (!root) return;
    auto* top = root->topmostController();
    // Both must hold: the controller allows rotation now, and its mask contains the bit for the
    // new orientation.
    if (!top->shouldAutorotate() || !(top->supportedInterfaceOrientations() & maskOf(to))) return;
    rotateInterface(to);
}

// Needs a key window with a root controller, which setDeviceOrientation() has checked. The
// callbacks depend on this order: will-rotate sees the old orientation and frames, the later two
// see the new ones.
void Application::rotateInterface(InterfaceOrientation to) {
    auto from = statusBar_.orientation;
    auto root = keyWindow()->rootViewController();
    root->deliverWillRotate(to, rotationDuration);
    statusBar_.orientation = to;
    auto screen = mainScreenBounds();
    // Treats the screen bounds as portrait: 320 by 568 becomes 568 by 320 in landscape.
    Rect turned = isLandscape(to) ? Rect(0, 0, screen.height(), screen.width()) : screen;
    // Autoresizing runs with the new frame, before the screens hear the animated step.
    for (auto* w : Window::windows()) {
        w->setFrame(turned);
        w->setNeedsLayout();
        // Forces the layout now, so the controllers' next callback finds views already laid out
        // for the new size.
        w->layoutIfNeeded();
    }
    root->deliverWillAnimateRotation(to, rotationDuration);
    root->deliverDidRotate(from);
    post(statusBarOrientationDidChangeNotification);
}

// Recorded even when the answer is false, so the list shows attempts as well as accepted
// addresses.
bool Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    return canOpenURL(url);
}

bool Application::canOpenURL(const std::string& url) const {
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    // The scheme is the text before the first colon: "myapp:open" gives "myapp", which must have
    // been passed to allowScheme().
    auto scheme = url.substr(0, colon);
    return scheme == "http" || scheme == "https" || openableSchemes_.count(scheme) > 0;
}

Window* Application::keyWindow() const { return Window::keyWindow(); }

std::vector<Window*> Application::windows() const { return Window::windows(); }

}  // namespace pf::ui
