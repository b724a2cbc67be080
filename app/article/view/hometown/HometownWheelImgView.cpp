/*
 * Builds a picture carousel whose corner label reads "current/total" and is refreshed on every
 * scroll event. The factory stores the entries and the settings, setupViews lets the base lay out
 * first and then derives the total and adds the label, and showPage finds that label again by its
 * tag. The total therefore has to be set before the first showPage call.
 */
#include "app/article/view/hometown/HometownWheelImgView.h"

#include "platform/foundation/Format.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RichTextLabel.h"

using pf::ui::Rect;

std::shared_ptr<HometownWheelImgView> HometownWheelImgView::initWithFrame_delegate_focusImageItems(
    const Rect& frame, std::weak_ptr<QLWheelImageViewDelegate> delegate, Items items) {
    auto view = pf::ui::make<HometownWheelImgView>(frame);
    // Three pictures A, B, C become C, A, B, C. That is why setupViews takes one off the size:
    // four entries give a total of 3.
    if (!items.empty()) items.insert(items.begin(), items.back());
    view->focusItemArray = std::move(items);
    view->isAutoWheel = false;
    if (!view->defaultImageName) view->defaultImageName = "hometown_cover";
    view->delegate = std::move(delegate);
    return view;
}

void HometownWheelImgView::setupViews() {
    QLWheelImageView::setupViews();
    // The base may have cut a long list: the counter counts the pictures shown.
    pages = focusItemArray.empty() ? 0 : focusItemArray.size() - 1;
    if (pageControl) pageControl->setHidden(true);
    const auto size = bounds().size;
    auto corner = pf::ui::make<pf::ui::View>(Rect{size.width - 46, size.height - 20, 46, 20});
    corner->setBackgroundColor(pf::ui::Color::rgba(0, 0, 0, 0.5));
    auto label = pf::ui::make<pf::ui::RichTextLabel>(Rect{0, 0, 46, 20});
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setTextAlignment(pf::ui::TextAlignment::Center);
    label->tag = kPageLabelTag;
    corner->addSubview(label);
    addSubview(corner);
    showPage(1);
}

void HometownWheelImgView::scrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    QLWheelImageView::scrollViewDidScroll(scrollView);
    // The page control is hidden but still supplies the position, counted from 0, so index 1 shows
    // as 2.
    showPage(pageControl ? pageControl->currentPage() + 1 : 1);
}

void HometownWheelImgView::showPage(int page) {
    auto label = std::dynamic_pointer_cast<pf::ui::RichTextLabel>(viewWithTag(kPageLabelTag));
    // Until setupViews has added the label, no view carries the tag and the call does nothing.
    if (!label) return;
    label->setText(pf::format("<font size=14 color='#ffffff'>%d</font><font size=10 color='#ffffff'>/%d</font>", page,
                              static_cast<int>(pages)));
}
