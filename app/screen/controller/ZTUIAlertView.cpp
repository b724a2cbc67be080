#include "app/screen/controller/ZTUIAlertView.h"

#include "platform/ui/MainScreen.h"
#include "platform/ui/Window.h"

using pf::ui::AlertController;
using pf::ui::AlertView;
using pf::ui::ViewController;

namespace {

std::vector<std::string> presentTitles(const std::vector<std::optional<std::string>>& titles) {
    std::vector<std::string> present;
    for (const auto& title : titles) {
        if (!title) break;
        present.push_back(*title);
    }
    return present;
}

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

ZTUIAlertView::~ZTUIAlertView() { link_->alert = nullptr; }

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
    myUIAlertController_ = std::make_shared<AlertController>(title, message, pf::ui::AlertControllerStyle::Alert);
    // The cancel button keeps the default style: its place, not its look, makes it the cancel.
    int index = 0;
    if (cancelButtonTitle) addAction(*cancelButtonTitle, index++);
    for (const auto& other : others) addAction(other, index++);
}

void ZTUIAlertView::addAction(const std::string& title, int index) {
    myUIAlertController_->addAction(pf::ui::AlertAction{
        title, pf::ui::AlertActionStyle::Default,
        [link = link_, index](const pf::ui::AlertAction&) {
            if (link->alert) link->alert->chose(index);
        },
        true});
}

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
    if (!screen || link_->alert) return;
    link_->alert = this;
    keepAlive_ = shared_from_this();
    screen->presentViewController(myUIAlertController_, true);
}

std::shared_ptr<pf::ui::View> ZTUIAlertView::close() {
    link_->alert = nullptr;
    superVC_.reset();
    return std::move(keepAlive_);
}

void ZTUIAlertView::chose(int index) {
    auto delegate = myDelegate_.lock();
    auto keep = close();
    if (delegate) delegate->alertView_clickedButtonAtIndex(*tempAlertView_, index);
}

void ZTUIAlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    if (myUIAlertView_) {
        myUIAlertView_->dismissWithClickedButtonIndex(buttonIndex, animated);
        return;
    }
    if (!link_->alert) return;
    auto keep = close();
    if (myUIAlertController_->presentingViewController())
        myUIAlertController_->dismissViewControllerAnimated(animated);
}

ViewController* ZTUIAlertView::getCurrentVC() {
    pf::ui::Window* window = normalLevelWindow();
    if (!window) return nullptr;
    if (!window->subviews().empty()) {
        pf::ui::Responder* next = window->subviews().front()->nextResponder();
        if (auto* screen = next ? next->asViewController() : nullptr) return screen;
    }
    return window->rootViewController().get();
}
