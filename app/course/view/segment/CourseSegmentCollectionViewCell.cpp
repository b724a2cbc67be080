/*
 * Draws one tab title: the constructor makes the label once, and reset brings its text, colour and
 * horizontal place in line with the fields.
 */
#include "app/course/view/segment/CourseSegmentCollectionViewCell.h"

#include "platform/ui/MainScreen.h"

CourseSegmentCollectionViewCell::CourseSegmentCollectionViewCell(const pf::ui::Rect& frame) : CollectionViewCell(frame) {
    mLabel = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, 0, pf::ui::systemVersionAtLeast("9.0") ? 125 : 130, 42));
    mLabel->setFont(pf::ui::Font::systemFont(14));
    mLabel->textAlignment = pf::ui::TextAlignment::Center;
    mLabel->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    mLabel->setBackgroundColor(pf::ui::Color::clear());
    contentView()->addSubview(mLabel);
}

void CourseSegmentCollectionViewCell::reset() {
    mLabel->setText(labelTitle.value_or(""));
    // The label is 125 or 130 wide whatever the tab's width, so it is centred again on the current
    // bounds.
    mLabel->setCenter({bounds().size.width / 2, mLabel->center().y});
    mLabel->textColor = isSelect ? pf::ui::Color::hex(0xF33041) : pf::ui::Color::black();
}
