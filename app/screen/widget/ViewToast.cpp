/*
 * Shows a translucent banner 64 points below the target's top edge, fades it in, holds it, fades
 * it out and removes it. A null target shows nothing.
 */
#include "app/screen/widget/ViewToast.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"

namespace ViewToast {

void makeTopSystemToast(pf::ui::View* target, const std::optional<std::string>& message) {
    if (!target) return;
    const double width = target->bounds().width();
    auto banner = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 64, width, 40));
    banner->setBackgroundColor(pf::ui::Color::black().withAlpha(0.6));
    banner->layer().shadowColor = pf::ui::Color::black();
    banner->autoresizingMask = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin | pf::ui::FlexibleTopMargin |
                               pf::ui::FlexibleBottomMargin;
    // The label keeps 10 points free on each side, so a width of 320 leaves 300; below 20 it is
    // held at 0 instead of going negative.
    auto label = pf::ui::make<pf::ui::Label>(pf::ui::Rect(10, 10, std::max(0.0, width - 20), 20));
    // Without a message the banner still appears, with an empty label.
    if (message) {
        label->numberOfLines = 0;
        label->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
        label->setFont(pf::ui::Font::systemFont(16));
        label->textColor = pf::ui::Color::whiteColor();
        label->setBackgroundColor(pf::ui::Color::clear());
        label->textAlignment = pf::ui::TextAlignment::Center;
        label->setText(*message);
    }
    banner->addSubview(label);
    banner->setAlpha(0);
    target->addSubview(banner);
    pf::ui::View* view = banner.get();
    // The fade-out starts from the fade-in's completion, with the hold as its delay. Each
    // completion owns the banner, which keeps the plain pointers in the animation blocks valid
    // until it is removed.
    pf::ui::animate(kFadeInDuration, 0, pf::ui::CurveEaseOut, [view] { view->setAlpha(1); }, [banner](bool) {
        pf::ui::View* shown = banner.get();
        pf::ui::animate(kFadeOutDuration, kHoldDuration, pf::ui::CurveEaseIn, [shown] { shown->setAlpha(0); },
                        [banner](bool) { banner->removeFromSuperview(); }, shown);
    }, view);
}

}  // namespace ViewToast
