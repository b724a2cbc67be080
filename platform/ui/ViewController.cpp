/*
 * Ties each controller to a lazily built view, a tree of children and a chain of modal
 * presentations, and drives the appearance callbacks across them. A change has two halves,
 * beginAppearanceTransition and endAppearanceTransition, with appearance_ holding Appearing or
 * Disappearing in between. Window moves, presentations and dismissals all use this pair; the
 * animated ones leave the second half to a timer on the main run loop. Children and presented
 * controllers are held by shared pointers, while parent_ and presenting_ are raw and must be
 * cleared whenever a link is cut.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <unordered_map>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControllerView.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace pf::ui {

namespace {
// Maps a view's address to its controller without owning either. setView erases the entry before
// it lets the view go, so a new view at the same address cannot find the old controller.
std::unordered_map<const View*, ViewController*>& viewOwners() {
    static std::unordered_map<const View*, ViewController*> owners;
    return owners;
}

// PageSheet, FormSheet and CurrentContext count as covering too, so the host under them disappears
// and its view leaves the window. Under the two Over kinds the host stays appeared.
bool coversFullScreen(ModalPresentationStyle style) {
    return style != ModalPresentationStyle::OverFullScreen && style != ModalPresentationStyle::OverCurrentContext;
}
}  // namespace

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // Children may outlive this controller through other shared pointers, so their raw back
    // pointers are cleared.
    for (auto& child : children_) child->parent_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
    if (presenting_ && presenting_->presented_.get() == this) presenting_->presented_ = nullptr;
    setView(nullptr);
}

std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        loadView();
        // The qualified call skips virtual dispatch: when an override of loadView sets no view,
        // the base builds one, so view_ is set before viewDidLoad runs. An override must call
        // setView rather than view(), which would load again while view_ is still empty.
        if (!view_) ViewController::loadView();
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view may live on elsewhere, so its map entry and back pointers go before the new
    // view is linked. It is not taken out of its superview here.
    if (view_) {
        viewOwners().erase(view_.get());
        view_->setOwnerController(nullptr);
        if (auto* cv = dynamic_cast<ControllerView*>(view_.get())) cv->owner = nullptr;
    }
    view_ = std::move(view);
    if (view_) {
        viewOwners()[view_.get()] = this;
        view_->setOwnerController(this);
        if (auto* cv = dynamic_cast<ControllerView*>(view_.get())) cv->owner = this;
    }
}

ViewController* ViewController::controllerOfView(const View* view) {
    auto it = viewOwners().find(view);
    return it == viewOwners().end() ? nullptr : it->second;
}

Responder* ViewController::nextResponder() const {
    // Reads view_ directly, so walking the responder chain never loads a view. Without a superview
    // the chain goes on to the parent controller, and ends at a controller that has none.
    if (view_ && view_->superview()) return view_->superview();
    return parent_;
}

void ViewController::loadView() {
    if (nibName_) {
        loadViewFromLayout(*nibName_);
        return;
    }
    auto v = make<ControllerView>(mainScreenBounds());
    v->autoresizingMask = FlexibleWidth | FlexibleHeight;
    v->setBackgroundColor(Color::clear());
    setView(v);
}

void ViewController::loadViewFromLayout(const std::string& name) {
    auto objects = LayoutRegistry::shared().load(name, this);
    // An empty layout and a first object of another class both give a null root, and so the
    // exception below. It leaves through view().
    auto root = objects.empty() ? nullptr : std::dynamic_pointer_cast<ControllerView>(objects.front());
    // Only a controller view tells its controller of window moves and layout passes.
    if (!root) throw LayoutError("layout \"" + name + "\" has no root view made with makeRootView");
    setView(root);
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

std::vector<ViewController*> ViewController::appearanceChildren() const {
    std::vector<ViewController*> out;
    for (auto& child : children_) {
        // A child whose view is not loaded is skipped rather than made to load. The list is built
        // anew on each call, so the begin and end halves can reach different children if views
        // moved in between.
        auto v = child->viewIfLoaded();
        if (v && view_ && v->isDescendantOf(view_.get())) out.push_back(child.get());
    }
    return out;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto target = appearing ? AppearanceState::Appearing : AppearanceState::Disappearing;
    auto settled = appearing ? AppearanceState::Appeared : AppearanceState::Disappeared;
    // Repeating a direction does nothing, but reversing one midway goes through: a controller that
    // is Appearing and is told to disappear gets viewWillDisappear without a viewDidAppear.
    if (appearance_ == target || appearance_ == settled) return;
    appearanceWillChange();
    // Loading comes first, so viewDidLoad has run before viewWillAppear.
    if (appearing) view();
    // Set before the hook runs, so a nested call in the same direction returns at once. The
    // animated flag is kept for the matching did-hook.
    appearance_ = target;
    appearanceAnimated_ = animated;
    if (appearing) viewWillAppear(animated);
    else viewWillDisappear(animated);
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    for (auto* child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // An end without a begin stops here and is not forwarded to the children.
        return;
    }
    if (!shouldAutomaticallyForwardAppearanceMethods()) return;
    for (auto* child : appearanceChildren()) child->endAppearanceTransition();
}

void ViewController::viewWillMoveToWindow(Window* window) {
    // Both tests need a settled state. When a presentation has already set Appearing, adding the
    // view to the window matches neither, windowDriven_ stays false, and the did-move below leaves
    // the ending to finishPresentation.
    bool entering = window && window->isVisible() && appearance_ == AppearanceState::Disappeared;
    bool leaving = !window && appearance_ == AppearanceState::Appeared;
    if (!entering && !leaving) return;
    windowDriven_ = true;
    beginAppearanceTransition(entering, false);
}

void ViewController::viewDidMoveToWindow() {
    if (!windowDriven_) return;
    windowDriven_ = false;
    endAppearanceTransition();
}

void ViewController::layoutView() {
    viewWillLayoutSubviews();
    viewDidLayoutSubviews();
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    // Leaving the old parent first keeps a controller in at most one child list. Adding calls only
    // the will-move hook and removal only the did-move hook.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
    auto* parent = parent_;
    if (!parent) return;
    // The parent's list may hold the last reference; without this one the erase could destroy the
    // controller while its own method is running.
    auto keep = shared_from_this();
    auto& list = parent->children_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const {
    // Follows parent_ only and starts above this controller, so a navigation controller does not
    // find itself, nor does a presented controller find the one it was presented over.
    for (auto* p = parent_; p; p = p->parent_)
        if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (auto* p = parent_; p; p = p->parent_)
        if (auto* tab = dynamic_cast<TabBarController*>(p)) return tab;
    return nullptr;
}

ViewController* ViewController::rootAncestor() {
    auto* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

ViewController* ViewController::topmostController() {
    // A presentation wins over the shown child because it is hosted by the outermost container. A
    // controller being dismissed with animation still counts until finishDismissal clears
    // presented_.
    if (presented_) return presented_->topmostController();
    if (auto* shown = shownChild()) return shown->topmostController();
    return this;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    // A controller that is already presented is ignored, and the completion is not called.
    if (!controller || controller->presenting_) return;
    // If A presents B and A is then asked to present C, the walk reaches B and B hosts C. If B is
    // being dismissed, the walk stops at A and C replaces B in presented_.
    auto* host = rootAncestor();
    // A controller on its way out cannot host: what it presented would leave with it.
    while (host->presented_ && !host->presented_->dismissing_) host = host->presented_.get();
    if (host == controller.get()) return;
    host->presented_ = controller;
    controller->presenting_ = host;
    if (coversFullScreen(controller->modalPresentationStyle)) turnStatusBarFor(*controller);

    auto hostView = host->viewIfLoaded();
    // With no window the presentation is only recorded: no view is added and no appearance hook
    // runs, though the completion still does.
    Window* window = hostView ? hostView->window() : nullptr;
    bool onScreen = window && window->isVisible();
    auto view = controller->view();
    if (onScreen && coversFullScreen(controller->modalPresentationStyle))
        host->beginAppearanceTransition(false, animated);
    // Must come before addSubview, so that the window move finds the change already begun and does
    // not start its own.
    if (onScreen) controller->beginAppearanceTransition(true, animated);
    if (window) {
        view->setFrame(window->bounds());
        window->addSubview(view);
    }
    if (!animated) return host->finishPresentation(false, std::move(completion));
    auto keep = controller;
    RunLoop::main().schedule(kTransitionDuration, [keep, host, completion = std::move(completion)]() mutable {
        // finishDismissal and the host's destructor clear presenting_. If that happened during the
        // animation, neither the finish nor the completion runs.
        if (keep->presenting_ == host) host->finishPresentation(true, std::move(completion));
    }, RunLoopMode::Common);
}

namespace {
// The orientation a presented screen shows in: its preferred one when it supports it, else the
// first it supports.
InterfaceOrientation presentationOrientation(const ViewController& controller) {
    const unsigned mask = controller.supportedInterfaceOrientations();
    const InterfaceOrientation preferred = controller.preferredInterfaceOrientationForPresentation();
    if (mask & maskOf(preferred)) return preferred;
    // Order decides between several supported orientations: with a landscape-only mask and
    // Portrait preferred, LandscapeRight is chosen. A mask that matches none falls back to the
    // preferred one.
    for (auto o : {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft,
                   InterfaceOrientation::PortraitUpsideDown})
        if (mask & maskOf(o)) return o;
    return preferred;
}
}  // namespace

// A full-screen presentation shows the screen in an orientation it supports, as the phone turns its
// status bar for a portrait-only editor opened over a video turned to landscape by hand.
void ViewController::turnStatusBarFor(ViewController& controller) {
    Application& app = Application::shared();
    const InterfaceOrientation now = app.statusBar().orientation;
    if (now == InterfaceOrientation::Unknown || (controller.supportedInterfaceOrientations() & maskOf(now))) return;
    // Stored only when the bar really has to turn. With the bar at LandscapeLeft and a
    // portrait-only controller, LandscapeLeft is kept, Portrait is set, and finishDismissal puts
    // LandscapeLeft back.
    controller.orientationBeforePresentation_ = now;
    app.setStatusBarOrientation(presentationOrientation(controller), false);
}

void ViewController::finishPresentation(bool, std::function<void()> completion) {
    auto controller = presented_;
    if (coversFullScreen(controller->modalPresentationStyle) && appearance_ == AppearanceState::Disappearing) {
        // Ending the change before the view is removed matters: the window move then finds
        // Disappeared and calls no hooks a second time.
        endAppearanceTransition();
        // What is covered leaves the tree, so finding and tapping reach only the presented screen.
        if (view_ && view_->window()) view_->removeFromSuperview();
    }
    controller->endAppearanceTransition();
    if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    if (dismissing_ && !presented_) return;  // already on its way out
    // A controller that presents something dismisses that, not itself. With A presenting B and B
    // presenting C, a call on B removes C, while a call on A removes B after C.
    ViewController* host = presented_ ? this : presenting_;
    if (!host) return;
    auto controller = host->presented_;
    // Runs before the window is read: if C covered B, B's view is out of the tree, and dismissing
    // C puts it back so that B can be found on screen.
    if (controller->presented_) controller->dismissViewControllerAnimated(false);
    auto cview = controller->viewIfLoaded();
    Window* window = cview ? cview->window() : nullptr;
    bool onScreen = window && window->isVisible();
    bool full = coversFullScreen(controller->modalPresentationStyle);
    if (onScreen) controller->beginAppearanceTransition(false, animated);
    if (onScreen && full) host->beginAppearanceTransition(true, animated);
    // The host's view returns beneath the leaving one, after its appearance change has begun. A
    // view that still has a superview was never taken out and stays put.
    if (window && full && host->view_ && !host->view_->superview()) window->insertSubviewBelow(host->view_, cview.get());
    if (!animated) return host->finishDismissal(controller, std::move(completion));
    controller->dismissing_ = true;
    RunLoop::main().schedule(kTransitionDuration, [controller, host, completion = std::move(completion)]() mutable {
        if (controller->presenting_ == host) host->finishDismissal(controller, std::move(completion));
    }, RunLoopMode::Common);
}

// Something may have been presented from this controller while `controller` was leaving; it stays,
// and its own presentation decides this controller's appearance.
void ViewController::finishDismissal(const std::shared_ptr<ViewController>& controller,
                                     std::function<void()> completion) {
    if (auto v = controller->viewIfLoaded()) v->removeFromSuperview();
    // A controller presented during the animation may already have taken this slot, and it must
    // not be cleared.
    if (presented_ == controller) presented_ = nullptr;
    // The exchange empties the stored value as it reads it, so the bar is turned back once and a
    // later presentation starts without one.
    if (auto before = std::exchange(controller->orientationBeforePresentation_, std::nullopt))
        Application::shared().setStatusBarOrientation(*before, false);
    controller->presenting_ = nullptr;
    controller->dismissing_ = false;
    controller->endAppearanceTransition();
    // If a new full-screen presentation began meanwhile, the state here is Disappearing and is
    // left for that presentation to finish.
    if (appearance_ == AppearanceState::Appearing) endAppearanceTransition();
    if (completion) completion();
}

void ViewController::setNeedsStatusBarAppearanceUpdate() { Application::shared().updateStatusBarAppearance(); }

unsigned ViewController::supportedInterfaceOrientations() const {
    return deviceIsTablet() ? MaskAll : MaskAllButUpsideDown;
}

InterfaceOrientation ViewController::interfaceOrientation() const {
    return Application::shared().statusBar().orientation;
}

void ViewController::deliverWillRotate(InterfaceOrientation to, double duration) {
    willRotateToInterfaceOrientation(to, duration);
    // Unlike appearance, rotation reaches every child, whether or not its view is loaded or in the
    // tree. The loop runs over children_ itself, so a child's hook must not add or remove
    // siblings.
    for (auto& child : children_) child->deliverWillRotate(to, duration);
    if (presented_) presented_->deliverWillRotate(to, duration);
}

void ViewController::deliverWillAnimateRotation(InterfaceOrientation to, double duration) {
    willAnimateRotationToInterfaceOrientation(to, duration);
    for (auto& child : children_) child->deliverWillAnimateRotation(to, duration);
    if (presented_) presented_->deliverWillAnimateRotation(to, duration);
}

void ViewController::deliverDidRotate(InterfaceOrientation from) {
    didRotateFromInterfaceOrientation(from);
    for (auto& child : children_) child->deliverDidRotate(from);
    if (presented_) presented_->deliverDidRotate(from);
}

void ViewController::setTitle(std::optional<std::string> title) {
    // Copied first, because the next line moves the argument away. An empty title clears both
    // places.
    title_ = title;
    navigationItem_.title = std::move(title);
}

}  // namespace pf::ui
