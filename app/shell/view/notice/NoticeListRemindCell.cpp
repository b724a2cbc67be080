/*
 * Builds one notice row and sizes it to its text. The constructor makes the subviews once, with
 * provisional frames. fill then sets the texts and places all that lies below the title from the
 * measured title height, so a reused row has to be filled again for its new content. fill leaves
 * the unread mark untouched.
 */
#include "app/shell/view/notice/NoticeListRemindCell.h"

#include "app/qa/util/QARelativeTime.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

NoticeListRemindCell::NoticeListRemindCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const auto size = frame().size;
    auto mark = pf::ui::Image::named(CommonData::chgResourceName("setting_message_unread"));
    // A missing image gives the mark a size of zero.
    tishiImage = pf::ui::make<pf::ui::ImageView>(Rect(9, 20, mark ? mark->size().width : 0, mark ? mark->size().height : 0));
    tishiImage->setImage(mark);
    contentView()->addSubview(tishiImage);
    labContent = pf::ui::make<pf::ui::Label>(Rect(30, 15, size.width - 45, size.height - 41));
    labContent->setFont(pf::ui::Font::systemFont(15));
    labContent->textColor = pf::ui::Color::hex(0x333333);
    labContent->setBackgroundColor(pf::ui::Color::clear());
    labContent->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    labContent->numberOfLines = 0;
    contentView()->addSubview(labContent);
    labTime = pf::ui::make<pf::ui::Label>(Rect(30, labContent->frame().size.height + 27, size.width - 30, 12));
    labTime->setFont(pf::ui::Font::systemFont(11));
    labTime->textColor = pf::ui::Color::hex(0xB2B2B2);
    labTime->setBackgroundColor(pf::ui::Color::clear());
    contentView()->addSubview(labTime);
    mySeparatorView = pf::ui::make<pf::ui::ImageView>(
        Rect(30, size.height - 0.5, pf::ui::mainScreenBounds().size.width - 15, 0.5));
    mySeparatorView->setImage(pf::ui::Image::named(CommonData::chgResourceName("separator.png")));
    mySeparatorView->contentMode = pf::ui::ContentMode::ScaleToFill;
    addSubview(mySeparatorView);
}

void NoticeListRemindCell::fill(const std::optional<std::string>& title, const std::optional<std::string>& createTime,
                                double titleWidth, pf::Date now) {
    labContent->setText(title.value_or(""));
    // The text has to be set first, since the measuring reads it back from the label. The height
    // limit of 1e9 leaves only titleWidth to break the lines.
    const auto measured = pf::ui::TextMetrics::sizeOf(labContent->text(), labContent->font(), {titleWidth, 1e9});
    labContent->setFrame(Rect(30, 15, measured.width, measured.height));
    const double width = frame().size.width;
    labTime->setFrame(Rect(30, measured.height + 27, width - 30, 12));
    labTime->setText(relativeTime(createTime, now));
    Rect row = frame();
    // For a title measured 36 high the time starts at 63 and ends at 75, so the row becomes 85
    // high and the hairline moves to 84.5.
    row.size.height = labTime->frame().maxY() + 10;
    setFrame(row);
    Rect line = mySeparatorView->frame();
    line.origin.y = row.size.height - 0.5;
    mySeparatorView->setFrame(line);
}

std::string NoticeListRemindCell::relativeTime(const std::optional<std::string>& createTime, pf::Date now) {
    return qa::relativeTime(createTime, now);
}
