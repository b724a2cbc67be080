/*
 * Styles a catalogue row and fills it with a sub-chapter. loadFromLayout takes the row from the
 * layout it shares with the resource row, awakeFromNib sets the fonts, colours and positions that
 * do not depend on the record, and fillData writes the number and title of one record. Each outlet
 * is checked before use, so a missing piece is skipped.
 */
#include "app/course/view/catalog/CourseMainHeaderCell.h"

#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Color;
using pf::ui::Font;

std::shared_ptr<CourseMainHeaderCell> CourseMainHeaderCell::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load("CourseMainCell");
    // Null when the layout yields nothing or its last object is of another type.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CourseMainHeaderCell>(objects.back());
}

void CourseMainHeaderCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    const pf::ui::Rect bounds = this->bounds();
    if (auto* title = labChapter.get()) {
        title->setFrame({title->frame().origin.x, 0, 250, bounds.size.height});
        title->setFont(Font::systemFont(15));
        title->textColor = Color::hex(0x777777);
        title->numberOfLines = 0;
        title->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    }
    if (auto* piece = imageViewVertical.get()) {
        auto image = pf::ui::Image::named(CommonData::chgResourceName("training_progress_vertical"));
        piece->setImage(image ? image->stretchable(0, 2) : nullptr);
    }
    if (auto* badge = imageViewChapter.get()) {
        badge->setImage(pf::ui::Image::named(CommonData::chgResourceName("course_main_chapter")));
        // The order matters: the badge takes its image's size, is centred on the timeline, and
        // only then lends its centre to the number.
        badge->sizeToFit();
        if (auto* piece = imageViewVertical.get()) badge->setCenter({piece->center().x, bounds.size.height / 2});
        if (auto* number = labChapterNum.get()) number->setCenter(badge->center());
    }
    if (auto* number = labChapterNum.get()) number->textColor = Color::whiteColor();
    if (auto* line = viewSeparateLine.get()) {
        line->setBackgroundColor(Color::hex(0xCCCCCC));
        line->setFrame({0, bounds.size.height - 0.5, bounds.size.width, 0.5});
    }
}

void CourseMainHeaderCell::fillData(const Rows& rows, const pf::ui::IndexPath& path, int index) {
    // A path outside the rows leaves the cell as it was. path.row picks the record, while index is
    // only the number shown.
    if (rows.empty() || path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size()) return;
    if (auto* number = labChapterNum.get()) {
        number->setText(pf::format("%d", index));
        number->setFont(Font::named("TrebuchetMS-Bold", 15));
        number->textColor = Color::whiteColor();
    }
    if (auto* title = labChapter.get()) title->setText(rows[static_cast<std::size_t>(path.row)]->Title.value_or(""));
}
