/*
 * Turns the first touch of a set into control events and runs the actions registered for them.
 * tracking_ records whether the subclass hooks still want the touch, and touchInside_ remembers
 * the last side of the edge so that a move can report a crossing. The touch handlers update the
 * highlight and these flags before sending events, so actions see the new state.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace pf::ui {

// An empty action or event mask is ignored. Adding the same target twice keeps two entries, and
// both run.
void Control::addTarget(const void* target, Action action, unsigned events) {
    if (action && events) entries_.push_back({target, std::move(action), events});
}

void Control::removeTarget(const void* target, unsigned events) {
    for (auto& e : entries_)
        if (!target || e.target == target) e.events &= ~events;
    // Only the given bits are cleared, so an entry for TouchDown and TouchUpInside outlives the
    // removal of TouchDown; entries left without events are dropped here.
    std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

bool Control::hasActions(unsigned events) const {
    return std::any_of(entries_.begin(), entries_.end(), [events](const Entry& e) { return e.events & events; });
}

void Control::sendActionsForControlEvents(unsigned events) {
    auto self = weak_from_this().lock();  // an action may remove this control from its superview
    // Sends one event at a time, lowest bit first, so an action registered for two of the events
    // runs twice. The loop ends when the shift pushes the bit out and leaves 0.
    for (unsigned bit = 1; bit; bit <<= 1) {
        if (!(events & bit)) continue;
        // Actions may add or remove targets, which would upset a loop over entries_ itself. The
        // copy is taken anew for each bit, so such changes count from the next event on.
        auto entries = entries_;
        for (auto& e : entries)
            if (e.events & bit) e.action(*this, static_cast<ControlEvent>(bit));
    }
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    touch();
}

void Control::setSelected(bool selected) {
    selected_ = selected;
    touch();
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    touch();
}

unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

bool Control::beginTrackingWithTouch(const Touch&, const Event&) { return true; }
bool Control::continueTrackingWithTouch(const Touch&, const Event&) { return true; }
void Control::endTrackingWithTouch(const Touch*, const Event&) {}
void Control::cancelTrackingWithEvent(const Event&) {}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
    if (touches.empty() || !enabled_) return;
    const Touch& t = *touches.front();
    touchInside_ = true;
    // A false answer turns off the later tracking hooks only; the highlight and the events still
    // follow the touch.
    tracking_ = beginTrackingWithTouch(t, event);
    setHighlighted(true);
    sendActionsForControlEvents(t.tapCount() > 1 ? ControlEventTouchDown | ControlEventTouchDownRepeat
                                                 : ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
    if (touches.empty() || !enabled_) return;
    const Touch& t = *touches.front();
    bool inside = pointInside(t.locationInView(this));
    bool wasInside = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    // Once the hook returns false it is not asked again until a new touch begins.
    if (tracking_) tracking_ = continueTrackingWithTouch(t, event);
    unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // A crossing adds to the drag event and does not replace it: a finger sliding out sends
    // DragOutside, then DragExit.
    if (inside != wasInside) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
    // Unlike the handlers above, this does not stop for a disabled control: one disabled in
    // mid-touch must still lose its highlight and end tracking, though it sends no touch-up event.
    if (touches.empty()) return;
    const Touch& t = *touches.front();
    bool inside = pointInside(t.locationInView(this));
    bool wasTracking = tracking_;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    if (wasTracking) endTrackingWithTouch(&t, event);
    if (enabled_) sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event& event) {
    bool wasTracking = tracking_;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    if (wasTracking) cancelTrackingWithEvent(event);
    // The cancel event goes out whether or not the control is enabled.
    sendActionsForControlEvents(ControlEventTouchCancel);
}

// Returning null here also leaves out the subviews of a disabled control.
View* Control::hitTest(Point p) { return enabled_ ? View::hitTest(p) : nullptr; }

pf::Value Control::inspect() const {
    pf::Value out = View::inspect();
    out.set("enabled", enabled_);
    out.set("selected", selected_);
    out.set("highlighted", highlighted_);
    return out;
}

// Registered actions, the highlight and the tracking flags are not copied. The flags are written
// directly, so the copy's virtual setters do not run.
void Control::copyControlPropertiesTo(Control& copy) const {
    copyPropertiesTo(copy);
    copy.enabled_ = enabled_;
    copy.selected_ = selected_;
    copy.contentHorizontalAlignment = contentHorizontalAlignment;
    copy.contentVerticalAlignment = contentVerticalAlignment;
}

}  // namespace pf::ui
