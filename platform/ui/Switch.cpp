/*
 * Flips an on/off flag when a touch ends inside, then fires value changed, so handlers already
 * read the new state.
 */
#include "platform/ui/Switch.h"

namespace pf::ui {

// Takes only the origin from the frame.
Switch::Switch(Rect frame) : Control(Rect(frame.origin, kSize)) {}

void Switch::setOn(bool on, bool) {
    on_ = on;
    setNeedsDisplay();
}

void Switch::endTrackingWithTouch(const Touch* touch, const Event&) {
    if (!touch || !pointInside(touch->locationInView(this))) return;
    setOn(!on_);
    sendActionsForControlEvents(ControlEventValueChanged);
}

pf::Value Switch::inspect() const {
    pf::Value out = Control::inspect();
    out.set("on", on_);
    return out;
}

}  // namespace pf::ui
