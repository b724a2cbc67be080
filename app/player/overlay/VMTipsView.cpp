/*
 * Builds a centred square holding an icon and a label, and fades the whole view on request. The
 * subviews exist only after initWithFrame(), since the constructor alone leaves them null.
 */
#include "app/player/overlay/VMTipsView.h"

#include "app/player/view/FadeOut.h"

using pf::ui::Color;
using pf::ui::Rect;

VMTipsView::VMTipsView(Rect frame) : View(frame) {}

std::shared_ptr<VMTipsView> VMTipsView::initWithFrame(Rect frame) {
    auto tip = std::make_shared<VMTipsView>(frame);
    tip->build();
    return tip;
}

void VMTipsView::build() {
    bubbleView = pf::ui::make<pf::ui::View>(Rect(0, 0, 100, 100));
    // Centred from the bounds at build time; nothing here moves the square later.
    bubbleView->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    bubbleView->setBackgroundColor(Color::hex(0x111111, 0.8));
    addSubview(bubbleView);
    tipImageView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, 48, 48));
    // In the square's own coordinates the icon spans 11 to 59 vertically, leaving 6 points above
    // the label.
    tipImageView->setCenter({50, 35});
    bubbleView->addSubview(tipImageView);
    tipLbael = pf::ui::make<pf::ui::Label>(Rect(0, 65, 100, 30));
    tipLbael->textColor = Color::whiteColor();
    tipLbael->textAlignment = pf::ui::TextAlignment::Center;
    tipLbael->setFont(pf::ui::Font::systemFont(20));
    tipLbael->setBackgroundColor(Color::clear());
    bubbleView->addSubview(tipLbael);
}

void VMTipsView::dismissTips() { player::fadeOut(*this, true); }
