/*
 * Holds a list of controllers and shows the selected one's view beneath a tab bar. Taps go through
 * tapTab, which asks the delegate and then uses setSelectedIndex, while code may call that
 * directly. Both ways of changing the shown controller wrap the view swap in appearance calls, but
 * only while this controller has itself appeared. The bar's buttons are rebuilt from the tab items
 * rather than updated in place.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/MainScreen.h"

namespace pf::ui {

TabBarController::TabBarController() = default;

TabBar& TabBarController::tabBar() {
    // Made on first use, because setViewControllers fills the bar even before the view is loaded.
    if (!bar_) {
        auto screen = mainScreenBounds();
        bar_ = make<TabBar>(Rect(0, screen.height() - TabBar::height, screen.width(), TabBar::height));
        bar_->autoresizingMask = FlexibleWidth | FlexibleTopMargin;
    }
    return *bar_;
}

void TabBarController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The bar goes in first, since showSelectedView places the content just below it.
    view()->addSubview(std::static_pointer_cast<View>(tabBar().shared()));
    showSelectedView();
    refreshTabBar();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    // Holds the old controller alive while the list that owned it is replaced.
    auto old = selectedViewController();
    bool live = appearanceState() == AppearanceState::Appeared;
    for (auto& c : controllers_) c->removeFromParentViewController();
    controllers_ = std::move(controllers);
    for (auto& c : controllers_) addChildViewController(c);
    // A new list starts at its first tab, which also keeps the index from pointing past a shorter
    // list.
    selected_ = 0;
    auto now = selectedViewController();
    if (live && old && old != now) {
        old->beginAppearanceTransition(false, false);
        if (auto v = old->viewIfLoaded()) v->removeFromSuperview();
        old->endAppearanceTransition();
    }
    showSelectedView();
    if (live && now && now != old) {
        now->beginAppearanceTransition(true, false);
        now->endAppearanceTransition();
    }
    refreshTabBar();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ < controllers_.size() ? controllers_[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
    // Past this check the list is not empty, so the old controller exists.
    if (index >= controllers_.size() || index == selected_) return;
    bool live = appearanceState() == AppearanceState::Appeared;
    auto old = selectedViewController();
    auto now = controllers_[index];
    if (live) {
        old->beginAppearanceTransition(false, false);
        now->beginAppearanceTransition(true, false);
    }
    // Uses viewIfLoaded so that a view is not loaded just to be removed.
    if (auto v = old->viewIfLoaded()) v->removeFromSuperview();
    selected_ = index;
    showSelectedView();
    if (live) {
        old->endAppearanceTransition();
        now->endAppearanceTransition();
    }
}

bool TabBarController::tapTab(std::size_t index) {
    if (index >= controllers_.size()) return false;
    auto target = controllers_[index];
    auto d = delegate_.lock();
    if (d && !d->shouldSelectViewController(*this, *target)) return false;
    setSelectedIndex(index);
    // Also told when the tapped tab is already selected, although setSelectedIndex then does
    // nothing.
    if (d) d->didSelectViewController(*this, *target);
    return true;
}

void TabBarController::showSelectedView() {
    auto c = selectedViewController();
    // Before loading there is no host view; viewDidLoad calls this again.
    if (!c || !isViewLoaded()) return;
    auto host = viewIfLoaded();
    auto v = c->view();
    // A view already in place keeps its frame and its order among the subviews.
    if (v->superview() == host.get()) return;
    v->setFrame(host->bounds());
    v->autoresizingMask = FlexibleWidth | FlexibleHeight;
    host->insertSubviewBelow(v, bar_.get());
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
    // Only the selected controller is listed, so the hidden tabs are left out.
    auto c = selectedViewController();
    if (!c) return {};
    return {c.get()};
}

void TabBarController::refreshTabBar() {
    auto& bar = tabBar();
    while (!bar.subviews().empty()) bar.subviews().back()->removeFromSuperview();
    if (controllers_.empty()) return;
    // The empty list has returned by now, so the division is sound: 320 wide with four tabs gives
    // 80 each.
    double w = bar.bounds().width() / static_cast<double>(controllers_.size());
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        auto button = make<TabBarButton>(Rect(w * static_cast<double>(i), 0, w, TabBar::height));
        button->tag = static_cast<int>(i);
        const auto& item = controllers_[i]->tabBarItem();
        if (item.title) button->accessibilityLabel = *item.title;
        if (item.badgeValue) {
            // Sits just right of the button's middle: at x 46 on a button 80 wide.
            auto badge = make<TabBarBadgeView>(Rect(w / 2 + 6, 2, 18, 18));
            badge->value = *item.badgeValue;
            button->addSubview(badge);
        }
        bar.addSubview(button);
    }
}

}  // namespace pf::ui
