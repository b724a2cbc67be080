/*
 * Lays out a selectable row with an icon, a title and a thin line beneath, sized from the screen's
 * width when the cell is made. The owner sets title and calls reset to show it, and switches the
 * icon through choose and disChoose.
 */
#include "app/plan/view/ProjectTableViewCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

ProjectTableViewCell::ProjectTableViewCell()
    : TableViewCell(pf::ui::TableViewCellStyle::Default, kReuseIdentifier) {
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    const double S = pf::ui::mainScreenBounds().size.width;
    leftImageView = pf::ui::make<pf::ui::ImageView>(Rect(15, 10, 30, 30));
    leftImageView->setImage(pf::ui::Image::named("setting_learn_normal.png"));
    contentView()->addSubview(leftImageView);
    // On a 375-point screen the label is 317 wide and ends at the right edge.
    centerLabel = pf::ui::make<pf::ui::Label>(Rect(58, 0, S - 58, 50));
    centerLabel->setFont(pf::ui::Font::systemFont(17));
    centerLabel->textColor = pf::ui::Color::hex(0x333333);
    centerLabel->setBackgroundColor(pf::ui::Color::clear());
    contentView()->addSubview(centerLabel);
    line = pf::ui::make<pf::ui::View>(Rect(15, 50, S, 0.5));
    line->setBackgroundColor(pf::ui::Color::hex(0xDBDBDB));
    contentView()->addSubview(line);
}

// A missing title clears the label, so no earlier text remains.
void ProjectTableViewCell::reset() { centerLabel->setText(title.value_or("")); }

// Changes flag and icon together, so they can't disagree.
void ProjectTableViewCell::choose() {
    chosen_ = true;
    leftImageView->setImage(pf::ui::Image::named("setting_learn_select.png"));
}

void ProjectTableViewCell::disChoose() {
    chosen_ = false;
    leftImageView->setImage(pf::ui::Image::named("setting_learn_normal.png"));
}
