/*
 * Joins the bar on the screen with the larger typing panel. Touching the bar's field raises the
 * keyboard, and the willShow handler moves focus to the panel and slides it up; the draft lives in
 * the panel's text view and is copied back to the bar when the keyboard hides. Sending checks the
 * text, blocks the send button and calls the delegate; requestApiSuc or requestApiFail must follow
 * to free the button. The panel has to exist before keyboard notifications arrive, because the
 * handlers use its parts unchecked.
 */
#include "app/discuss/view/reply/ReplyBarController.h"

#include <cmath>

#include "app/account/view/VisitConfig.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"

using pf::ui::Color;

ReplyBarController::~ReplyBarController() { removeKeyObserver(); }

void ReplyBarController::keepBar(std::shared_ptr<ReplyView> bar) {
    replyView = std::move(bar);
    replyView_replyTextField = replyView->replyTextField;
}

void ReplyBarController::addReplyView() { keepBar(ReplyView::createSelf(*mSuperView)); }

void ReplyBarController::onTap(pf::ui::Button& button, void (ReplyBarController::*step)()) {
    std::weak_ptr<ReplyBarController> weak = weak_from_this();
    button.addTarget(
        this,
        [weak, step](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto self = weak.lock()) ((*self).*step)();
        },
        pf::ui::ControlEventTouchUpInside);
}

void ReplyBarController::addBgReplyView() {
    myReplyTextView = MyReplyTextView::createSelf(*mSuperView);
    myReplyTextView->delegate = std::shared_ptr<MyReplyTextViewDelegate>(shared_from_this(), this);
    assignBgReplyMainView();
}

// These are second pointers to the panel's own views, so they have to be taken again whenever a
// new panel is made.
void ReplyBarController::assignBgReplyMainView() {
    replyTextView = myReplyTextView->replyTextView;
    bg_replyMainView_bg = myReplyTextView->bg_replyMainView_bg;
    sendBtn = myReplyTextView->sendBtn;
    labelAllowed = myReplyTextView->labelAllowed;
    tishiLabel = myReplyTextView->tishiLabel;
}

void ReplyBarController::addKeyObserver() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<ReplyBarController> weak = weak_from_this();
    centre.addObserver(this, pf::ui::Keyboard::willShowNotification, nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->handleKeyboardWillShow(n);
    }, weak);
    centre.addObserver(this, pf::ui::Keyboard::didShowNotification, nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->handleKeyboardDidShow(n);
    }, weak);
    centre.addObserver(this, pf::ui::Keyboard::willHideNotification, nullptr, [weak](const pf::Notification&) {
        if (auto self = weak.lock()) self->handleKeyboardWillHidden();
    }, weak);
}

// Listening lasts only while the screen is showing, so a keyboard raised on a screen above does
// not open this panel.
void ReplyBarController::followScreen(pf::fw::ScreenSignal signal) {
    if (signal == pf::fw::ScreenSignal::WillAppear) addKeyObserver();
    if (signal == pf::fw::ScreenSignal::WillDisappear) removeKeyObserver();
}

void ReplyBarController::removeKeyObserver() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    for (const char* name : {pf::ui::Keyboard::willShowNotification, pf::ui::Keyboard::didShowNotification,
                             pf::ui::Keyboard::willHideNotification})
        centre.removeObserver(this, name);
}

bool ReplyBarController::barFieldFocused() const {
    return replyView_replyTextField && replyView_replyTextField->isFirstResponder();
}

void ReplyBarController::handleKeyboardWillShow(const pf::Notification& notification) {
    auto* delegate = barDelegate();
    if (barFieldFocused() && VisitConfig::sharedInstance().isVisit()) {
        replyView_replyTextField->resignFirstResponder();
        VisitConfig::sharedInstance().showAlertView(delegate ? delegate->visitorPromptDelegate() : nullptr);
        return;
    }
    if (barFieldFocused()) {
        setTishiLabelText(MyReplyTextView::kDefaultHint);
        // An unsent draft is still in the panel, and the hint would lie over it.
        tishiLabel->setHidden(!replyTextView->text().empty());
        openFor(notification);
        // Called before the focus moves: once the panel's text view has it, a further willShow
        // goes to the branch below, which empties the text if isChooseUserName answers true.
        if (delegate) delegate->initSelectIndexPath();
        replyTextView->becomeFirstResponder();
        return;
    }
    // A keyboard raised for another input (an editor over the screen) opens nothing here.
    if (!replyTextView->isFirstResponder() || !delegate || !delegate->isChooseUserName()) return;
    // An answer to a chosen user starts empty; a draft left from before is dropped.
    replyTextView->setText(std::string());
    setTishiLabelText(std::string(kAnswerHint) + " " + delegate->getItemUserName());
    tishiLabel->setHidden(false);
    openFor(notification);
}

void ReplyBarController::openFor(const pf::Notification& notification) {
    mSuperView->bringSubviewToFront(myReplyTextView.get());
    startAnimationWithReplyView(pf::ui::Keyboard::endFrame(notification).size);
}

// A height below 1, such as 0 or 0.6, counts as no height reported and gives the fallback.
double ReplyBarController::keyboardHeight(pf::ui::Size keyboard) {
    return std::trunc(keyboard.height) == 0 ? kFallbackKeyboard : keyboard.height;
}

