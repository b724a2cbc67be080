/*
 * Runs a stack of view controllers and the transitions between its top screens. Push, pop and
 * set-stack each work out a new stack and hand it to transition(), which tells the delegate,
 * begins the appearance calls, swaps the stack and inserts the new top's view. finishTransition()
 * does the rest, at once or from a timer. Between the two, pending_ holds the transition: new
 * operations end it first through settle(), and hit testing, the drag-back gesture and
 * appearanceChildren() look at it. adoptStack() keeps the child controllers in step with the
 * stack.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControllerView.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/Touch.h"

namespace pf::ui {

// One transition between its start and its finish. When the top stays the same, from and to are
// both null, so no appearance calls are made and no view is removed, yet the delegate still hears
// about the screen in shown.
struct NavigationController::Pending {
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
    std::shared_ptr<ViewController> shown;  // the new top, also when it did not change
    bool animated = false;
    // Whether the controller was on screen at the start. It is read once, so that each begin call
    // gets its matching end call even if that changes meanwhile.
    bool live = false;
    bool goingBack = false;  // an animated pop: touches wait for it
    std::function<void()> completion;
    // 0 when no timer is waiting.
    RunLoop::TaskId timer = 0;
};

class NavigationController::DragBackPolicy : public GestureRecognizerDelegate {
public:
    explicit DragBackPolicy(NavigationController& nav) : nav_(nav) {}
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
        return touch.locationInView(nav_.viewIfLoaded().get()).x <= kDragBackEdge;
    }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override {
        // Dragging back needs a screen underneath to return to, and no transition still under way.
        return nav_.leftPanPopEnabled_ && nav_.stack_.size() > 1 && !nav_.pending_;
    }

private:
    NavigationController& nav_;
};

namespace {
std::string nameOf(const std::shared_ptr<ViewController>& c) { return c ? c->className() : std::string(); }
}  // namespace

// While an animated pop runs, the screen below is already in front of the leaving one: a quick
// second tap on back would reach it before the person has seen it and pop again. A screen
// arriving by a push takes taps at once (its back button may be tapped as it slides in).
class NavigationController::NavigationView : public ControllerView {
public:
    using ControllerView::ControllerView;
    View* hitTest(Point p) override {
        auto* nav = dynamic_cast<NavigationController*>(owner);
        // A null answer shuts out the whole view, the bar's back button included, until the pop
        // has finished.
        return nav && nav->pending_ && nav->pending_->goingBack ? nullptr : ControllerView::hitTest(p);
    }
};

NavigationController::NavigationController() = default;

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    if (root) {
        stack_.push_back(root);
        adoptStack(stack_);
    }
}

NavigationController::~NavigationController() {
    // The timer's closure holds a plain pointer to this controller, so it must not outlive it.
    if (pending_ && pending_->timer) RunLoop::main().cancel(pending_->timer);
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

ViewController* NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top) return nullptr;
    return top->presentedViewController() ? top->presentedViewController().get() : top.get();
}

NavigationBar& NavigationController::navigationBar() {
    if (!bar_) {
        // Made on first request, so the bar can be set up before the view is loaded; a hidden
        // state chosen earlier is applied below.
        bar_ = make<NavigationBar>(Rect(0, StatusBar::height, mainScreenBounds().width(), NavigationBar::height));
        bar_->autoresizingMask = FlexibleWidth;
        bar_->setHidden(barHidden_);
    }
    return *bar_;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    barHidden_ = hidden;
    barHiddenAnimated_ = animated;
    navigationBar().setHidden(hidden);
}

double NavigationController::toolbarHeight() const {
    return !deviceIsTablet() && isLandscape(interfaceOrientation()) ? 32 : 44;
}

void NavigationController::loadView() {
    if (nibName()) return ViewController::loadView();
    auto v = make<NavigationView>(mainScreenBounds());
    v->autoresizingMask = FlexibleWidth | FlexibleHeight;
    v->setBackgroundColor(Color::clear());
    setView(v);
}

void NavigationController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The bar goes in before the first screen, because showTopView() places that screen's view
    // relative to it.
    view()->addSubview(std::static_pointer_cast<View>(navigationBar().shared()));
    // The controller owns the policy; the recognizer is given only a plain pointer to it.
    dragBackPolicy_ = std::make_unique<DragBackPolicy>(*this);
    dragBack_ = std::make_shared<PanGestureRecognizer>(this, [this](GestureRecognizer& g) { dragBackChanged(g); });
    dragBack_->delegate = dragBackPolicy_.get();
    view()->addGestureRecognizer(dragBack_);
    showTopView();
}

void NavigationController::showTopView() {
    auto top = topViewController();
    if (!top || !isViewLoaded()) return;
    auto v = top->view();
    auto host = viewIfLoaded();
    // A view already in place keeps its frame and its position among the subviews.
    if (v->superview() == host.get()) return;
    v->setFrame(host->bounds());
    v->autoresizingMask = FlexibleWidth | FlexibleHeight;
    // Directly under the bar and so over the leaving screen's view, which stays until
    // finishTransition() takes it out.
    host->insertSubviewBelow(v, bar_.get());
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
    // During a transition the two screens get their appearance calls from transition() and
    // finishTransition(), so no child is offered for the container's own calls.
    if (pending_ || stack_.empty()) return {};
    return {stack_.back().get()};
}

bool NavigationController::onScreen() const {
    return appearanceState() == AppearanceState::Appeared || appearanceState() == AppearanceState::Appearing;
}

void NavigationController::adoptStack(const std::vector<std::shared_ptr<ViewController>>& stack) {
    // A copy, because the removals below change the list of children.
    auto old = childViewControllers();
    for (auto& c : old)
        if (std::find(stack.begin(), stack.end(), c) == stack.end()) c->removeFromParentViewController();
    // Every child is taken out and added again so that the children follow the stack's order: with
    // children A, B, C and a new stack C, A, B goes first, then C and A are added in that order.
    for (auto& c : stack) {
        if (c->parentViewController() == this) c->removeFromParentViewController();
        addChildViewController(c);
    }
}

void NavigationController::transition(TransitionRecord::Kind kind, std::vector<std::shared_ptr<ViewController>> stack,
                                      bool animated, std::function<void()> completion) {
    settle();
    auto from = topViewController();
    auto to = stack.empty() ? nullptr : stack.back();
    log_.push_back({kind, animated, nameOf(from), nameOf(to), RunLoop::main().now()});
    // A pushed screen knows its navigation controller while its view loads and before it appears.
    if (to && to->parentViewController() != this) addChildViewController(to);
    // Loaded before the delegate is told, so its will-show step meets a screen whose view exists.
    if (to && isViewLoaded()) to->view();
    auto d = delegate_.lock();
    if (d && to) d->willShowViewController(*this, *to, animated);

    auto p = std::make_unique<Pending>();
    p->from = from == to ? nullptr : from;
    p->to = from == to ? nullptr : to;
    p->shown = to;
    p->animated = animated;
    p->goingBack = animated && kind == TransitionRecord::Kind::Pop;
    p->live = onScreen();
    p->completion = std::move(completion);
    // Set before the appearance call so that the leaving screen can tell there whether it is being
    // removed or only covered: after a push it is still in the new stack and the flag stays off.
    if (p->from && std::find(stack.begin(), stack.end(), p->from) == stack.end()) p->from->movingFromParent_ = true;
    if (p->live && p->from) p->from->beginAppearanceTransition(false, animated);
    if (p->live && p->to) p->to->beginAppearanceTransition(true, animated);

    // The appearance calls above may have started a transition of their own; it ends first.
    settle();
    stack_ = std::move(stack);
    adoptStack(stack_);
    pending_ = std::move(p);
    showTopView();
    // Without animation the same finishing step runs now, so the delegate's did-show and the
    // completion come before the caller gets control back.
    if (!animated) return finishTransition();
    // Identifies this transition, so that its timer leaves a later one alone.
    const Pending* mine = pending_.get();
    pending_->timer = RunLoop::main().schedule(kTransitionDuration, [this, mine] {
        if (pending_.get() != mine) return;
        // The timer has fired, so finishTransition() has nothing to cancel.
        pending_->timer = 0;
        finishTransition();
    }, RunLoopMode::Common);
}

// Finishing one transition runs appearance calls and completions that may start the next, so
// this ends them all; only then does the current stack say what a new operation works on.
void NavigationController::settle() {
    while (pending_) finishTransition();
}

// Ending the transition before the container itself appears or disappears keeps the screens' begin
// and end calls paired, and lets appearanceChildren() answer with the settled top.
void NavigationController::appearanceWillChange() { settle(); }

void NavigationController::finishTransition() {
    if (!pending_) return;
    // Taken out of pending_ before anything else runs: the calls below may start another
    // transition, which must find the slot empty and may fill it with its own.
    auto p = std::move(pending_);
    if (p->timer) RunLoop::main().cancel(p->timer);
    if (p->from) {
        auto v = p->from->viewIfLoaded();
        // Removed only while it still sits in this controller's view; a view that has been moved
        // elsewhere is left there.
        if (v && isViewLoaded() && v->superview() == viewIfLoaded().get()) v->removeFromSuperview();
        if (p->live) p->from->endAppearanceTransition();
        p->from->movingFromParent_ = false;
    }
    if (p->live && p->to) p->to->endAppearanceTransition();
    auto d = delegate_.lock();
    if (d && p->shown) d->didShowViewController(*this, *p->shown, p->animated);
    // Comes last, so a completion that pushes again starts after the old view is gone and the
    // delegate has been told. It runs off screen too.
    if (p->completion) p->completion();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                              std::function<void()> completion) {
    if (!controller || controller.get() == this) return;
    settle();
    // A controller can be on the stack only once. Pushing one that is already there changes
    // nothing, and the completion is not called.
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    auto stack = stack_;
    stack.push_back(controller);
    transition(TransitionRecord::Kind::Push, std::move(stack), animated, std::move(completion));
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated,
                                                                                std::function<void()> completion) {
    settle();
    // The root stays: with fewer than two screens the answer is null and the completion is not
    // called.
    if (stack_.size() < 2) return nullptr;
    auto top = stack_.back();
    auto stack = stack_;
    stack.pop_back();
    transition(TransitionRecord::Kind::Pop, std::move(stack), animated, std::move(completion));
    return top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated, std::function<void()> completion) {
    settle();
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated, std::move(completion));
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* controller, bool animated, std::function<void()> completion) {
    settle();
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](auto& c) { return c.get() == controller; });
    // An unknown controller, or one that is already on top, leaves the stack alone and gives an
    // empty list.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    // With a stack of A, B, C, D and B as the target, C and D are returned in that order and A, B
    // remain.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    std::vector<std::shared_ptr<ViewController>> stack(stack_.begin(), it + 1);
    transition(TransitionRecord::Kind::Pop, std::move(stack), animated, std::move(completion));
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated, std::function<void()> completion) {
    // Null entries are dropped. An empty list is allowed: the old top leaves, and the delegate
    // gets no calls since there is no screen to name.
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    transition(TransitionRecord::Kind::SetStack, std::move(controllers), animated, std::move(completion));
}

void NavigationController::dragBackChanged(GestureRecognizer& gesture) {
    // The screen does not follow the finger; only a drag that ends normally counts, and a
    // cancelled one does nothing.
    if (gesture.state() != GestureState::Ended) return;
    auto host = viewIfLoaded();
    double moved = dragBack_->translationInView(host.get()).x;
    // More than a third of the width is needed: on a view 320 wide a drag of 107 pops and one of
    // 106 does not.
    if (moved > host->bounds().width() / 3) popViewControllerAnimated(true);
}

}  // namespace pf::ui
