#pragma once
// A stack of controllers with push, pop and set-stack, animated or not.
//
// Order of every transition: the new top's view loads; the delegate's will-show; the old top's
// will-disappear; the new top's will-appear; the stack changes at once; then — at once when not
// animated, after kTransitionDuration on the loop clock when animated — the old top's view leaves,
// the old top's did-disappear, the new top's did-appear, the delegate's did-show and the
// completion. A transition started while another is in flight first finishes that one (and any
// its completion or appearance calls start), then works on the stack as it then is; so does a
// change of the navigation controller's own appearance. Touches are refused while an animated pop is
// in flight.
// Appearance calls go out only while the navigation controller itself is on screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {

class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

enum class BarStyle { Default = 0, Black = 1 };

// The platform's own bar; screens that draw their own bar hide it.
class NavigationBar : public View {
public:
    using View::View;
    std::string className() const override { return "NavigationBar"; }
    bool translucent = true;
    BarStyle barStyle = BarStyle::Default;
    Color barTintColor;
    std::shared_ptr<Image> backgroundImage;
    std::shared_ptr<Image> landscapePhoneBackgroundImage;  // the 32-point bar's
    std::shared_ptr<Image> shadowImage;
    static constexpr double height = 44;
};

class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    std::string className() const override { return "NavigationController"; }

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                            std::function<void()> completion = {});
    // Each answers what left the stack (nothing when the root is on top or the target is absent).
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(
        bool animated, std::function<void()> completion = {});
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const ViewController* controller, bool animated, std::function<void()> completion = {});
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated,
                            std::function<void()> completion = {});

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const;
    // The top, or what it presents.
    ViewController* visibleViewController() const;
    bool isTransitioning() const { return pending_ != nullptr; }
    // Ends an animated transition now, as if its time had passed.
    void finishTransition();

    NavigationBar& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool lastBarHiddenAnimated() const { return barHiddenAnimated_; }
    bool toolbarHidden = true;
    double toolbarHeight() const;  // 44, or 32 on a phone in landscape

    // The platform's edge-swipe pop.
    bool interactivePopGestureEnabled = true;

    // The drag-to-go-back gesture, a pan on the navigation controller's view: a drag that starts
    // within kDragBackEdge points of the left edge and ends past a third of the width pops the
    // top, animated, while the gesture is on, something can be popped and no transition runs.
    static constexpr double kDragBackEdge = 30;
    void setLeftPanPopEnabled(bool enabled) { leftPanPopEnabled_ = enabled; }
    bool isLeftPanPopEnabled() const { return leftPanPopEnabled_; }
    std::shared_ptr<PanGestureRecognizer> dragBackGesture() const { return dragBack_; }

    void setDelegate(std::weak_ptr<NavigationControllerDelegate> d) { delegate_ = std::move(d); }

    struct TransitionRecord {
        enum class Kind { Push, Pop, SetStack } kind;
        bool animated;
        std::string from;  // class names of the old and new top ("" for none)
        std::string to;
        double startTime;
    };
    const std::vector<TransitionRecord>& transitionLog() const { return log_; }
    void clearTransitionLog() { log_.clear(); }

    void loadView() override;
    void viewDidLoad() override;

protected:
    void appearanceWillChange() override;
    std::vector<ViewController*> appearanceChildren() const override;
    ViewController* shownChild() const override { return stack_.empty() ? nullptr : stack_.back().get(); }

private:
    struct Pending;
    class DragBackPolicy;
    class NavigationView;
    void dragBackChanged(GestureRecognizer& gesture);
    void transition(TransitionRecord::Kind kind, std::vector<std::shared_ptr<ViewController>> stack,
                    bool animated, std::function<void()> completion);
    void settle();
    void adoptStack(const std::vector<std::shared_ptr<ViewController>>& stack);
    void showTopView();
    bool onScreen() const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    bool barHiddenAnimated_ = false;
    bool leftPanPopEnabled_ = true;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::vector<TransitionRecord> log_;
    std::unique_ptr<Pending> pending_;
    std::shared_ptr<PanGestureRecognizer> dragBack_;
    std::unique_ptr<DragBackPolicy> dragBackPolicy_;
};

}  // namespace pf::ui
