/*
 * Helpers for moving between screens, drawing tab badges and building bar items. The animated
 * moves put a transition on a layer first and then change the screen with the platform's animation
 * off, so only one of the two is seen. Tab badges work by letting the platform draw its own badge,
 * finding it among the tab bar's subviews and putting an image view in its place. The bar item
 * makers wrap buttons from ButtonExtension as custom views, which the enabling and retitling
 * helpers then look for.
 */
#include "app/screen/extension/ControllerExtensions.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "app/screen/extension/ButtonExtension.h"
#include "app/screen/extension/ImageExtensions.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::AnimationCurve;
using pf::ui::LayerAnimation;
using pf::ui::Rect;
using pf::ui::ViewController;

LayerAnimation transition(const char* type, const char* subtype, AnimationCurve timing) {
    LayerAnimation animation = LayerAnimation::transition(type, subtype);
    animation.duration = ViewControllerExtension::kTransitionDuration;
    animation.timing = timing;
    return animation;
}

// Puts the transition on the window, so it covers the whole screen change. A controller whose view
// is not loaded or not in a window gets no transition, and asking through viewIfLoaded avoids
// loading the view just for this. The callers present or dismiss either way.
void addToWindowLayer(ViewController* self, const char* subtype) {
    auto view = self->viewIfLoaded();
    pf::ui::View* window = view ? view->window() : nullptr;
    if (window) pf::ui::addAnimation(*window, transition("push", subtype, AnimationCurve::EaseInOut), "");
}

}  // namespace

namespace ViewControllerExtension {

void addPushAnimation(const std::shared_ptr<ViewController>& controller, pf::ui::NavigationController* nav) {
    if (!nav || !controller) return;
    // The transition goes on the navigation controller's view before the push, so that the change
    // of screen happens under it.
    pf::ui::addAnimation(*nav->view(), transition("moveIn", "fromTop", AnimationCurve::EaseInOut), "push");
    nav->pushViewController(controller, false);
}

void addPopAnimation(pf::ui::NavigationController* nav) {
    if (!nav) return;
    pf::ui::addAnimation(*nav->view(), transition("reveal", "fromBottom", AnimationCurve::EaseIn), "pop");
    nav->popViewControllerAnimated(false);
}

bool isTopNavigationVC(const ViewController* controller) {
    pf::ui::NavigationController* nav = controller ? controller->navigationController() : nullptr;
    // Compares identity: a controller deeper in the stack, or one held inside the top controller,
    // answers false.
    return nav && nav->topViewController().get() == controller;
}

void showViewController_byType_animated(ViewController* self, const std::shared_ptr<ViewController>& controller,
                                        int type, bool animated) {
    if (!self || !controller) return;
    if (type == 1) {
        // A receiver outside a navigation controller has nothing to push onto, so type 1 then does
        // nothing.
        if (auto* nav = self->navigationController()) nav->pushViewController(controller, animated);
    } else if (type == 0) {
        auto nav = std::make_shared<pf::ui::NavigationController>(controller);
        nav->modalTransitionStyle = pf::ui::ModalTransitionStyle::CrossDissolve;
        self->presentViewController(nav, animated);
    }
}

void adaptEdgesForExtendedLayout(ViewController* self) {
    if (self && pf::ui::systemVersionAtLeast("7.0")) self->edgesForExtendedLayout = pf::ui::EdgeNone;
}

void adaptSetSeparatorInsetZero(ViewController* self, pf::ui::TableView* tableView) {
    // Without a receiver the table is left alone too.
    if (!self || !pf::ui::systemVersionAtLeast("7.0")) return;
    if (tableView) tableView->separatorInset = {};
    self->edgesForExtendedLayout = pf::ui::EdgeNone;
}

}  // namespace ViewControllerExtension

