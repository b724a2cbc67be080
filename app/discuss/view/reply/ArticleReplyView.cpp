/*
 * Lays out the field and its two count buttons in two passes. addsubViews places them left to
 * right at fixed sizes, each from the one before, with empty titles. Once the titles are set,
 * rejustFrame sizes the buttons to their text and places them from the right.
 */
#include "app/discuss/view/reply/ArticleReplyView.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

namespace {

// The icon of a count button, centred on its height at the left.
std::shared_ptr<pf::ui::ImageView> icon(const char* name) {
    auto view = pf::ui::make<pf::ui::ImageView>(Rect{10, 9.5, 14, 12});
    view->setImage(pf::ui::Image::named(name));
    return view;
}

}  // namespace

void ArticleReplyView::addsubViews() {
    ReplyView::addsubViews();
    Rect field = replyTextField->frame();
    field.size.width = 124;
    replyTextField->setFrame(field);
    replyTextField->font = pf::ui::Font::systemFont(14);
    addPraiseBtn();
    addReplyBtn();
}

void ArticleReplyView::addPraiseBtn() {
    praiseBtn = roundButton({replyTextField->frame().maxX() + 10, 7, 73, 31});
    praiseBtn->setTitle(std::string());
    addSubview(praiseBtn);
    praiseIcon = icon(kUnpraised);
    praiseBtn->addSubview(praiseIcon);
}

void ArticleReplyView::addReplyBtn() {
    replyBtn = roundButton({praiseBtn->frame().maxX() + 10, 7, 73, 31});
    replyBtn->setTitle(std::string());
    replyIcon = icon(kReplyIcon);
    replyBtn->addSubview(replyIcon);
    addSubview(replyBtn);
}

// The text is measured with a width limit of 1e7, so it stays on one line; 14 is the icon's width
// and 12 is padding.
double ArticleReplyView::buttonWidth(pf::ui::Button& button) {
    const auto size = pf::ui::TextMetrics::sizeOf(button.currentTitle(), button.titleLabel().font(), {1e7, 31});
    return size.width + 12 + 14;
}

// The comment button goes first because the praise button's x is taken from it. At width 375 with
// buttons of 60 and 70, they start at 300 and 220 and the field is 195 wide.
void ArticleReplyView::rejustFrame() {
    const double width = bounds().size.width;
    const double reply = buttonWidth(*replyBtn);
    replyBtn->setFrame({width - reply - 15, 7, reply, 31});
    const double praise = buttonWidth(*praiseBtn);
    praiseBtn->setFrame({replyBtn->frame().origin.x - praise - 10, 7, praise, 31});
    Rect field = replyTextField->frame();
    field.size.width = width - 50 - praise - reply;
    replyTextField->setFrame(field);
}
