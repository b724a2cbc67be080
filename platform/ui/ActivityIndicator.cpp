/*
 * Derives the spinner's visibility from its running state and its size and colour from its style;
 * it starts out stopped, hidden and deaf to touches.
 */
#include "platform/ui/ActivityIndicator.h"

namespace pf::ui {

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style) : style_(style) {
    setStyle(style);
    setHidden(true);
    userInteractionEnabled = false;
}

// Replaces any custom colour and keeps the origin, so going from White to WhiteLarge grows the
// frame from 20 to 37 rightwards and downwards.
void ActivityIndicator::setStyle(ActivityIndicatorStyle style) {
    style_ = style;
    color = style == ActivityIndicatorStyle::Gray ? Color::gray() : Color::whiteColor();
    Rect f = frame();
    setFrame(Rect(f.origin, sizeThatFits({})));
}

Size ActivityIndicator::sizeThatFits(Size) const {
    return style_ == ActivityIndicatorStyle::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

// Takes effect at once on a stopped spinner: false reveals it.
void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
    if (animating_) return;
    animating_ = true;
    if (hidesWhenStopped_) setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

pf::Value ActivityIndicator::inspect() const {
    pf::Value out = View::inspect();
    out.set("animating", animating_);
    return out;
}

}  // namespace pf::ui
