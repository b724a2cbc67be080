/*
 * Maps a value to a thumb position along a track and maps touches back to values. A drag begins
 * only on or near the thumb, each move goes through valueAt and setValue, and the end of the touch
 * reports the change if the moves did not.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace pf::ui {

void Slider::setValue(double value, bool) {
    // std::clamp needs its bounds in order, hence the inner max.
    value_ = std::clamp(value, min_, std::max(min_, max_));
    setNeedsDisplay();
}

void Slider::setRange(double minimum, double maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    // Brings the old value into the new range: 0.8 becomes 2 when the range turns to 2 to 5.
    setValue(value_);
}

void Slider::setThumbImage(std::shared_ptr<Image> image, unsigned state) {
    thumbs_[state] = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<Image> Slider::thumbImageForState(unsigned state) const {
    // A null image stored for a state counts as none and falls back to the normal one.
    if (auto it = thumbs_.find(state); it != thumbs_.end() && it->second) return it->second;
    auto it = thumbs_.find(ControlStateNormal);
    return it != thumbs_.end() ? it->second : nullptr;
}

Rect Slider::trackRectForBounds(const Rect& b) const {
    return Rect(b.x(), b.midY() - 1, b.width(), 2);
}

Rect Slider::thumbRectForBounds(const Rect&, const Rect& track, double value) const {
    auto image = thumbImageForState(state());
    Size thumb = image ? image->size() : kDefaultThumb;
    double f = max_ > min_ ? (std::clamp(value, min_, max_) - min_) / (max_ - min_) : 0;
    // The thumb stays within the track: on a track 200 wide, a thumb of 31 travels 169, so halfway
    // puts it at 84.5.
    double x = track.x() + (track.width() - thumb.width) * f;
    return Rect(x, track.midY() - thumb.height / 2, thumb.width, thumb.height);
}

double Slider::valueAt(Point p) const {
    Rect track = trackRectForBounds(bounds());
    double span = track.width() - thumbRect().width();
    if (span <= 0) return value_;
    // Undoes thumbRectForBounds, working from the thumb's centre: with no grab offset, x 100 on
    // that track gives (100 - 15.5) / 169 = 0.5.
    double f = (p.x - grab_ - track.x() - thumbRect().width() / 2) / span;
    return min_ + std::clamp(f, 0.0, 1.0) * (max_ - min_);
}

bool Slider::beginTrackingWithTouch(const Touch& touch, const Event&) {
    Point p = touch.locationInView(this);
    Rect thumb = thumbRect();
    changed_ = false;
    if (!thumb.insetBy(-kThumbSlop, -kThumbSlop).contains(p)) return false;
    // Remembering the offset keeps the thumb from jumping to the finger on the first move.
    grab_ = p.x - thumb.midX();
    return true;
}

bool Slider::continueTrackingWithTouch(const Touch& touch, const Event&) {
    double next = valueAt(touch.locationInView(this));
    if (next == value_) return true;
    setValue(next);
    changed_ = true;
    if (continuous) sendActionsForControlEvents(ControlEventValueChanged);
    return true;
}

void Slider::endTrackingWithTouch(const Touch*, const Event&) {
    if (changed_ && !continuous) sendActionsForControlEvents(ControlEventValueChanged);
    changed_ = false;
}

pf::Value Slider::inspect() const {
    pf::Value out = Control::inspect();
    out.set("value", value_);
    return out;
}

}  // namespace pf::ui
