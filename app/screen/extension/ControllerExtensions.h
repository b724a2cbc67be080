#pragma once
// The view controller's, navigation item's, bar button item's and navigation controller's
// extension sets. Transitions are layer transitions of 0.3 s; the push, pop, presentation or
// dismissal itself is then made without the platform's own animation. An absent controller
// does nothing and answers false or nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {
class TableView;
}

// UIViewController(Extension)
namespace ViewControllerExtension {
inline constexpr double kTransitionDuration = 0.3;

// "moveIn" from the top, ease-in-ease-out, under "push" on the navigation controller's view; then
// the controller is pushed without animation.
void addPushAnimation(const std::shared_ptr<pf::ui::ViewController>& controller, pf::ui::NavigationController* nav);
// "reveal" from the bottom, ease-in, under "pop"; then the top controller is popped without
// animation, whichever controller asked.
void addPopAnimation(pf::ui::NavigationController* nav);
// The receiver is the top of its navigation controller (false without one).
bool isTopNavigationVC(const pf::ui::ViewController* controller);
// Type 1 pushes onto the receiver's navigation controller; type 0 presents the controller as the
// root of a new navigation controller with the cross-dissolve style; other types do nothing.
void showViewController_byType_animated(pf::ui::ViewController* self,
                                        const std::shared_ptr<pf::ui::ViewController>& controller, int type,
                                        bool animated);
// From system 7.0: no edges for extended layout.
void adaptEdgesForExtendedLayout(pf::ui::ViewController* self);
// From system 7.0: zero separator insets on the table (when there is one), then no extended edges.
void adaptSetSeparatorInsetZero(pf::ui::ViewController* self, pf::ui::TableView* tableView);
}  // namespace ViewControllerExtension

// UIViewController(MethodExt)
namespace ViewControllerMethodExt {
// Animated: a "push" transition from the right on the receiver's window layer (no key).
void presentViewControllerEx(pf::ui::ViewController* self, const std::shared_ptr<pf::ui::ViewController>& controller,
                             bool animated, std::function<void()> completion = {});
// Animated: a "push" transition from the left on the receiver's window layer.
void dismissViewControllerAnimatedEx(pf::ui::ViewController* self, bool animated, std::function<void()> completion = {});
// Dismisses the chain presented from the receiver (and the receiver when includeSelf), last
// first; only the final dismissal is animated when asked. Failures end it quietly.
void rescureDismissViewController(pf::ui::ViewController* self, bool includeSelf, bool animated);
void rescureDismissViewControllerAnimatedEx(pf::ui::ViewController* self, bool animated);
bool hasPresentedModalViewController(const pf::ui::ViewController* self);
// The receiver when it matches; else it and each presenting controller in turn are dismissed
// without animation until one matches, which is answered; null when the chain ends first.
pf::ui::ViewController* dismissToViewController(pf::ui::ViewController* self,
                                                const std::function<bool(const pf::ui::ViewController&)>& matches);
// By class name (the controller's className()).
pf::ui::ViewController* dismissToViewController(pf::ui::ViewController* self, const std::string& className,
                                                bool animated);
template <typename T>
T* dismissToViewController(pf::ui::ViewController* self) {
    return dynamic_cast<T*>(dismissToViewController(
        self, [](const pf::ui::ViewController& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}
// The parent, else the presenting controller.
pf::ui::ViewController* getParentViewController(const pf::ui::ViewController* self);
}  // namespace ViewControllerMethodExt

// UIViewController(tabBarItemCustom)
namespace ViewControllerTabBarItemCustom {
inline constexpr int kBadgeTag = 993;
inline constexpr int kBadgeLabelTag = 994;
// A new item of the title whose images are always drawn as they are.
void setTabBarItemTitle_image_selectedImage(pf::ui::ViewController* self, const std::string& title,
                                            const std::shared_ptr<pf::ui::Image>& image,
                                            const std::shared_ptr<pf::ui::Image>& selectedImage);
// The application's own badges in place of the platform's, in every tab button showing one: a dot
// for any non-zero count, or a numbered badge ("99+" from 100 on).
void setTabNum(pf::ui::ViewController* self, const std::string& count);
void setChatTabNum(pf::ui::ViewController* self, const std::string& count);
}  // namespace ViewControllerTabBarItemCustom

// UINavigationItem(Extension)
namespace NavigationItemExtension {
// A clear label of the title in bold 18 points and the colour, sized to fit, as the title view.
void setFlatTitle_titleColor(pf::ui::NavigationItem& item, const std::string& title, const pf::ui::Color& color);
}  // namespace NavigationItemExtension

// UIBarButtonItem(Extension)
namespace BarButtonItemExtension {
using Action = pf::ui::Control::Action;
// An item whose custom view is a flat button of the title (three names, one result).
std::shared_ptr<pf::ui::BarButtonItem> navigationBarButtonWithTitle_titleColor_target_atcion(
    const std::string& title, const pf::ui::Color& color, const void* target, Action action);
std::shared_ptr<pf::ui::BarButtonItem> navigationBarButtonWithReaderTitle_titleColor_target_atcion(
    const std::string& title, const pf::ui::Color& color, const void* target, Action action);
std::shared_ptr<pf::ui::BarButtonItem> toolBarButtonWithReaderTitle_titleColor_target_atcion(
    const std::string& title, const pf::ui::Color& color, const void* target, Action action);
void setBarButtonEnabled(pf::ui::BarButtonItem& item, bool enabled);
void setBarButtonTitle(pf::ui::BarButtonItem& item, const std::string& title);
// A "Done" button of 54 x 54 points on a tablet, 40 x 40 otherwise.
std::shared_ptr<pf::ui::BarButtonItem> backBarButtonItem_atcion_titleColor(const void* target, Action action,
                                                                           const pf::ui::Color& color);
// With an image: a button of that size showing it (the second one while highlighted); without,
// the "Done" button in black.
std::shared_ptr<pf::ui::BarButtonItem> backBarButtonItem_atcion_withImage_hightlightImage(
    const void* target, Action action, const std::shared_ptr<pf::ui::Image>& image,
    const std::shared_ptr<pf::ui::Image>& highlightImage);
}  // namespace BarButtonItemExtension

// UINavigationController(Rotate): rotation follows the screen on top.
namespace NavigationControllerRotate {
bool shouldAutorotate(const pf::ui::NavigationController& nav);
unsigned supportedInterfaceOrientations(const pf::ui::NavigationController& nav);
}  // namespace NavigationControllerRotate

// A navigation controller that answers rotation through NavigationControllerRotate.
class RotateNavigationController : public pf::ui::NavigationController {
public:
    using pf::ui::NavigationController::NavigationController;
    bool shouldAutorotate() const override { return NavigationControllerRotate::shouldAutorotate(*this); }
    unsigned supportedInterfaceOrientations() const override {
        return NavigationControllerRotate::supportedInterfaceOrientations(*this);
    }
};
