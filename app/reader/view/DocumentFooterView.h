#pragma once
// The bar under a document: the page slider, the page label, the study-time label and the button
// that asks for full screen. The slider's value changes and its track taps reach the delegate
// while the slider's hold flag lets the thumb move. Built from the layout "DocumentFooterView".
#include <memory>

#include "app/player/VMSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class DocumentFooterView;

class DocumentFooterViewDelegate {
public:
    virtual ~DocumentFooterViewDelegate() = default;
    virtual void footerView_switchBtnPress(DocumentFooterView& footer, pf::ui::Button& button) = 0;
    virtual void footerView_sliderDidChange(DocumentFooterView& footer, VMSlider& slider) = 0;
};

class DocumentFooterView : public pf::ui::View, public VMSliderDelegate {
public:
    static constexpr const char* kLayout = "DocumentFooterView";
    static constexpr double kHeight = 40;

    using pf::ui::View::View;
    static std::shared_ptr<DocumentFooterView> load();
    std::string className() const override { return "DocumentFooterView"; }

    std::shared_ptr<VMSlider> progressSlider;
    std::shared_ptr<pf::ui::Label> labelPage, labelStudyTime;
    std::shared_ptr<pf::ui::Button> btnSwitch;
    std::weak_ptr<DocumentFooterViewDelegate> delegate;

    void awakeFromNib() override;

    void slider_pressKeyPointIndex(VMSlider&, std::int64_t) override {}
    void slider_touchUpInsideAtValue(VMSlider& slider, double value) override;
    bool slider_panAtKeyPointIndex(VMSlider&, std::int64_t) override { return false; }

private:
    void progressDidChange();
    void switchPressed();
    std::shared_ptr<pf::ui::Label> whiteLabel(pf::ui::Rect frame, const char* text);
};
