#pragma once
// The progress slider of the player, also the page slider of the document footer: the platform's
// slider (0 to 1) with tappable markers at the question points (tagged 100 + their index; entries
// that are no number make none but keep their place), a tap on the track reported apart from
// drags, and a hold flag that keeps the thumb where it was placed last, so a drag cannot carry
// the learner past a question point the owner wants answered first.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Slider.h"

class VMSlider;

class VMSliderDelegate {
public:
    virtual ~VMSliderDelegate() = default;
    virtual void slider_pressKeyPointIndex(VMSlider& slider, std::int64_t index) = 0;
    virtual void slider_touchUpInsideAtValue(VMSlider& slider, double value) = 0;
    // True holds the thumb before the marker at that index.
    virtual bool slider_panAtKeyPointIndex(VMSlider& slider, std::int64_t index) = 0;
};

class VMSlider : public pf::ui::Slider, public pf::ui::GestureRecognizerDelegate {
public:
    static constexpr int kKeyPointTagBase = 100;
    static constexpr double kKeyPointSide = 20;

    explicit VMSlider(pf::ui::Rect frame = {}) : pf::ui::Slider(frame) {}
    // With a delegate (held weakly) and key points; the markers are built at once.
    static std::shared_ptr<VMSlider> initWithFrame_delegate_keyPointArr(pf::ui::Rect frame,
                                                                        std::weak_ptr<VMSliderDelegate> delegate,
                                                                        pf::ValueList keyPointArr);
    std::string className() const override { return "VMSlider"; }

    std::weak_ptr<VMSliderDelegate> delegate;
    const pf::ValueList& keyPointArr() const { return keyPointArr_; }
    const std::vector<std::shared_ptr<pf::ui::Button>>& keyPointBtnArr() const { return keyPointBtnArr_; }
    const std::shared_ptr<pf::ui::Image>& keyPointImage() const { return keyPointImage_; }

    void setKeyPointArr(pf::ValueList keyPointArr, std::shared_ptr<pf::ui::Image> keyPointImage);
    void setKeyPointImage(std::shared_ptr<pf::ui::Image> image);
    void refreshKeyPointLayout();
    void setKeyPointCenterY(double y);

    bool isUpdatethumbRect() const { return isUpdatethumbRect_; }
    void setIsUpdatethumbRect(bool update) { isUpdatethumbRect_ = update; }
    bool isLastThumbRectReturn() const { return isLastThumbRectReturn_; }

    pf::ui::Rect thumbRectForBounds(const pf::ui::Rect& bounds, const pf::ui::Rect& track, double value) const override;
    void layoutSubviews() override;
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMoved(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEnded(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    // A recogniser that asks the slider never takes its touches.
    bool gestureRecognizerShouldReceiveTouch(pf::ui::GestureRecognizer&, const pf::ui::Touch&) override { return false; }

private:
    void createKeyPoint();
    void keyPointPressed(const pf::ui::Control& marker);
    // Marker centres lie at the entry's fraction of the width, at half the height unless moved.
    pf::ui::Point markerCenter(double fraction) const;

    pf::ValueList keyPointArr_;
    std::shared_ptr<pf::ui::Image> keyPointImage_;
    std::vector<std::shared_ptr<pf::ui::Button>> keyPointBtnArr_;
    std::optional<double> keyPointCenterY_;
    bool isUpdatethumbRect_ = true;
    mutable bool isLastThumbRectReturn_ = true;
    mutable pf::ui::Rect lastThumbRect_;
    bool moved_ = false;
};
