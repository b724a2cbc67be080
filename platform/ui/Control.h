#pragma once
// The base of buttons, sliders, switches and fields: state flags, target-action by control
// events, and touch tracking that turns raw touches into those events.
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace pf::ui {

enum ControlEvent : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllTouchEvents = 0x0FFFu,
    ControlEventAllEditingEvents = 0xF0000u,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

enum class ContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

class Control : public View {
public:
    // The action gets the sender and the event that fired it.
    using Action = std::function<void(Control& sender, ControlEvent event)>;

    explicit Control(Rect frame = {}) : View(frame) {}
    std::string className() const override { return "Control"; }

    // The target only identifies the action for removal; the action's captures decide lifetime.
    void addTarget(const void* target, Action action, unsigned events);
    // A null target removes every action for the events.
    void removeTarget(const void* target, unsigned events = ControlEventAllEvents);
    bool hasActions(unsigned events) const;
    // Runs, in the order added, every action registered for any of the events.
    void sendActionsForControlEvents(unsigned events);

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool selected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool highlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;  // ControlState flags
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment contentVerticalAlignment = ContentVerticalAlignment::Center;

    // Tracking hooks for subclasses; returning false from begin or continue stops tracking.
    virtual bool beginTrackingWithTouch(const Touch& touch, const Event& event);
    virtual bool continueTrackingWithTouch(const Touch& touch, const Event& event);
    virtual void endTrackingWithTouch(const Touch* touch, const Event& event);
    virtual void cancelTrackingWithEvent(const Event& event);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    // A disabled control takes no touches: they go to what lies below it.
    View* hitTest(Point p) override;
    // Taps on a control are its own: recognisers of its superviews do not take them.
    virtual bool blocksAncestorTap() const { return true; }
    // A control that follows a dragging finger (a slider's thumb) keeps the touch from the scroll
    // view it sits in; others give it up once the finger moves on.
    virtual bool keepsDraggingTouch() const { return false; }

    pf::Value inspect() const override;

protected:
    void copyControlPropertiesTo(Control& copy) const;

private:
    struct Entry {
        const void* target;
        Action action;
        unsigned events;
    };
    std::vector<Entry> entries_;
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    bool tracking_ = false, touchInside_ = false;
};

}  // namespace pf::ui
