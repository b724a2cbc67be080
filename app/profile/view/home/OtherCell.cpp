/*
 * Builds one fixed-layout row from an icon, two transparent labels and a hairline; the owner fills
 * in the picture and the texts afterwards through the public members.
 */
#include "app/profile/view/home/OtherCell.h"

#include "platform/ui/Font.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> rowLabel(Rect frame, pf::ui::TextAlignment alignment, Color colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(15));
    label->textAlignment = alignment;
    label->textColor = colour;
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

OtherCell::OtherCell(Rect frame) : View(frame) {
    setBackgroundColor(Color::clear());
    const double width = frame.width();
    leftImageView = pf::ui::make<pf::ui::ImageView>(Rect(30, 13, 18, 18));
    centerLabel = rowLabel(Rect(73, 15, 100, 15), pf::ui::TextAlignment::Left, Color::hex(0x000333));
    // Ends 30 points before the right edge, the same margin the icon has on the left: at width 290
    // it spans x 60 to 260.
    rightLabel = rowLabel(Rect(width - 230, 15, 200, 15), pf::ui::TextAlignment::Right, Color::hex(0xB2B2B2));
    line = pf::ui::make<pf::ui::View>(Rect(73, 44, width - 44, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.16));
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{leftImageView, centerLabel, rightLabel, line}) addSubview(view);
}
