/*
 * Builds a form with a comment field, a live character count and an optional contact, and sends it
 * through the shared feedback client. Screen signals drive it: the views are made once, and the
 * keyboard is watched from appearing until disappearing. Each edit refreshes realContent, the
 * trimmed comment, which decides whether the submit button is enabled and is checked again on
 * submitting. The client reports back through postFinishedWithError, which either leaves the form
 * filled for another try or clears it and leaves the screen.
 */
#include "app/settings/view/SuggestionFeedback.h"

#include <algorithm>

#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/config/AppConfig.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

// Height of the comment field while no keyboard is shown; layOut derives the contact row's place
// from it, 205 + 35 = 240.
constexpr double kCommentHeight = 205;
const pf::ui::Color kRed = pf::ui::Color::hex(0xD62626);
const pf::ui::Color kBlue = pf::ui::Color::hex(0x007AFF);

std::shared_ptr<pf::ui::Label> placeholder(const std::string& text, Rect frame, const pf::ui::Color& colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text);
    label->setFont(pf::ui::Font::named("Helvetica", 17));
    label->textColor = colour;
    label->setBackgroundColor(pf::ui::Color::clear());
    // The hint lies over a text view, so it must let touches through or tapping on it would not
    // start editing.
    label->userInteractionEnabled = false;
    return label;
}

}  // namespace

bool SuggestionFeedback::isAcceptedContact(const std::string& contact) {
    if (std::all_of(contact.begin(), contact.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    static const pf::Regex email("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    return email.matchesWhole(contact);
}

pf::Value SuggestionFeedback::postedDictionary(const std::string& content, const std::string& contact) {
    pf::Value posted = pf::Value::object({{"content", content}});
    if (!contact.empty()) posted.set("contact", pf::Value::object({{"plain", contact}}));
    return posted;
}

void SuggestionFeedback::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: createViews(); break;
    // Observing only between these two signals keeps keyboards raised on other screens from moving
    // this form.
    case ScreenSignal::WillAppear: observeKeyboard(true); break;
    case ScreenSignal::DidDisappear: observeKeyboard(false); break;
    default: break;
    }
}

void SuggestionFeedback::createViews() {
    appkey = AppConfig::shareInstance().umengKey.value_or("");
    // Without a key the client gets neither key nor delegate from here, yet the form is still
    // built after the alert.
    if (appkey.empty()) showAlert(std::nullopt, kNoKeyMessage);
    else pf::outside::FeedbackClient::shared().setAppkey(appkey, std::dynamic_pointer_cast<pf::outside::FeedbackDelegate>(shared_from_this()));
    navigationView()->setTitle(std::string("意见反馈"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::string("提交"), std::nullopt, 2);
    // The comment starts empty, so submitting stays off until textViewDidChange finds an accepted
    // length.
    setSubmitEnabled(false);
    setLeftPanPopCtrlEnabled(true);
    // The form's own ground, light grey as the other forms', so the white comment and contact
    // fields stand out of it rather than out of the window's black.
    view()->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    const double top = navigationBarHeight();
    const auto screen = pf::ui::mainScreenBounds().size;
    // The container reaches the bottom of the screen, so layOut can subtract the keyboard's height
    // directly from the container's height.
    container = pf::ui::make<pf::ui::View>(Rect(0, top, screen.width, screen.height - top));
    container->setBackgroundColor(pf::ui::Color::clear());
    view()->addSubview(container);
    const double width = container->frame().size.width;
    auto delegate = std::dynamic_pointer_cast<pf::ui::TextViewDelegate>(shared_from_this());

    textViewComment = pf::ui::make<pf::ui::TextView>(Rect(10, 15, width - 20, kCommentHeight));
    textViewComment->setFont(pf::ui::Font::systemFont(17));
    textViewComment->textColor = pf::ui::Color::black();
    textViewComment->setDelegate(delegate);
    container->addSubview(textViewComment);
    lableTishi = placeholder("请输入反馈，我们将为您不断改进", Rect(15, 25, width - 30, 20), pf::ui::Color::hex(0x999999));
    container->addSubview(lableTishi);
    // The count is right-aligned and ends just before "/200" begins, so the two labels read as
    // one. At width 320 it spans 240 to 268 and its neighbour starts at 270. The zero tops are
    // provisional; layOut sets them.
    labelCount = pf::ui::make<pf::ui::Label>(Rect(width - 80, 0, 28, 16));
    labelCount->setText(std::string("0"));
    labelCount->setFont(pf::ui::Font::systemFont(16));
    labelCount->textAlignment = pf::ui::TextAlignment::Right;
    labelCount->textColor = kRed;
    container->addSubview(labelCount);
    labelAllowed = pf::ui::make<pf::ui::Label>(Rect(width - 50, 0, 33, 15));
    labelAllowed->setText(std::string("/200"));
    labelAllowed->setFont(pf::ui::Font::systemFont(16));
    labelAllowed->textAlignment = pf::ui::TextAlignment::Right;
    labelAllowed->textColor = pf::ui::Color::gray().withAlpha(0.6);
    container->addSubview(labelAllowed);

    connectWayView = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 44));
    auto rule = pf::ui::make<pf::ui::View>(Rect(0, 0, width, 0.6));
    rule->setBackgroundColor(pf::ui::Color::lightGray());
    connectWayView->addSubview(rule);
    connectWayTextView = pf::ui::make<pf::ui::TextView>(Rect(10, 6, width - 20, 32));
    connectWayTextView->layer().cornerRadius = 8;
    connectWayTextView->setFont(pf::ui::Font::systemFont(17));
    connectWayTextView->setText(connectEmail);
    connectWayTextView->setDelegate(delegate);
    connectWayView->addSubview(connectWayTextView);
    lableTishi1 = placeholder("您的电话/邮箱", Rect(15, 12, width - 30, 20), pf::ui::Color::hex(0xB2B2B2));
    // A contact put into connectEmail before the views are created fills the field, so its hint
    // must start hidden.
    lableTishi1->setHidden(!connectEmail.empty());
    connectWayView->addSubview(lableTishi1);
    container->addSubview(connectWayView);
    layOut(0);
    textViewComment->becomeFirstResponder();
}

