#pragma once
// A rotating-image indicator of the list table's file: the image turns once a second, without
// end, while animating. Nothing in the system creates it.
#include <memory>

#include "app/screen/widget/SpinningImageView.h"

class QLTableViewActivityIndicatorView : public SpinningImageView {
public:
    // Takes an image despite the name: the view is the image's size and shows it.
    static std::shared_ptr<QLTableViewActivityIndicatorView> initWithActivityIndicatorStyle(
        std::shared_ptr<pf::ui::Image> image);
    explicit QLTableViewActivityIndicatorView(pf::ui::Rect frame = {});
    std::string className() const override { return "QLTableViewActivityIndicatorView"; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // One turn from the start to the end angle (degrees) over the milliseconds, when not animating.
    void animating_angleStart(double angleStart, double angleEnd, int milliSecond);

    bool hidesWhenStopped = true;

private:
    bool animating_ = false;
};
