#pragma once
// A rotating-image indicator of the list table's file: the image turns once a second, without
// end, while animating. Nothing in the system creates it.
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class QLTableViewActivityIndicatorView : public pf::ui::View {
public:
    static constexpr const char* kRotationKey = "rotation";

    // Takes an image despite the name: the view is the image's size and shows it.
    static std::shared_ptr<QLTableViewActivityIndicatorView> initWithActivityIndicatorStyle(
        std::shared_ptr<pf::ui::Image> image);
    explicit QLTableViewActivityIndicatorView(pf::ui::Rect frame = {});
    std::string className() const override { return "QLTableViewActivityIndicatorView"; }

    void setImage(std::shared_ptr<pf::ui::Image> image);
    const std::shared_ptr<pf::ui::Image>& activityImg() const { return activityImg_; }
    const std::shared_ptr<pf::ui::ImageView>& activityView() const { return activityView_; }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // One turn from the start to the end angle (degrees) over the milliseconds, when not animating.
    void animating_angleStart(double angleStart, double angleEnd, int milliSecond);

    bool hidesWhenStopped = true;

private:
    void initUI();

    bool animating_ = false;
    std::shared_ptr<pf::ui::Image> activityImg_;
    std::shared_ptr<pf::ui::ImageView> activityView_;
};
