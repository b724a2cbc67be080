/*
 * Builds the bar at the bottom of the screen and passes its input on to a delegate. load() has the
 * registered builder make the footer, and awakeFromNib fills it with the slider, the two labels
 * and the switch button. A changed slider value and a tap on the track meet in progressDidChange,
 * while the button goes its own way through switchPressed. The footer keeps neither page nor time
 * itself: whoever owns it sets the labels and the slider.
 */
#include "app/reader/view/DocumentFooterView.h"

#include <cmath>

#include "app/shell/CommonData.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

namespace {

std::shared_ptr<pf::ui::Image> footerImage(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

std::shared_ptr<pf::ui::Image> track(const char* name) {
    auto picture = footerImage(name);
    // A missing picture gives null here, where calling stretchable on it would go through a null
    // pointer.
    return picture ? picture->stretchable(2, 0) : nullptr;
}

void buildFooterLayout(pf::ui::LayoutLoad& load) {
    const auto screen = pf::ui::mainScreenBounds();
    auto footer = load.make<DocumentFooterView>(
        pf::ui::Rect(0, screen.height() - DocumentFooterView::kHeight, screen.width(), DocumentFooterView::kHeight));
    footer->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleTopMargin;
    load.addTopLevel(footer);
}

PF_REGISTER_LAYOUT(DocumentFooterView::kLayout, buildFooterLayout);

}  // namespace

std::shared_ptr<DocumentFooterView> DocumentFooterView::load() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    // Null when the layout yields nothing or its first object is of another type, so callers have
    // to check.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<DocumentFooterView>(objects.front());
}

// Also adds the label to the footer; the returned pointer is only for the field.
std::shared_ptr<pf::ui::Label> DocumentFooterView::whiteLabel(pf::ui::Rect frame, const char* text) {
    auto label = std::make_shared<pf::ui::Label>(frame);
    label->setText(text);
    label->textColor = pf::ui::Color::white(1);
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::systemFont(12));
    addSubview(label);
    return label;
}

void DocumentFooterView::awakeFromNib() {
    const pf::ui::Size size = bounds().size;
    setBackgroundColor(pf::ui::Color::hex(0x111111, 0.8));
    std::weak_ptr<View> weak = weak_from_this();
    // The footer must already be owned by a shared pointer here, because the slider is given one
    // to it as its delegate.
    auto self = std::static_pointer_cast<DocumentFooterView>(weak.lock());

    // On a 320-wide bar the slider is 260 wide and runs from 10 to 270, just where the switch
    // button begins.
    progressSlider = VMSlider::initWithFrame_delegate_keyPointArr(
        pf::ui::Rect(10, 5, std::floor(size.width - 60), 20), std::static_pointer_cast<VMSliderDelegate>(self), {});
    progressSlider->setValue(0);
    progressSlider->continuous = false;
    progressSlider->autoresizingMask = pf::ui::FlexibleWidth;
    progressSlider->minimumTrackImage = track("video_min.png");
    progressSlider->maximumTrackImage = track("video_max.png");
    progressSlider->setThumbImage(footerImage("video_thumb.png"));
    progressSlider->setThumbImage(footerImage("video_thumb2.png"), pf::ui::ControlStateHighlighted);
    progressSlider->setKeyPointImage(footerImage("video_study.png"));
    progressSlider->setKeyPointCenterY(10.5);
    progressSlider->accessibilityLabel = "页码滑块";
    // The footer owns the slider, so a strong capture would make a cycle and keep both alive.
    progressSlider->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto footer = std::static_pointer_cast<DocumentFooterView>(weak.lock())) footer->progressDidChange();
    }, pf::ui::ControlEventValueChanged);
    addSubview(progressSlider);

    labelPage = whiteLabel({12, 10, 120, 30}, "0页 / 0页");
    labelPage->autoresizingMask = pf::ui::FlexibleRightMargin | pf::ui::FlexibleTopMargin;
    // Measured from the slider, which must exist by now: 260 - 142 gives 118, so the text ends at
    // 260, a little inside the slider's right end.
    labelStudyTime = whiteLabel({142, 10, progressSlider->frame().width() - 142, 30}, "00:00 / 00:00");
    labelStudyTime->textAlignment = pf::ui::TextAlignment::Right;
    labelStudyTime->autoresizingMask = pf::ui::FlexibleWidth;

    btnSwitch = std::make_shared<pf::ui::Button>(pf::ui::Rect(size.width - 50, 0, 50, size.height));
    btnSwitch->setImage(footerImage("video_switch2"));
    // The selected state chooses the picture, but a press does not change it here; the delegate
    // receives the button and can do so.
    btnSwitch->setImage(footerImage("video_switch"), pf::ui::ControlStateSelected);
    btnSwitch->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleTopMargin;
    btnSwitch->accessibilityLabel = "全屏";
    btnSwitch->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto footer = std::static_pointer_cast<DocumentFooterView>(weak.lock())) footer->switchPressed();
    }, pf::ui::ControlEventTouchUpInside);
    addSubview(btnSwitch);
}

void DocumentFooterView::progressDidChange() {
    auto d = delegate.lock();
    // Nothing is reported while the slider's flag is off or once the delegate is gone.
    if (d && progressSlider->isUpdatethumbRect()) d->footerView_sliderDidChange(*this, *progressSlider);
}

// The value is ignored because the delegate gets the slider itself, as it does after a drag.
void DocumentFooterView::slider_touchUpInsideAtValue(VMSlider&, double) { progressDidChange(); }

void DocumentFooterView::switchPressed() {
    if (auto d = delegate.lock()) d->footerView_switchBtnPress(*this, *btnSwitch);
}