// Places the contact row, the comment's height and the counter together, since each depends on the
// one before. With a container 500 high, a keyboard of 216 and a row of 44, the row goes to 240,
// the comment (top 15) becomes 240 - 22 - 15 = 203 high and the counter sits at 220. Zero means no
// keyboard and restores the fixed layout.
void SuggestionFeedback::layOut(double keyboardHeight) {
    const double height = container->frame().size.height;
    Rect contact = connectWayView->frame();
    Rect comment = textViewComment->frame();
    if (keyboardHeight > 0) {
        contact.origin.y = height - keyboardHeight - contact.size.height;
        // A short container with a tall keyboard could give a negative height, hence the floor of
        // zero.
        comment.size.height = std::max(0.0, contact.origin.y - 22 - comment.origin.y);
    } else {
        comment.size.height = kCommentHeight;
        contact.origin.y = comment.size.height + 35;
    }
    textViewComment->setFrame(comment);
    connectWayView->setFrame(contact);
    const double counterTop = comment.size.height + (keyboardHeight > 0 ? 17 : 13);
    labelCount->setFrame(Rect(labelCount->frame().origin.x, counterTop, 28, 16));
    labelAllowed->setFrame(Rect(labelAllowed->frame().origin.x, counterTop, 33, 15));
}

void SuggestionFeedback::observeKeyboard(bool observe) {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing first serves both cases: it ends the watching, and it keeps a repeated appearance
    // from registering the callbacks twice.
    center.removeObserver(this, pf::ui::Keyboard::didShowNotification);
    center.removeObserver(this, pf::ui::Keyboard::didHideNotification);
    if (!observe) return;
    // The callbacks capture a plain this, so a weak reference to the screen is handed over with
    // them; being weak, it does not prolong the screen's life.
    std::weak_ptr<const void> alive = responderRef().lock();
    center.addObserver(this, pf::ui::Keyboard::didShowNotification, nullptr, [this](const pf::Notification& note) {
        layOut(pf::ui::Keyboard::rectFrom(note.userInfo.get(pf::ui::Keyboard::frameEndKey)).size.height);
    }, alive);
    center.addObserver(this, pf::ui::Keyboard::didHideNotification, nullptr, [this](const pf::Notification&) { layOut(0); }, alive);
}

