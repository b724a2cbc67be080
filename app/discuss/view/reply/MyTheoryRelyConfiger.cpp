/*
 * Ties the theory bar's two buttons to the delegate and writes its counts. The setters change
 * titles but not widths, so reset has to follow them to lay the buttons out again. Counts are
 * stored even when no theory bar exists, and bar() then gives null.
 */
#include "app/discuss/view/reply/MyTheoryRelyConfiger.h"

#include <cstdio>

#include "app/shell/ColorScheme.h"
#include "platform/ui/Image.h"

void MyTheoryRelyConfiger::addArticleReplyView() {
    auto theory = ArticleReplyView::createSelf(*mSuperView);
    // The cast to a base member pointer holds because onTap calls it on this same object, which is
    // of this class.
    onTap(*theory->replyBtn, static_cast<void (ReplyBarController::*)()>(&MyTheoryRelyConfiger::articleBtnClick));
    onTap(*theory->praiseBtn, static_cast<void (ReplyBarController::*)()>(&MyTheoryRelyConfiger::praiseBtnClick));
    keepBar(theory);
}

void MyTheoryRelyConfiger::articleBtnClick() {
    if (auto d = delegate.lock()) d->articleReplyBtnClick(*this);
}

void MyTheoryRelyConfiger::praiseBtnClick() {
    if (auto d = delegate.lock()) d->articlePraiseBtnClick(*this);
}

std::string MyTheoryRelyConfiger::countTitle(std::int64_t count) {
    if (count < 10000) return "    " + std::to_string(count);
    char text[32];
    std::snprintf(text, sizeof text, "    %.1f万", static_cast<double>(count) / 10000);
    return text;
}

void MyTheoryRelyConfiger::setCommentCount(std::int64_t count) {
    commentCount = count;
    if (auto* theory = bar()) theory->replyBtn->setTitle(countTitle(count));
}

void MyTheoryRelyConfiger::setPraiseCount(std::int64_t count, bool praisedByMe) {
    praiseCount = count;
    isPraiseMyself = praisedByMe;
    auto* theory = bar();
    if (!theory) return;
    theory->praiseBtn->setTitle(countTitle(count));
    theory->praiseIcon->setImage(
        pf::ui::Image::named(praisedByMe ? ArticleReplyView::kPraised : ArticleReplyView::kUnpraised));
    theory->praiseBtn->setTitleColor(praisedByMe ? ColorScheme::sharedInstance().TabWordColor
                                                 : pf::ui::Color::rgb255(199, 199, 199));
}

void MyTheoryRelyConfiger::reset() {
    if (auto* theory = bar()) theory->rejustFrame();
}

void MyTheoryRelyConfiger::beforeOverLimitWarn() {
    replyTextView->resignFirstResponder();
    replyView_replyTextField->resignFirstResponder();
}
