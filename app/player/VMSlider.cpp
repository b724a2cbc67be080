/*
 * Extends the platform slider with question markers, taps on the track and a thumb that can be
 * held back. Markers are buttons built from the key point list, and their tags lead a press back
 * to the list entry it belongs to. The thumb's place is decided whenever the platform asks for its
 * rectangle: the method compares the thumb with the markers, may consult the delegate, and
 * remembers the last rectangle so that it can return it again. A touch that ends without having
 * moved sets the value and is reported separately.
 */
#include "app/player/VMSlider.h"

#include "platform/ui/Touch.h"

std::shared_ptr<VMSlider> VMSlider::initWithFrame_delegate_keyPointArr(pf::ui::Rect frame,
                                                                       std::weak_ptr<VMSliderDelegate> delegate,
                                                                       pf::ValueList keyPointArr) {
    auto slider = std::make_shared<VMSlider>(frame);
    slider->delegate = std::move(delegate);
    slider->keyPointArr_ = std::move(keyPointArr);
    // Not done in the constructor, because the markers' closures need weak_from_this(), which
    // works only once a shared_ptr owns the slider.
    slider->createKeyPoint();
    return slider;
}

void VMSlider::setKeyPointArr(pf::ValueList keyPointArr, std::shared_ptr<pf::ui::Image> keyPointImage) {
    // Old markers go first, since the new ones reuse the same tags. A null image is accepted here
    // and leaves the new markers without a picture, whereas setKeyPointImage() ignores null.
    for (const auto& marker : keyPointBtnArr_) marker->removeFromSuperview();
    keyPointBtnArr_.clear();
    keyPointArr_ = std::move(keyPointArr);
    keyPointImage_ = std::move(keyPointImage);
    createKeyPoint();
}

void VMSlider::setKeyPointImage(std::shared_ptr<pf::ui::Image> image) {
    if (!image) return;
    keyPointImage_ = std::move(image);
    for (const auto& marker : keyPointBtnArr_) {
        marker->setImage(keyPointImage_);
        marker->setBackgroundColor(pf::ui::Color::clear());
    }
}

// For a slider 400 wide and 20 high, a fraction of 0.25 gives (100, 10). The fraction is not
// clamped.
pf::ui::Point VMSlider::markerCenter(double fraction) const {
    const pf::ui::Size size = bounds().size;
    return {fraction * size.width, keyPointCenterY_.value_or(size.height / 2)};
}

void VMSlider::createKeyPoint() {
    for (std::size_t i = 0; i < keyPointArr_.size(); ++i) {
        if (!keyPointArr_[i].isNumber()) continue;
        auto marker = std::make_shared<pf::ui::Button>(pf::ui::Rect(0, 0, kKeyPointSide, kKeyPointSide));
        marker->setBackgroundColor(pf::ui::Color::clear());
        if (keyPointImage_) marker->setImage(keyPointImage_);
        marker->setCenter(markerCenter(keyPointArr_[i].toDouble()));
        marker->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin;
        // The tag follows the entry, not the marker count: 0.2, a non-number and 0.7 give tags 100
        // and 102, so pressing the second marker reports index 2.
        marker->tag = kKeyPointTagBase + static_cast<int>(i);
        std::weak_ptr<View> weak = weak_from_this();
        marker->addTarget(this, [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
            if (auto self = std::static_pointer_cast<VMSlider>(weak.lock())) self->keyPointPressed(sender);
        }, pf::ui::ControlEventTouchUpInside);
        addSubview(marker);
        keyPointBtnArr_.push_back(std::move(marker));
    }
}

void VMSlider::keyPointPressed(const pf::ui::Control& marker) {
    if (auto d = delegate.lock()) d->slider_pressKeyPointIndex(*this, marker.tag - kKeyPointTagBase);
}

// Recomputes the centres from the fractions and the present width. Markers are found by tag
// because skipped entries make positions in keyPointBtnArr_ differ from those in keyPointArr_.
void VMSlider::refreshKeyPointLayout() {
    for (std::size_t i = 0; i < keyPointArr_.size(); ++i) {
        if (!keyPointArr_[i].isNumber()) continue;
        if (auto marker = viewWithTag(kKeyPointTagBase + static_cast<int>(i)))
            marker->setCenter(markerCenter(keyPointArr_[i].toDouble()));
    }
}

void VMSlider::setKeyPointCenterY(double y) {
    // Kept as well as applied, so markers built or refreshed later use the same height.
    keyPointCenterY_ = y;
    for (const auto& marker : keyPointBtnArr_) marker->setCenter({marker->center().x, y});
}

void VMSlider::layoutSubviews() {
    pf::ui::Slider::layoutSubviews();
    // Done after the base layout, so that the markers end up above whatever it has arranged.
    for (const auto& marker : keyPointBtnArr_) bringSubviewToFront(marker.get());
}

pf::ui::Rect VMSlider::thumbRectForBounds(const pf::ui::Rect& bounds, const pf::ui::Rect&, double value) const {
    // While updates are off the thumb stays at the last rectangle, whatever the value is.
    if (!isUpdatethumbRect_) return lastThumbRect_;
    const auto image = currentThumbImage();
    const pf::ui::Size thumb = image ? image->size() : kDefaultThumb;
    // This is the thumb's left edge, so a marker counts as passed only when its centre lies left
    // of the whole thumb. At width 300, value 0.5 and a thumb 20 wide x is 140: a marker at 120 is
    // passed, one at 240 is still ahead.
    const double x = bounds.width() * value - thumb.width / 2;
    for (const auto& marker : keyPointBtnArr_) {
        if (marker->center().x >= x) {
            // A marker still ahead arms the question to the delegate; an answer of true disarms
            // it, and passed markers are then skipped until one ahead arms it again.
            isLastThumbRectReturn_ = true;
            continue;
        }
        if (!isLastThumbRectReturn_) continue;
        auto d = delegate.lock();
        if (!d) break;
        // The owner reads the value itself; the index it is handed is the value truncated.
        const auto index = static_cast<std::int64_t>(value);
        if (d->slider_panAtKeyPointIndex(const_cast<VMSlider&>(*this), index)) {
            isLastThumbRectReturn_ = false;
            return lastThumbRect_;
        }
        break;
    }
    lastThumbRect_ = {x, (bounds.height() - thumb.height) / 2, thumb.width, thumb.height};
    return lastThumbRect_;
}

void VMSlider::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    moved_ = false;
    pf::ui::Slider::touchesBegan(touches, event);
}

void VMSlider::touchesMoved(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    moved_ = true;
    pf::ui::Slider::touchesMoved(touches, event);
}

void VMSlider::touchesEnded(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    pf::ui::Slider::touchesEnded(touches, event);
    // A drag is not a tap, and a width of 0 would make the division below meaningless.
    if (moved_ || touches.empty() || bounds().width() <= 0) return;
    const double value = (*touches.begin())->locationInView(this).x / bounds().width();
    setValue(value, true);
    // Reports the value read back from the slider, not the raw quotient. A tap at 75 on a track
    // 300 wide asks for 0.25.
    if (auto d = delegate.lock()) d->slider_touchUpInsideAtValue(*this, this->value());
}
