/*
 * Builds the typing panel and turns touches and edits into delegate calls and display changes.
 * createSelf makes it hidden, and the nested views are created from the outside in, because each
 * is placed inside one made before. The panel neither sends nor hides itself: its taps are only
 * reported to the delegate, and do nothing if that is gone. Edits go through textViewDidChange,
 * which derives hint, counter and send button from the text's length alone.
 */
#include "app/discuss/view/reply/MyReplyTextView.h"

#include "platform/foundation/Utf8.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

Color grey(int level) { return Color::rgb255(level, level, level); }
const Color kRed = Color::rgb255(226, 62, 43);

}  // namespace

std::shared_ptr<MyReplyTextView> MyReplyTextView::createSelf(pf::ui::View& parent) {
    auto panel = pf::ui::make<MyReplyTextView>(Rect{{0, 0}, parent.bounds().size});
    panel->setBackgroundColor(Color::rgba(0, 0, 0, 0));
    panel->setHidden(true);
    parent.addSubview(panel);
    // wire and addsubViews use weak_from_this and shared_from_this, so they can run only once make
    // has handed the panel to a shared pointer; the constructor would be too early.
    panel->wire(*panel, &MyReplyTextView::selfClick);
    panel->mySuperView = &parent;
    // keyHeight has to be set before addsubViews, which adds it to the height of the grey
    // background.
    panel->keyHeight = 184;
    panel->addsubViews();
    return panel;
}

void MyReplyTextView::wire(pf::ui::Button& button, void (MyReplyTextView::*action)()) {
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    button.addTarget(
        this,
        [this, weak, action](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) (this->*action)();
        },
        pf::ui::ControlEventTouchUpInside);
}

void MyReplyTextView::addsubViews() { addBgReplyMainView(); }

std::shared_ptr<pf::ui::Button> MyReplyTextView::blockButton(Rect frame, const char* title,
                                                             void (MyReplyTextView::*action)()) {
    auto button = pf::ui::make<pf::ui::Button>(frame, pf::ui::ButtonType::Custom);
    button->setTitle(std::string(title));
    button->titleLabel().setFont(pf::ui::Font::systemFont(15));
    button->setTitleColor(grey(119));
    wire(*button, action);
    bg_replyMainView->addSubview(button);
    return button;
}

void MyReplyTextView::addBgReplyMainView() {
    const auto size = bounds().size;
    const double w = size.width;
    // The background reaches keyHeight below the visible block, so grey still fills the space
    // under it when the block is raised. In a panel 667 high it starts at 522 and is 145 + 184 =
    // 329 tall, ending 184 below the edge.
    bg_replyMainView_bg = pf::ui::make<pf::ui::View>(Rect{0, size.height - kBlockHeight, w, kBlockHeight + keyHeight});
    bg_replyMainView_bg->setBackgroundColor(grey(248));
    addSubview(bg_replyMainView_bg);
    bg_replyMainView = pf::ui::make<pf::ui::View>(Rect{0, 0, w, kBlockHeight});
    bg_replyMainView->setBackgroundColor(grey(248));
    bg_replyMainView_bg->addSubview(bg_replyMainView);
    cancelBtn = blockButton({23, 115, 40, 30}, "取消", &MyReplyTextView::cancelBtnClick);
    sendBtn = blockButton({w - 63, 115, 40, 30}, "发送", &MyReplyTextView::sendBtnClick);
    replyBg = pf::ui::make<pf::ui::View>(Rect{15, 15, w - 30, 100});
    replyBg->setBackgroundColor(Color::whiteColor());
    replyBg->layer().borderWidth = 0.5;
    replyBg->layer().borderColor = grey(190);
    bg_replyMainView->addSubview(replyBg);
    // 8 is left free on both sides of the white box, which is w - 30 wide; the bottom 20 of its
    // 100 height stay for the counter strip.
    replyTextView = pf::ui::make<pf::ui::TextView>(Rect{8, 0, w - 46, 80});
    replyTextView->setFont(pf::ui::Font::systemFont(15));
    replyTextView->textColor = Color::black();
    replyTextView->setClipsToBounds(true);
    replyTextView->setDelegate(std::shared_ptr<pf::ui::TextViewDelegate>(shared_from_this(), this));
    replyBg->addSubview(replyTextView);
    tishiLabel = pf::ui::make<pf::ui::Label>(Rect{8, 5, pf::ui::mainScreenBounds().size.width - 70, 40});
    tishiLabel->setBackgroundColor(Color::clear());
    tishiLabel->numberOfLines = 2;
    tishiLabel->setFont(pf::ui::Font::systemFont(15));
    tishiLabel->textColor = grey(178);
    tishiLabel->setText(std::string(kDefaultHint));
    // Typing starts in the text view under the hint.
    tishiLabel->userInteractionEnabled = false;
    replyBg->addSubview(tishiLabel);
    addSubViewInLabelAllowedView();
}

void MyReplyTextView::addSubViewInLabelAllowedView() {
    const double w = bounds().size.width;
    labelAllowedView = pf::ui::make<pf::ui::View>(Rect{0, 80, w - 30, 20});
    replyBg->addSubview(labelAllowedView);
    labelAllowed = pf::ui::make<pf::ui::Label>(Rect{w - 73, 0, 33, 20});
    labelAllowed->setText(std::to_string(kLimit));
    labelAllowed->textAlignment = pf::ui::TextAlignment::Right;
    labelAllowed->setFont(pf::ui::Font::systemFont(12));
    labelAllowed->textColor = grey(153);
    labelAllowedView->addSubview(labelAllowed);
}

void MyReplyTextView::selfClick() {
    if (auto d = delegate.lock()) d->myReplyTextViewClick(*this);
}

void MyReplyTextView::sendBtnClick() {
    if (auto d = delegate.lock()) d->myReplyTextViewSendBtnClick(*this);
}

void MyReplyTextView::cancelBtnClick() {
    if (auto d = delegate.lock()) d->myReplyTextViewCancelBtnClick(*this);
}

// Length is counted in UTF-16 units, so an emoji outside the basic plane takes two. At 300 units
// the counter shows 0 in grey, at 302 it shows -2 in red. Over the limit the send button stays
// active; the bar controller refuses the text.
void MyReplyTextView::textViewDidChange(pf::ui::TextView* textView) {
    const auto units = static_cast<int>(pf::utf16Length(textView->text()));
    const bool any = units > 0;
    sendBtn->userInteractionEnabled = any;
    labelAllowed->textColor = units > kLimit ? kRed : grey(153);
    sendBtn->setTitleColor(any ? kRed : grey(119));
    tishiLabel->setHidden(any);
    labelAllowed->setText(std::to_string(kLimit - units));
}
