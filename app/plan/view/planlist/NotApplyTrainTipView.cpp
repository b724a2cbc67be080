/*
 * Centres a rich-text label on a light grey ground; the label is made at construction, its
 * delegate joined on reaching a superview.
 */
#include "app/plan/view/planlist/NotApplyTrainTipView.h"

#include "platform/foundation/Format.h"

NotApplyTrainTipView::NotApplyTrainTipView(pf::ui::Rect frame) : View(frame) { initUI(); }

void NotApplyTrainTipView::didMoveToSuperview() {
    View::didMoveToSuperview();
    labelTip->delegate = std::static_pointer_cast<NotApplyTrainTipView>(shared_from_this());
}

void NotApplyTrainTipView::initUI() {
    setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    const auto size = bounds().size;
    // The top is worked out from the height at construction: 400 gives (400 - 80) / 2 = 160.
    // Nothing here works it out again after a resize.
    labelTip = pf::ui::make<pf::ui::RichTextLabel>(pf::ui::Rect(0, (size.height - 80) / 2, size.width, 80));
    labelTip->setBackgroundColor(pf::ui::Color::clear());
    labelTip->setTextAlignment(pf::ui::TextAlignment::Center);
    labelTip->setFont(pf::ui::Font::systemFont(18));
    labelTip->setTextColor(pf::ui::Color::hex(0x999999));
    // The first argument fills the link's target, the second its visible words.
    labelTip->setText(pf::format("还没有正在学习的培训\n请 <a href=http://%@><font color=#0000FF>%@</font></a> 跳转我的培训界面~",
                                 "点击这里", "点击这里"));
    addSubview(labelTip);
}
