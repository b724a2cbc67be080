/*
 * Shows one tab title, with shortening, measuring and styling split into static helpers. The tab
 * bar measures titles with the same label style and fitting, so its item widths match what the
 * cells draw.
 */
#include "app/article/view/theory/SegmentCollectionViewCell.h"

#include "platform/foundation/Utf8.h"
#include "platform/ui/MainScreen.h"

SegmentCollectionViewCell::SegmentCollectionViewCell(const pf::ui::Rect& frame) : CollectionViewCell(frame) {
    mLabel = makeTitleLabel();
    contentView()->addSubview(mLabel);
}

std::shared_ptr<pf::ui::Label> SegmentCollectionViewCell::makeTitleLabel() {
    auto label = pf::ui::make<pf::ui::Label>(
        pf::ui::Rect(0, 0, pf::ui::systemVersionAtLeast("9.0") ? 125 : 130, kLabelHeight));
    label->setFont(pf::ui::Font::systemFont(14));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    label->setBackgroundColor(pf::ui::Color::clear());
    return label;
}

void SegmentCollectionViewCell::fitWidth(pf::ui::Label& label) {
    pf::ui::Rect frame = label.frame();
    frame.size.width = label.sizeThatFits({0, kLabelHeight}).width;
    label.setFrame(frame);
}

std::string SegmentCollectionViewCell::shownTitle(const std::string& title, bool moreThanThree) {
    // Length is counted in UTF-16 units: 8 units pass unchanged, while 9 become the first 8 plus
    // the ellipsis.
    if (moreThanThree || pf::utf16Length(title) <= kShortTitle) return title;
    return pf::utf16Cut(title, kShortTitle) + "…";
}

void SegmentCollectionViewCell::reset() {
    // The order matters: the text decides the width, and fitWidth keeps the label's left edge, so
    // centring must come last. The cell needs its final size before this call.
    mLabel->setText(shownTitle(labelTitle.value_or(""), isMoreThanThree));
    fitWidth(*mLabel);
    mLabel->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    mLabel->textColor = isSelect ? pf::ui::Color::rgb255(243, 48, 65) : pf::ui::Color::black();
}
