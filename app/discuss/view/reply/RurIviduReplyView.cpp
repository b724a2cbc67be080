/*
 * Shortens the inherited field and puts a count button beside it: on a screen 375 wide the field
 * ends at 265 and the button spans 275 to 360.
 */
#include "app/discuss/view/reply/RurIviduReplyView.h"

#include "platform/ui/MainScreen.h"

void RurIviduReplyView::addsubViews() {
    ReplyView::addsubViews();
    pf::ui::Rect field = replyTextField->frame();
    field.size.width = pf::ui::mainScreenBounds().size.width - 125;
    replyTextField->setFrame(field);
    replyTextField->font = pf::ui::Font::systemFont(14);
    addReplyBtn();
}

void RurIviduReplyView::addReplyBtn() {
    replyBtn = roundButton({replyTextField->frame().maxX() + 10, 7, 85, 31});
    replyBtn->setTitle(std::string("0评论"));
    addSubview(replyBtn);
}