void ReplyBarController::moveBlockBottom(double bottom) {
    pf::ui::Rect frame = bg_replyMainView_bg->frame();
    frame.origin.y = bottom - frame.size.height;
    bg_replyMainView_bg->setFrame(frame);
}

// Repeats only the move, not the dimming, as the final height can differ from the one willShow
// gave.
void ReplyBarController::handleKeyboardDidShow(const pf::Notification& notification) {
    const double h = keyboardHeight(pf::ui::Keyboard::endFrame(notification).size);
    // keyHeight is added back because the background reaches that far below the block. With a view
    // 667 high and a keyboard of 258, bottom is 667 - (258 - 184) = 593; the 329 tall background
    // starts at 264 and its 145 block ends at 409, right on the keyboard's top.
    const double bottom = mSuperView->bounds().size.height - (h - myReplyTextView->keyHeight);
    std::weak_ptr<ReplyBarController> weak = weak_from_this();
    pf::ui::animate(kDuration, 0, pf::ui::CurveLinear, [weak, bottom] {
        if (auto self = weak.lock()) self->moveBlockBottom(bottom);
    });
}

void ReplyBarController::handleKeyboardWillHidden() { stopkeyboradConfig(); }

// The default hint needs two lines, 40 high; other hints get one line of 20.
void ReplyBarController::setTishiLabelText(const std::string& text) {
    pf::ui::Rect frame = tishiLabel->frame();
    frame.size.height = text == MyReplyTextView::kDefaultHint ? 40 : 20;
    tishiLabel->setFrame(frame);
    tishiLabel->setText(text);
}

void ReplyBarController::startAnimationWithReplyView(pf::ui::Size keyboard) {
    myReplyTextView->setHidden(false);
    const double h = keyboardHeight(keyboard);
    const double bottom = mSuperView->bounds().size.height - (h - myReplyTextView->keyHeight);
    std::weak_ptr<ReplyBarController> weak = weak_from_this();
    pf::ui::animate(kDuration, [weak, bottom] {
        auto self = weak.lock();
        if (!self) return;
        self->myReplyTextView->setBackgroundColor(Color::rgba(0, 0, 0, 0.4));
        self->moveBlockBottom(bottom);
    });
}

void ReplyBarController::stopAnimationWithReplyView() {
    // This is the place the block was built in: 667 + 184 - 329 gives y 522.
    const double bottom = mSuperView->bounds().size.height + myReplyTextView->keyHeight;
    std::weak_ptr<ReplyBarController> weak = weak_from_this();
    pf::ui::animate(kDuration, [weak, bottom] {
        auto self = weak.lock();
        if (!self) return;
        self->myReplyTextView->setBackgroundColor(Color::rgba(0, 0, 0, 0));
        self->myReplyTextView->setHidden(true);
        self->moveBlockBottom(bottom);
    });
}

// The panel keeps the draft and the bar shows a copy after four blanks. Since the copy is made
// from the panel's text, a second run, as when giving up focus brings willHide again, gives the
// same result.
void ReplyBarController::stopkeyboradConfig() {
    const std::string& text = replyTextView->text();
    replyView_replyTextField->setText("    " + text);
    if (text.empty()) {
        replyView_replyTextField->setText(std::string());
        replyView_replyTextField->placeholder = ReplyView::kPlaceholder;
    }
    stopAnimationWithReplyView();
    replyView_replyTextField->resignFirstResponder();
    replyTextView->resignFirstResponder();
}

// Focus goes straight to the panel's text view, so willShow takes the branch for a chosen user.
void ReplyBarController::selectIndexPath() { replyTextView->becomeFirstResponder(); }

std::string ReplyBarController::getSendContent() const { return replyTextView->text(); }

void ReplyBarController::myReplyTextViewSendBtnClick(MyReplyTextView&) {
    const std::string text = getSendContent();
    // The send button takes touches before the first edit: an empty text is never sent.
    if (text.empty()) return;
    if (pf::utf16Length(text) > static_cast<std::size_t>(kLimit)) {
        beforeOverLimitWarn();
        wordOverThousandWarn();
        return;
    }
    if (!InputValidatorFactory::validatorForType(0)->validateInput(text)) return;
    // Blocked before the delegate runs, so a second tap cannot send the same text twice while the
    // request is under way.
    sendBtn->userInteractionEnabled = false;
    if (auto* delegate = barDelegate()) delegate->myRelyConfiger_sendBtnClick(*this);
}

void ReplyBarController::wordOverThousandWarn() {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("回答文字数量超过限制"), std::string("回答不能超过300个字"),
                                             std::shared_ptr<pf::ui::AlertViewDelegate>(shared_from_this(), this),
                                             std::string("确 定"), std::vector<std::optional<std::string>>{});
    alert->show();
}

// Focus is given up before the texts are cleared: the keyboard's hiding copies the draft to the
// bar, and clearing afterwards removes a copy made on the way.
void ReplyBarController::requestApiSuc() {
    replyTextView->resignFirstResponder();
    replyTextView->setText(std::string());
    replyView_replyTextField->setText(std::string());
    labelAllowed->setText(std::to_string(kLimit));
    sendBtn->userInteractionEnabled = true;
    stopAnimationWithReplyView();
    tishiLabel->setHidden(false);
}

// The text is left in the panel so the user can send it again without typing.
void ReplyBarController::requestApiFail() {
    replyTextView->resignFirstResponder();
    sendBtn->userInteractionEnabled = true;
    stopAnimationWithReplyView();
}
