/*
 * Fills one conversation row in two stages: the constructor builds the time label, icon and bubble
 * once and fixes their looks, then setCellFrame places and fills them for the row at hand, so one
 * cell can serve many rows.
 */
#include "app/settings/view/MessageCell.h"

#include "app/screen/extension/ImageExtensions.h"
#include "platform/ui/Image.h"

MessageCell::MessageCell() : pf::ui::TableViewCell(pf::ui::TableViewCellStyle::Default, kIdentifier) {
    setBackgroundColor(pf::ui::Color::clear());
    setBackgroundView(nullptr);
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    timeLabel = pf::ui::make<pf::ui::Label>();
    timeLabel->textAlignment = pf::ui::TextAlignment::Center;
    timeLabel->setFont(pf::ui::Font::systemFont(12));
    timeLabel->textColor = pf::ui::Color::hex(0x999999);
    contentView()->addSubview(timeLabel);
    iconView = pf::ui::make<pf::fw::CachingImageView>();
    contentView()->addSubview(iconView);
    textView = pf::ui::make<pf::ui::Button>();
    // Zero lines means no limit, so long text wraps. Font size and insets come from
    // CellFrameModel, whose text frame sets the bubble's size; a different value here could cut
    // the text off.
    textView->titleLabel().numberOfLines = 0;
    textView->titleLabel().lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    textView->titleLabel().setFont(pf::ui::Font::systemFont(CellFrameModel::kFontSize));
    const double inset = CellFrameModel::kBubbleInset;
    textView->setContentEdgeInsets({inset, inset, inset, inset});
    contentView()->addSubview(textView);
}

// Needs a non-null frame with a message, as both are dereferenced unchecked. Each call sets every
// varying property again, so nothing of the previous row survives reuse.
void MessageCell::setCellFrame(const std::shared_ptr<CellFrameModel>& frame) {
    cellFrame_ = frame;
    const auto& message = *frame->message();
    timeLabel->setFrame(frame->timeFrame());
    timeLabel->setText(message.time);
    // A row without its time line keeps the label, empty-framed, for when the cell is reused.
    timeLabel->setHidden(!message.showTime);
    iconView->setFrame(frame->iconFrame());
    textView->setFrame(frame->textFrame());
    // Any type other than Staff gets the learner's look.
    const bool staff = message.type == FeedbackMessageModel::Staff;
    iconView->GET(std::nullopt, true, pf::ui::Image::named(staff ? "feedback_manager_icon" : "feedback_user_icon"));
    textView->setBackgroundImage(ImageResizeImage::resizeImage(staff ? "feedback_manager_talk" : "feedback_user_talk"));
    textView->setTitleColor(staff ? pf::ui::Color::whiteColor() : pf::ui::Color::hex(0x333333));
    textView->setTitle(message.shownText());
}
