#pragma once
// A slider over [minimumValue, maximumValue]. Dragging the thumb moves the value (value changed
// on every move when continuous, else once at the end); a touch off the thumb does nothing.
#include <map>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace pf::ui {

class Slider : public Control {
public:
    static constexpr Size kDefaultThumb{31, 31};
    static constexpr double kThumbSlop = 10;  // a touch this close to the thumb takes it

    explicit Slider(Rect frame = {}) : Control(frame) {}
    std::string className() const override { return "Slider"; }

    double value() const { return value_; }
    void setValue(double value, bool animated = false);  // clamped; fires nothing
    double minimumValue() const { return min_; }
    double maximumValue() const { return max_; }
    void setRange(double minimum, double maximum);
    bool continuous = true;
    Color minimumTrackTintColor = Color::hex(0x007AFF), maximumTrackTintColor = Color::white(0.72);

    std::shared_ptr<Image> minimumTrackImage, maximumTrackImage;
    void setThumbImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<Image> thumbImageForState(unsigned state) const;
    std::shared_ptr<Image> currentThumbImage() const { return thumbImageForState(state()); }

    virtual Rect trackRectForBounds(const Rect& bounds) const;
    virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& track, double value) const;
    Rect thumbRect() const { return thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value_); }

    bool keepsDraggingTouch() const override { return isTracking(); }
    bool beginTrackingWithTouch(const Touch& touch, const Event& event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event& event) override;
    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    pf::Value inspect() const override;

private:
    double valueAt(Point p) const;
    double fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

    double value_ = 0, min_ = 0, max_ = 1;
    double grab_ = 0;  // where on the thumb the finger holds it, from its centre
    bool changed_ = false;
    std::map<unsigned, std::shared_ptr<Image>> thumbs_;
};

}  // namespace pf::ui
