/*
 * Shows one alert through either of two platform classes: an alert controller from system 8.0 on,
 * an alert view before. On the controller path a shared Link joins the button actions to the
 * wrapper: show() makes it point at the wrapper and keep it alive, and a choice, a dismissal or
 * the wrapper's destruction breaks that tie. The delegate gets the same callback on this path,
 * with an alert view that is never shown but carries the tag.
 */
#include "app/screen/controller/ZTUIAlertView.h"

#include <utility>

#include "platform/ui/MainScreen.h"
#include "platform/ui/Window.h"

using pf::ui::AlertController;
using pf::ui::AlertView;
using pf::ui::ViewController;

namespace {

// Reads the list up to its first missing entry, as a nil-terminated argument list would be: {"A",
// none, "B"} gives only "A".
std::vector<std::string> presentTitles(const std::vector<std::optional<std::string>>& titles) {
    std::vector<std::string> present;
    for (const auto& title : titles) {
        if (!title) break;
        present.push_back(*title);
    }
    return present;
}

// Prefers the key window, then the first window at normal level, so that a raised window such as
// an alert's is not chosen. With no normal window it falls back to the key window; with no key
// window it returns null.
pf::ui::Window* normalLevelWindow() {
    pf::ui::Window* key = pf::ui::Window::keyWindow();
    if (!key || key->windowLevel == pf::ui::WindowLevel::Normal) return key;
    for (auto* window : pf::ui::Window::windows())
        if (window->windowLevel == pf::ui::WindowLevel::Normal) return window;
    return key;
}

}  // namespace

ZTUIAlertView::ZTUIAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                             const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate,
                             const std::optional<std::string>& cancelButtonTitle,
                             const std::vector<std::optional<std::string>>& otherButtonTitles)
    : superVC_(delegate), myDelegate_(delegate) {
    const auto others = presentTitles(otherButtonTitles);
    if (pf::ui::systemVersionAtLeast("8.0"))
        buildAlertController(title, message, cancelButtonTitle, others);
    else
        buildAlertView(title, message, cancelButtonTitle, others);
}

// The controller's actions can outlive the wrapper; clearing the pointer turns a later press into
// a no-op instead of a call on a destroyed object.
ZTUIAlertView::~ZTUIAlertView() {
    if (auto link = link_.lock()) link->alert = nullptr;
}

// Before show() the wrapper owns the controller; afterwards it only observes it, so this can
// return null once the controller is gone.
std::shared_ptr<AlertController> ZTUIAlertView::myUIAlertController() const {
    return unshownController_ ? unshownController_ : myUIAlertController_.lock();
}

void ZTUIAlertView::buildAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                   const std::optional<std::string>& cancelButtonTitle,
                                   const std::vector<std::string>& others) {
    myUIAlertView_ = pf::ui::make<AlertView>(title, message, myDelegate_, cancelButtonTitle);
    for (const auto& other : others) myUIAlertView_->addButtonWithTitle(other);
}

void ZTUIAlertView::buildAlertController(const std::optional<std::string>& title,
                                         const std::optional<std::string>& message,
                                         const std::optional<std::string>& cancelButtonTitle,
                                         const std::vector<std::string>& others) {
    tempAlertView_ = pf::ui::make<AlertView>(std::nullopt, std::nullopt);
    unshownController_ = std::make_shared<AlertController>(title, message, pf::ui::AlertControllerStyle::Alert);
    myUIAlertController_ = unshownController_;
    auto link = std::make_shared<Link>();
    link_ = link;
    // The cancel button keeps the default style: its place, not its look, makes it the cancel.
    int index = 0;
    // Indexes follow the order of adding: with a cancel title and others {"A", "B"} they are 0, 1
    // and 2; without a cancel title "A" is 0.
    if (cancelButtonTitle) addAction(link, *cancelButtonTitle, index++);
    for (const auto& other : others) addAction(link, other, index++);
}

void ZTUIAlertView::addAction(const std::shared_ptr<Link>& link, const std::string& title, int index) {
    unshownController_->addAction(pf::ui::AlertAction{
        title, pf::ui::AlertActionStyle::Default,
        [link, index](const pf::ui::AlertAction&) {
            if (link->alert) link->alert->chose(index);
        },
        true});
}

// The tag is copied to whichever alert view the delegate will be handed, so it can tell alerts
// apart by the view's tag.
void ZTUIAlertView::setTag(int newTag) {
    tag = newTag;
    if (myUIAlertView_) myUIAlertView_->tag = newTag;
    if (tempAlertView_) tempAlertView_->tag = newTag;
}

ViewController* ZTUIAlertView::presenter() const {
    if (auto* screen = dynamic_cast<ViewController*>(superVC_.get())) return screen;
    return getCurrentVC();
}

void ZTUIAlertView::show() {
    if (myUIAlertView_) {
        myUIAlertView_->show();
        return;
    }
    auto* screen = presenter();
    auto link = link_.lock();
    // The controller is handed over on the first show, so a second call on this path stops here.
    if (!screen || !unshownController_ || !link) return;
    link->alert = this;
    // Handing the controller over below avoids a cycle: were it still owned here, wrapper,
    // controller, actions, link and keep would hold each other.
    link->keep = shared_from_this();
    // From here the presenting screen owns the controller, and through its actions the wrapper.
    screen->presentViewController(std::exchange(unshownController_, nullptr), true);
}

// Returns the reference that kept the wrapper alive; the caller must hold it while still using
// members, since it may be the last one.
std::shared_ptr<pf::ui::View> ZTUIAlertView::close() {
    superVC_.reset();
    auto link = link_.lock();
    if (!link) return nullptr;
    link->alert = nullptr;
    return std::move(link->keep);
}

void ZTUIAlertView::chose(int index) {
    // Locked before close(), which drops the wrapper's strong hold on the delegate and could
    // otherwise leave nobody to call.
    auto delegate = myDelegate_.lock();
    auto keep = close();
    if (delegate) delegate->alertView_clickedButtonAtIndex(*tempAlertView_, index);
}

void ZTUIAlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    if (myUIAlertView_) {
        myUIAlertView_->dismissWithClickedButtonIndex(buttonIndex, animated);
        return;
    }
    auto link = link_.lock();
    // The link points at the wrapper only between show() and the first choice or dismissal, so
    // calls outside that span do nothing.
    if (!link || !link->alert) return;
    auto keep = close();
    auto controller = myUIAlertController_.lock();
    if (controller && controller->presentingViewController()) controller->dismissViewControllerAnimated(animated);
}

ViewController* ZTUIAlertView::getCurrentVC() {
    pf::ui::Window* window = normalLevelWindow();
    if (!window) return nullptr;
    // Tries the controller behind the window's first subview, then falls back to the window's root
    // controller.
    if (!window->subviews().empty()) {
        pf::ui::Responder* next = window->subviews().front()->nextResponder();
        if (auto* screen = next ? next->asViewController() : nullptr) return screen;
    }
    return window->rootViewController().get();
}
