#pragma once
// One load of a named layout, as its builder sees it. The builder makes the layout's views with
// make() (or makeRootView() for a controller's view), nests them, gives them their frames, texts
// and images, sets outlets (Outlet members of the owner and of the views it made), wires control
// events with connect(), and names the top-level objects in order with addTopLevel(). Once the
// builder returns, every view it made runs its awake step (View::awakeFromNib), in the order made.
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {

// A layout that cannot be loaded or registered; the message names the layout.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LayoutLoad {
public:
    LayoutLoad(std::string name, Responder* owner) : name_(std::move(name)), owner_(owner) {}
    LayoutLoad(const LayoutLoad&) = delete;
    LayoutLoad& operator=(const LayoutLoad&) = delete;

    const std::string& name() const { return name_; }
    // The owner passed to the load as T; null when there is none or it is of another kind.
    template <typename T>
    T* owner() const {
        return dynamic_cast<T*>(owner_);
    }

    // A view of the layout: it runs its awake step when the load is wired.
    template <typename T, typename... Args>
    std::shared_ptr<T> make(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        made_.push_back(view);
        return view;
    }
    // The root view of a controller's layout (its first top-level object): on the main screen's
    // bounds and resizing with its superview unless the builder says otherwise.
    std::shared_ptr<View> makeRootView(Rect frame = mainScreenBounds());

    void addTopLevel(std::shared_ptr<View> object);
    const std::vector<std::shared_ptr<View>>& topLevelObjects() const { return topLevel_; }

    // Runs `operation` on `target` for the control's events; the target (a view or a controller,
    // the owner or an object of the layout) is held weakly. The operation takes the sender or
    // nothing: void (T::*)(Control&) or void (T::*)().
    template <typename T, typename Operation>
    void connect(Control& control, unsigned events, T& target, Operation operation) {
        auto weak = weakTarget(target);
        control.addTarget(
            &target,
            [weak, operation](Control& sender, ControlEvent) {
                auto alive = weak.lock();
                if (!alive) return;
                T& self = static_cast<T&>(*alive);
                if constexpr (std::is_invocable_v<Operation, T&, Control&>)
                    std::invoke(operation, self, sender);
                else
                    std::invoke(operation, self);
            },
            events);
    }

    // Runs the awake steps and answers the top-level objects; the registry calls it.
    std::vector<std::shared_ptr<View>> finish();

private:
    template <typename T>
    auto weakTarget(T& target) const {
        if constexpr (std::derived_from<T, View>) {
            std::weak_ptr<View> weak = static_cast<View&>(target).weak_from_this();
            requireShared(weak.expired());
            return weak;
        } else {
            static_assert(std::derived_from<T, ViewController>, "an action's target is a view or a controller");
            std::weak_ptr<ViewController> weak = static_cast<ViewController&>(target).weak_from_this();
            requireShared(weak.expired());
            return weak;
        }
    }
    // An action whose target no shared owner holds could never be kept safely.
    void requireShared(bool expired) const;

    std::string name_;
    Responder* owner_;
    std::vector<std::shared_ptr<View>> made_;
    std::vector<std::shared_ptr<View>> topLevel_;
};

}  // namespace pf::ui
