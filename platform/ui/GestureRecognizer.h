#pragma once
// Gesture recognisers: they see a view's touches before the view does, move through their states
// and call their targets when they begin, change and end (or, for discrete gestures, recognise).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Touch.h"

namespace pf::ui {

class View;
class GestureRecognizer;

enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };
inline constexpr GestureState GestureRecognized = GestureState::Ended;

// Optional members with default answers; held weakly (a plain pointer the owner clears).
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) { return false; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(const void* target, Action action) { addTarget(target, std::move(action)); }
    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    virtual const char* className() const { return "GestureRecognizer"; }

    // Target-action; the target only identifies the action for removal.
    void addTarget(const void* target, Action action);
    void removeTarget(const void* target);  // null removes every action

    GestureState state() const { return state_; }
    View* view() const { return view_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView = true;
    GestureRecognizerDelegate* delegate = nullptr;

    // This recogniser waits until `other` fails before it recognises, and fails if `other` does.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Driven by touch delivery.
    void deliverBegan(const TouchSet& touches, const Event& event);
    void deliverMoved(const TouchSet& touches, const Event& event);
    void deliverEnded(const TouchSet& touches, const Event& event);
    void deliverCancelled(const TouchSet& touches, const Event& event);
    // After the last touch of a sequence lifts: a finished recogniser goes back to possible.
    void sequenceEnded();
    bool isFinished() const;
    bool isActive() const { return state_ == GestureState::Began || state_ == GestureState::Changed; }

    void attachTo(View* view) { view_ = view; }  // by View::addGestureRecognizer

protected:
    virtual void touchesBegan(const TouchSet&, const Event&) {}
    virtual void touchesMoved(const TouchSet&, const Event&) {}
    virtual void touchesEnded(const TouchSet&, const Event&) {}
    virtual void touchesCancelled(const TouchSet&, const Event&) { setState(GestureState::Cancelled); }
    virtual void reset() {}

    // Moves to a state; a gesture that would begin (or be recognised) asks the delegate first and
    // waits for the recognisers it requires to fail.
    void setState(GestureState state);
    const std::vector<Touch*>& touches() const { return touches_; }

private:
    void fire();
    void requiredChanged(GestureState requiredState);
    bool waitingForRequired() const;
    void enter(GestureState state);
    void backToPossible();

    View* view_ = nullptr;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    std::optional<GestureState> pending_;  // recognised, waiting for a required recogniser to fail
    Point lastLocation_;  // in root coordinates
    std::vector<std::pair<const void*, Action>> actions_;
    std::vector<Touch*> touches_;
    std::vector<std::weak_ptr<GestureRecognizer>> required_;
    std::vector<std::weak_ptr<GestureRecognizer>> dependents_;
};

}  // namespace pf::ui