namespace ViewControllerMethodExt {

void presentViewControllerEx(ViewController* self, const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion) {
    if (!self) return;
    if (animated) addToWindowLayer(self, "fromRight");
    // The flag only decides whether the window gets its transition; the platform is always told
    // not to animate.
    self->presentViewController(controller, false, std::move(completion));
}

void dismissViewControllerAnimatedEx(ViewController* self, bool animated, std::function<void()> completion) {
    if (!self) return;
    if (animated) addToWindowLayer(self, "fromLeft");
    self->dismissViewControllerAnimated(false, std::move(completion));
}

// If A presents B and B presents C, calling this on A with includeSelf dismisses C, B and then A;
// without it, C and then B. The last dismissal in the walk is the one that may be animated.
void rescureDismissViewController(ViewController* self, bool includeSelf, bool animated) {
    if (!self) return;
    try {
        // The chain is collected before anything is dismissed, because dismissing changes the
        // presented links this loop follows.
        std::vector<ViewController*> chain;
        for (ViewController* c = self; c; c = c->presentedViewController().get())
            if (c != self || includeSelf) chain.push_back(c);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            dismissViewControllerAnimatedEx(*it, std::next(it) == chain.rend() && animated);
    } catch (const std::exception&) {
        // A controller that cannot be dismissed ends the walk; what was dismissed stays so.
    }
}

void rescureDismissViewControllerAnimatedEx(ViewController* self, bool animated) {
    rescureDismissViewController(self, true, animated);
}

bool hasPresentedModalViewController(const ViewController* self) {
    return self && self->presentedViewController() != nullptr;
}

// The test comes before the dismissal, so the matching controller stays on screen. If C was
// presented by B and B by A, a search from C for A dismisses C, then B, and answers A.
ViewController* dismissToViewController(ViewController* self, const std::function<bool(const ViewController&)>& matches) {
    for (ViewController* c = self; c;) {
        if (matches(*c)) return c;
        // Read before the dismissal, which may cut this link or release the controller.
        ViewController* presenting = c->presentingViewController();
        c->dismissViewControllerAnimated(false);
        c = presenting;
    }
    return nullptr;
}

ViewController* dismissToViewController(ViewController* self, const std::string& className, bool) {
    // The name is captured by reference, which holds because the walk ends before this function
    // returns.
    return dismissToViewController(self, [&](const ViewController& c) { return c.className() == className; });
}

ViewController* getParentViewController(const ViewController* self) {
    if (!self) return nullptr;
    return self->parentViewController() ? self->parentViewController() : self->presentingViewController();
}

}  // namespace ViewControllerMethodExt

namespace ViewControllerTabBarItemCustom {

namespace {

// The count as the platform reads a whole number from text.
long countValue(const std::string& count) { return std::strtol(count.c_str(), nullptr, 10); }

// The tag is what lets replaceBadges find and remove this view at the next count.
std::shared_ptr<pf::ui::View> dotBadge() {
    auto dot = pf::ui::make<pf::ui::ImageView>(Rect(30, 5, 10, 10));
    dot->setClipsToBounds(true);
    dot->setImage(pf::ui::Image::named("common_remind_small.png"));
    dot->tag = kBadgeTag;
    dot->setAlpha(1);
    return dot;
}

// The number picks the shape and the text is what is shown: 7 gives a 20-point badge at x 30, 42 a
// 25-point one at x 20, and 150 a 35-point one reading "99+".
std::shared_ptr<pf::ui::View> numberBadge(long c, const std::string& count) {
    auto badge = pf::ui::make<pf::ui::ImageView>(Rect(30, 5, 20, 20));
    badge->setClipsToBounds(true);
    auto image = pf::ui::Image::named("common_remind_large.png");
    badge->setImage(image ? image->stretchable(10, 10) : nullptr);
    badge->tag = kBadgeTag;
    auto label = pf::ui::make<pf::ui::Label>(Rect(0, 0, 20, 20));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(14));
    label->textColor = pf::ui::Color::whiteColor();
    label->setBackgroundColor(pf::ui::Color::clear());
    label->tag = kBadgeLabelTag;
    // Zero returns in replaceBadges before reaching here, so this hides the badge for negative
    // counts.
    if (c < 1) {
        badge->setHidden(true);
    } else if (c <= 9) {
        label->setText(count);
    } else {
        double width = c <= 99 ? 25 : 35;
        badge->setFrame(Rect(20, 5, width, 20));
        badge->layer().cornerRadius = 10;
        label->setFrame(Rect(0, 0, width, 20));
        label->setText(c <= 99 ? count : "99+");
    }
    badge->addSubview(label);
    badge->setAlpha(1);
    return badge;
}

// Swaps the platform's badge for the application's own. The loops cover every tab button, not just
// the receiver's, and act on those that hold a platform badge view.
void replaceBadges(ViewController* self, const std::string& count, bool numbered) {
    pf::ui::TabBarController* tabs = self ? self->tabBarController() : nullptr;
    if (!self) return;
    // Setting the value makes the platform's badge the marker that the search below depends on.
    // Without a tab bar controller this value is all that changes.
    self->tabBarItem().badgeValue = count;
    if (!tabs) return;
    // Brings the tab bar's subviews up to date with the new value before they are searched.
    tabs->refreshTabBar();
    // Text that does not start with a number counts as 0, which removes a badge instead of adding
    // one; "12a" counts as 12.
    long c = countValue(count);
    // The loops run over copies of the subview lists, because views are removed and added on the
    // way and that would upset a walk over the live lists.
    for (const auto& button : std::vector(tabs->tabBar().subviews())) {
        for (const auto& child : std::vector(button->subviews())) {
            if (child->className() != "_UIBadgeView") continue;
            // The platform's badge has served as the marker and is cleared, so that it does not
            // show beside the replacement.
            self->tabBarItem().badgeValue.reset();
            for (const auto& old : std::vector(button->subviews())) {
                // Old badges are taken off first, so repeated updates do not stack them. At zero
                // the work ends with the first one removed.
                if (old->tag != kBadgeTag) continue;
                old->removeFromSuperview();
                if (c == 0) return;
            }
            if (c == 0) return;
            button->addSubview(numbered ? numberBadge(c, count) : dotBadge());
        }
    }
}

}  // namespace

