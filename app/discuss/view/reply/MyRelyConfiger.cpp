/*
 * Connects the party bar's count button to the delegate and keeps its title in step with the
 * count; with the plain bar, setCommentCount only stores the number.
 */
#include "app/discuss/view/reply/MyRelyConfiger.h"

void MyRelyConfiger::addRurIviduReplyView() {
    auto bar = RurIviduReplyView::createSelf(*mSuperView);
    onTap(*bar->replyBtn, static_cast<void (ReplyBarController::*)()>(&MyRelyConfiger::rurIviduBtnClick));
    keepBar(bar);
}

void MyRelyConfiger::rurIviduBtnClick() {
    if (auto d = delegate.lock()) d->RurIviduReplyBtnClick(*this);
}

void MyRelyConfiger::setCommentCount(std::int64_t count) {
    commentCount = count;
    if (auto bar = std::dynamic_pointer_cast<RurIviduReplyView>(replyView))
        bar->replyBtn->setTitle(std::to_string(count) + "评论");
}
