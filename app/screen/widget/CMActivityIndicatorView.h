#pragma once
// A spinner made of any image: the image turns once a second, without end, while animating.
// Stopped spinners hide themselves unless hidesWhenStopped is off.
#include <memory>

#include "app/screen/widget/SpinningImageView.h"

class CMActivityIndicatorView : public SpinningImageView {
public:
    // An empty spinner, stopped and hidden.
    explicit CMActivityIndicatorView(pf::ui::Rect frame = {});
    // A spinner the size of the image, showing it (the way every user creates one).
    static std::shared_ptr<CMActivityIndicatorView> initWithActivityIndicatorStyle(std::shared_ptr<pf::ui::Image> image);
    std::string className() const override { return "CMActivityIndicatorView"; }

    // Idempotent: a second start adds nothing, a stop of a stopped spinner changes nothing.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    void setHidesWhenStopped(bool hides) { hidesWhenStopped_ = hides; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }

    // One linear turn from the start to the end angle (whole degrees) over the milliseconds; the
    // spinner counts as animating until stopAnimating.
    void animating_angleStart(int angleStart, int angleEnd, int milliSecond);

private:
    bool beginAnimating();

    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};
