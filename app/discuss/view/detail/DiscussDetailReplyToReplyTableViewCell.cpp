/*
 * Extends the reply row with a line naming the user who is answered. initSet lets the base build
 * its views, then fits the new line under the picture and moves the text below it; reset leaves
 * the layout to the base and fills in the name.
 */
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"

#include "app/screen/extension/ViewCopying.h"

using pf::ui::Rect;

std::shared_ptr<DiscussDetailReplyToReplyTableViewCell> DiscussDetailReplyToReplyTableViewCell::create() {
    auto cell = pf::ui::make<DiscussDetailReplyToReplyTableViewCell>();
    cell->initSet();
    return cell;
}

void DiscussDetailReplyToReplyTableViewCell::initSet() {
    DiscussDetailReplyTableViewCell::initSet();
    replyLabel = pf::ui::make<pf::ui::Label>(Rect{15, logoImage->frame().maxY() + 10, 40, 11});
    replyLabel->setFont(pf::ui::Font::systemFont(11));
    replyLabel->textColor = pf::ui::Color::hex(0x999999);
    replyLabel->textAlignment = pf::ui::TextAlignment::Left;
    replyLabel->setBackgroundColor(pf::ui::Color::clear());
    replyLabel->setText(std::string("回复："));
    contentView()->addSubview(replyLabel);
    // The copy brings the prefix's look along; its text and frame are then replaced.
    replyName = ViewCopying::copyOf(replyLabel.get());
    replyName->setText(std::string());
    const Rect prefix = replyLabel->frame();
    replyName->setFrame({prefix.maxX() - 5, prefix.origin.y, 200, prefix.size.height});
    contentView()->addSubview(replyName);
    const double w = contentLabel->frame().size.width;
    // The picture ends at 30, the prefix runs from 40 to 51, and the text starts at 61. The base
    // reset changes this label's height but not its top, so the shift lasts.
    contentLabel->setFrame({15, prefix.maxY() + 10, w, 0});
    userLabel->setFrame({41, 8, 200, 0});
}

void DiscussDetailReplyToReplyTableViewCell::reset() {
    DiscussDetailReplyTableViewCell::reset();
    std::string name;
    // A reply without ToUser gives an empty name and does not fall back to commentItem, matching
    // the base's choice of record.
    if (item && item->ToUser)
        name = item->ToUser->UserName.value_or("");
    else if (!item && commentItem)
        name = commentItem->ToUserName.value_or("");
    replyName->setText(name);
}
