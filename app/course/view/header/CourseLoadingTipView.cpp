/*
 * Makes a black cover whose spinner is already turning when the constructor returns, and centres
 * that spinner again on each layout pass.
 */
#include "app/course/view/header/CourseLoadingTipView.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"

CourseLoadingTipView::CourseLoadingTipView(pf::ui::Rect frame) : View(frame) {
    setBackgroundColor(pf::ui::Color::black());
    spinner_ = CMActivityIndicatorView::initWithActivityIndicatorStyle(
        pf::ui::Image::named(CommonData::chgResourceName("video_loading")));
    spinner_->setCenter({frame.size.width / 2, frame.size.height / 2});
    spinner_->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin | pf::ui::FlexibleTopMargin |
                                 pf::ui::FlexibleBottomMargin;
    addSubview(spinner_);
    spinner_->startAnimating();
}

std::shared_ptr<CourseLoadingTipView> CourseLoadingTipView::creatSelf() { return pf::ui::make<CourseLoadingTipView>(); }

void CourseLoadingTipView::layoutSubviews() {
    View::layoutSubviews();
    // Uses bounds, not frame, since the spinner is placed in the cover's own coordinates: a 320 by
    // 180 cover puts it at (160, 90) wherever the cover lies.
    spinner_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}
