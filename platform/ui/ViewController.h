#pragma once
// A view controller: owns a view built on first access, hears appearance, layout and rotation,
// holds child controllers and presents others modally.
//
// Appearance runs through one driver (beginAppearanceTransition / endAppearanceTransition) that
// calls the will/did members once per change and forwards to the children. Containers drive their
// children; a controller whose default view enters or leaves a window on its own (a child screen
// embedded in another) is driven by that move. A driver that is already mid-change wins: the
// window move then changes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Orientation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace pf::ui {

class NavigationController;
class TabBarController;

enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2, PartialCurl = 3 };
// Only full-screen kinds make the controller below disappear.
enum class ModalPresentationStyle { FullScreen = 0, PageSheet = 1, FormSheet = 2, CurrentContext = 3,
                                    OverFullScreen = 5, OverCurrentContext = 6 };

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

enum RectEdge : unsigned { EdgeNone = 0, EdgeTop = 1, EdgeLeft = 2, EdgeBottom = 4, EdgeRight = 8, EdgeAll = 15 };

// The one duration of animated push, pop and presentation, on the loop clock.
inline constexpr double kTransitionDuration = 0.35;

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    virtual std::string className() const { return "ViewController"; }

    // The responder chain goes on from a controller to its view's superview.
    Responder* nextResponder() const override;
    ViewController* asViewController() override { return this; }

    // The view, loaded on first access: loadView, then viewDidLoad.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    // Setting a view from loadView makes it the controller's; setting none unloads.
    void setView(std::shared_ptr<View> view);
    // The controller whose view this is, if any.
    static ViewController* controllerOfView(const View* view);

    // The registered layout the view is made from (LayoutRegistry.h), set before the view is
    // first asked for: loadView then takes the layout's root view (its first top-level object,
    // made with makeRootView) with the controller as owner, so outlets are set and awake steps
    // have run before viewDidLoad. Without one the controller gets the default view.
    const std::optional<std::string>& nibName() const { return nibName_; }
    void setNibName(std::optional<std::string> name) { nibName_ = std::move(name); }

    // Hooks. Overrides call the base first.
    virtual void loadView();  // the layout's root view, else one on the main screen's bounds
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    // The appearance driver.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    AppearanceState appearanceState() const { return appearance_; }
    bool isAppeared() const { return appearance_ == AppearanceState::Appeared; }
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // Containment. The parent is held weakly; children strongly, in the order added.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController*) {}
    virtual void didMoveToParentViewController(ViewController*) {}
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    ViewController* parentViewController() const { return parent_; }
    // The nearest navigation or tab bar controller above; absent when there is none.
    NavigationController* navigationController() const;
    // Set while a container takes the controller out (from its will-disappear to its did-disappear).
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    TabBarController* tabBarController() const;

    // Modal presentation. Presenting goes through the topmost ancestor (the container), as the
    // platform does; that ancestor is the presenting controller.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // On the presented controller or its presenter. Does nothing on a controller that neither
    // presents nor is presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;

    // Status bar preferences, read by the application when appearance is controller-based.
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    void setNeedsStatusBarAppearanceUpdate();

    // Rotation policy and callbacks. The default mask is all but upside down on a phone, all on a
    // tablet.
    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const;
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
        return o == InterfaceOrientation::Portrait;
    }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation, double /*duration*/) {}
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation, double /*duration*/) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation) {}
    InterfaceOrientation interfaceOrientation() const;
    // The callbacks to this controller, its children and what it presents.
    void deliverWillRotate(InterfaceOrientation to, double duration);
    void deliverWillAnimateRotation(InterfaceOrientation to, double duration);
    void deliverDidRotate(InterfaceOrientation from);

    // Title (also the navigation item's) and bar items.
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }
    bool hidesBottomBarWhenPushed = false;
    unsigned edgesForExtendedLayout = EdgeAll;
    bool automaticallyAdjustsScrollViewInsets = true;

    // The controller at the top of what this one shows: through presentations, the navigation
    // top and the selected tab. Used by rotation and by "the current screen" helpers.
    ViewController* topmostController();

protected:
    // The children the driver forwards appearance to: by default those whose views sit in this
    // controller's view; containers answer the child they show.
    virtual std::vector<ViewController*> appearanceChildren() const;
    // The child a container shows now (the navigation top, the selected tab), if any.
    virtual ViewController* shownChild() const { return nullptr; }
    // Called as this controller's own appearance begins to change, before its will-appear or
    // will-disappear.
    virtual void appearanceWillChange() {}

private:
    friend class ControllerView;
    friend class NavigationController;
    void viewWillMoveToWindow(Window* window);
    void viewDidMoveToWindow();
    void layoutView();
    ViewController* rootAncestor();
    void finishPresentation(bool animated, std::function<void()> completion);
    static void turnStatusBarFor(ViewController& controller);
    void finishDismissal(const std::shared_ptr<ViewController>& controller, std::function<void()> completion);
    void loadViewFromLayout(const std::string& name);

    std::optional<std::string> nibName_;
    std::shared_ptr<View> view_;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    bool windowDriven_ = false;
    bool movingFromParent_ = false;
    bool dismissing_ = false;  // an animated dismissal of this controller is in flight
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    // The status bar's orientation before this controller's presentation turned it to one the
    // controller supports; it returns there when the controller is dismissed.
    std::optional<InterfaceOrientation> orientationBeforePresentation_;
    std::optional<std::string> title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
};

}  // namespace pf::ui
