#pragma once
// Shows an image (or its highlighted image, or a frame of its animation images).
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace pf::ui {

class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    explicit ImageView(std::shared_ptr<Image> image);  // sized to the image
    std::string className() const override { return "ImageView"; }

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool h);

    // Frames shown in turn over animationDuration (0: a thirtieth of a second per frame).
    std::vector<std::shared_ptr<Image>> animationImages;
    double animationDuration = 0;
    int animationRepeatCount = 0;  // 0: forever
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    // What is drawn now: the animation frame on the loop clock, else the (highlighted) image.
    std::shared_ptr<Image> displayedImage() const;

    Size sizeThatFits(Size size) const override;
    pf::Value inspect() const override;
    std::shared_ptr<View> clone() const override;

private:
    double cycleDuration() const;

    std::shared_ptr<Image> image_, highlightedImage_;
    bool highlighted_ = false;
    std::optional<double> animationStart_;
};

}  // namespace pf::ui
