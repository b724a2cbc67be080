/*
 * Pairs two flags, animating and hides-when-stopped, from which starting, stopping and the hides
 * setter work out the view's visibility, while the style decides its size and colour.
 */
#pragma once
// The spinner: hidden while stopped (by default); start and stop are idempotent.
#include "platform/ui/View.h"

namespace pf::ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicator : public View {
public:
    explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    std::string className() const override { return "ActivityIndicator"; }

    ActivityIndicatorStyle style() const { return style_; }
    void setStyle(ActivityIndicatorStyle style);
    // setStyle overwrites this, so a custom colour has to be set after the style.
    Color color;
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size) const override;
    pf::Value inspect() const override;

private:
    ActivityIndicatorStyle style_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace pf::ui
