#pragma once
// What both spinning indicators are made of: a view the size of its image that shows the image
// and turns it about the z axis with a linear key-frame rotation.
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class SpinningImageView : public pf::ui::View {
public:
    // The layer key of the rotation.
    static constexpr const char* kRotationKey = "rotation";

    explicit SpinningImageView(pf::ui::Rect frame = {}) : View(frame) {}

    // Resizes the view to the image and shows the image, making the image view on first use.
    void setImage(std::shared_ptr<pf::ui::Image> image);
    const std::shared_ptr<pf::ui::Image>& activityImg() const { return activityImg_; }
    const std::shared_ptr<pf::ui::ImageView>& activityView() const { return activityView_; }

protected:
    // One linear turn from one angle to another (radians) through their middle; `forever` repeats
    // it without end. Nothing happens before there is an image view.
    void spin(double from, double to, double seconds, bool forever);
    void stopSpinning();

private:
    std::shared_ptr<pf::ui::Image> activityImg_;
    std::shared_ptr<pf::ui::ImageView> activityView_;
};