void setTabBarItemTitle_image_selectedImage(ViewController* self, const std::string& title,
                                            const std::shared_ptr<pf::ui::Image>& image,
                                            const std::shared_ptr<pf::ui::Image>& selectedImage) {
    if (!self) return;
    pf::ui::TabBarItem item;
    item.title = title;
    if (image) item.image = image->withRenderingMode(pf::ui::ImageRenderingMode::AlwaysOriginal);
    if (selectedImage) item.selectedImage = selectedImage->withRenderingMode(pf::ui::ImageRenderingMode::AlwaysOriginal);
    // The whole item is replaced, so a badge value set earlier is lost; set the title and images
    // before the count.
    self->tabBarItem() = item;
}

void setTabNum(ViewController* self, const std::string& count) { replaceBadges(self, count, false); }

void setChatTabNum(ViewController* self, const std::string& count) { replaceBadges(self, count, true); }

}  // namespace ViewControllerTabBarItemCustom

namespace NavigationItemExtension {

void setFlatTitle_titleColor(pf::ui::NavigationItem& item, const std::string& title, const pf::ui::Color& color) {
    auto label = pf::ui::make<pf::ui::Label>();
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::boldSystemFont(18));
    label->textColor = color;
    label->setText(title);
    // Sizing needs the font and the text, so it comes after both.
    label->sizeToFit();
    item.titleView = label;
}

}  // namespace NavigationItemExtension

namespace BarButtonItemExtension {

namespace {
double backButtonSide() { return pf::ui::deviceIsTablet() ? 54 : 40; }
}  // namespace

std::shared_ptr<pf::ui::BarButtonItem> navigationBarButtonWithTitle_titleColor_target_atcion(
    const std::string& title, const pf::ui::Color& color, const void* target, Action action) {
    return std::make_shared<pf::ui::BarButtonItem>(ButtonExtension::buttonForFlat(title, color, target, std::move(action)));
}

std::shared_ptr<pf::ui::BarButtonItem> navigationBarButtonWithReaderTitle_titleColor_target_atcion(
    const std::string& title, const pf::ui::Color& color, const void* target, Action action) {
    return navigationBarButtonWithTitle_titleColor_target_atcion(title, color, target, std::move(action));
}

std::shared_ptr<pf::ui::BarButtonItem> toolBarButtonWithReaderTitle_titleColor_target_atcion(
    const std::string& title, const pf::ui::Color& color, const void* target, Action action) {
    return navigationBarButtonWithTitle_titleColor_target_atcion(title, color, target, std::move(action));
}

void setBarButtonEnabled(pf::ui::BarButtonItem& item, bool enabled) {
    // A control used as custom view takes the state itself. With no custom view the cast gives
    // null and the item's own flag is set.
    if (auto* control = dynamic_cast<pf::ui::Control*>(item.customView.get())) control->setEnabled(enabled);
    else item.enabled = enabled;
}

void setBarButtonTitle(pf::ui::BarButtonItem& item, const std::string& title) {
    if (auto* button = dynamic_cast<pf::ui::Button*>(item.customView.get())) {
        button->setTitle(title);
        // The new title may be wider or narrower than the one the button was sized for.
        button->sizeToFit();
    } else {
        item.title = title;
    }
}

std::shared_ptr<pf::ui::BarButtonItem> backBarButtonItem_atcion_titleColor(const void* target, Action action,
                                                                           const pf::ui::Color& color) {
    double side = backButtonSide();
    return std::make_shared<pf::ui::BarButtonItem>(
        ButtonExtension::backBarButtonItem(target, std::move(action), color, Rect(0, 0, side, side)));
}

std::shared_ptr<pf::ui::BarButtonItem> backBarButtonItem_atcion_withImage_hightlightImage(
    const void* target, Action action, const std::shared_ptr<pf::ui::Image>& image,
    const std::shared_ptr<pf::ui::Image>& highlightImage) {
    double side = backButtonSide();
    // With an image the square is kept as the button's size; without one the button is fitted to
    // "Done".
    return std::make_shared<pf::ui::BarButtonItem>(
        ButtonExtension::backBarButtonItem(target, std::move(action), Rect(0, 0, side, side), image, highlightImage));
}

}  // namespace BarButtonItemExtension

namespace NavigationControllerRotate {

bool shouldAutorotate(const pf::ui::NavigationController& nav) {
    auto top = nav.topViewController();
    // An empty stack answers false here and an empty orientation mask below.
    return top && top->shouldAutorotate();
}

unsigned supportedInterfaceOrientations(const pf::ui::NavigationController& nav) {
    auto top = nav.topViewController();
    return top ? top->supportedInterfaceOrientations() : 0u;
}

}  // namespace NavigationControllerRotate