void SuggestionFeedback::setSubmitEnabled(bool enabled) {
    const auto& button = navigationView()->m_rightBtn();
    button->setEnabled(enabled);
    const auto colour = pf::ui::Color::whiteColor().withAlpha(enabled ? 1 : 0.3);
    button->setTitleColor(colour);
    // The disabled state needs its own colour set too, as the faded title is meant to be seen
    // exactly then.
    button->setTitleColor(colour, pf::ui::ControlStateDisabled);
}

// Both text views report here, so the argument is ignored and both hints are refreshed. Hints
// follow the raw text while the count follows the trimmed one: a comment of spaces hides its hint
// but still counts 0 and cannot be submitted.
void SuggestionFeedback::textViewDidChange(pf::ui::TextView*) {
    lableTishi->setHidden(!textViewComment->text().empty());
    lableTishi1->setHidden(!connectWayTextView->text().empty());
    realContent = pf::trim(textViewComment->text());
    // Counted in UTF-16 units, so an emoji outside the basic plane takes two: 199 letters and one
    // such emoji make 201 and disable submitting.
    const std::size_t length = pf::utf16Length(realContent);
    labelCount->setText(std::to_string(length));
    const bool fits = length >= 1 && length <= kMaxLength;
    setSubmitEnabled(fits);
    labelCount->textColor = fits ? kBlue : kRed;
}

void SuggestionFeedback::showAlert(const std::optional<std::string>& title, const std::string& message) {
    auto alert = pf::ui::make<ZTUIAlertView>(title, message, alertDelegate(), std::string("OK"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

// Checks run in order: network, comment, contact. The first that fails ends the attempt with the
// entered text untouched.
void SuggestionFeedback::submit() {
    if (!PubFunction::isConnectNetWork()) {
        showAlert(std::string("提示"), "无网络连接，请联网时提交!");
        return;
    }
    // Returns without an alert; realContent is the trimmed text from the last edit, so blanks
    // alone stop here.
    if (realContent.empty()) return;
    const std::string contact = connectWayTextView->text();
    if (!isAcceptedContact(contact)) {
        showAlert(std::string("提示"), "邮箱格式错误");
        return;
    }
    pf::outside::FeedbackClient::shared().post(postedDictionary(textViewComment->text(), contact));
    // The tip stays up until postFinishedWithError dismisses it.
    presentLoadingTips("正在提交……");
}

// The tip goes first, whatever the outcome. On an error both fields keep their text so the learner
// can submit again.
void SuggestionFeedback::postFinishedWithError(const std::optional<pf::outside::OutsideError>& error) {
    dismissTips();
    if (error) {
        showAlert(std::nullopt, "发送失败!请联网后提交！");
        return;
    }
    textViewComment->resignFirstResponder();
    connectWayTextView->resignFirstResponder();
    textViewComment->setText(std::string());
    connectWayTextView->setText(std::string());
    showAlert(std::nullopt, "感谢您的反馈!");
    pf::NotificationCenter::defaultCenter().post("backToMoreCtrl");
    // There is nothing to pop when the screen is not inside a navigation controller.
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The numbers are those given to the navigation buttons in createViews: 2 on the right submits and
// ends here, 1 on the left lowers the comment's keyboard and then goes on to the base class.
void SuggestionFeedback::defaultMsgCenter(int command) {
    if (command == 2) {
        submit();
        return;
    }
    if (command == 1) textViewComment->resignFirstResponder();
    BaseViewController::defaultMsgCenter(command);
}
