/*
 * Shows the change-password screen, sends the request and reports its outcome. The CreateViews
 * signal builds the rows from top to bottom, each placed under the one before. Typing enables or
 * disables the submit button, and command 2 from the navigation bar starts the request after a
 * length check. The answer comes back through the two didReceive methods, where type 3 marks the
 * password change; success leaves the screen after a delay, while a refusal or failure keeps it
 * open.
 */
#include "app/account/view/ChangePwdViewController.h"

#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> stretched(const std::string& name) {
    return ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName(name)));
}

// Both limits are included. Length is counted in UTF-16 units, so a character outside the basic
// plane, such as most emoji, counts as two.
bool lengthFits(const std::string& text) {
    const std::size_t length = pf::utf16Length(text);
    return length >= ChangePwdViewController::kShortest && length <= ChangePwdViewController::kLongest;
}

// Known codes get their own text and win over the server's message. For other codes the message is
// used if it is non-empty text, and the general failure text otherwise.
std::string answerText(const YOAInfo& info, std::int64_t code) {
    switch (code) {
    case 400005: return "密码不能为空";
    case 400042: return "当前密码错误";
    case 400160: return "新旧密码不能一致";
    default: break;
    }
    const std::string message = info.message && info.message->isText() ? *info.message->text() : std::string();
    return message.empty() ? "修改密码失败" : message;
}

}  // namespace

std::shared_ptr<ChangePwdViewController> ChangePwdViewController::create() {
    return pf::fw::makeBoard<ChangePwdViewController>();
}

void ChangePwdViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) setUpViews();
}

std::shared_ptr<pf::ui::ImageView> ChangePwdViewController::addSeparator(Rect frame) {
    auto line = pf::ui::make<pf::ui::ImageView>(frame);
    line->setImage(stretched("separator.png"));
    container_->addSubview(line);
    return line;
}

// Builds one 44-point row and returns its bottom edge, from which the caller places the next
// separator. The three reference parameters receive the new views, so the screen's members are set
// here.
double ChangePwdViewController::addRow(double top, const std::string& caption,
                                       std::shared_ptr<pf::ui::ImageView>& background,
                                       std::shared_ptr<pf::ui::Label>& label, std::shared_ptr<pf::ui::TextField>& field) {
    const double w = container_->bounds().size.width;
    background = pf::ui::make<pf::ui::ImageView>(Rect(0, top, w, 44));
    background->setBackgroundColor(pf::ui::Color::whiteColor());
    container_->addSubview(background);
    label = pf::ui::make<pf::ui::Label>(Rect(15, top, 95, 44));
    label->setText(caption);
    label->setFont(pf::ui::Font::systemFont(15));
    label->textColor = pf::ui::Color::hex(0x000333);
    container_->addSubview(label);
    field = pf::ui::make<pf::ui::TextField>(Rect(label->frame().maxX(), top, w - 145, 44));
    field->setBackgroundColor(pf::ui::Color::clear());
    field->clearButtonMode = pf::ui::TextFieldViewMode::WhileEditing;
    field->clearsOnBeginEditing = true;
    field->setSecureTextEntry(false);
    field->setDelegate(std::dynamic_pointer_cast<pf::ui::TextFieldDelegate>(shared_from_this()));
    // The field belongs to the screen, so a handler holding the screen strongly would form a cycle
    // and keep both alive.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    field->addTarget(field.get(), [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto screen = std::dynamic_pointer_cast<ChangePwdViewController>(weak.lock())) screen->updateSubmitBtnStatus();
    }, pf::ui::ControlEventEditingChanged);
    container_->addSubview(field);
    return field->frame().maxY();
}

void ChangePwdViewController::setUpViews() {
    const bool newBar = pf::ui::systemVersionAtLeast("7.0");
    const double top = newBar ? 64 : 44;
    const double w = pf::ui::mainScreenBounds().size.width, appHeight = pf::ui::mainScreenBounds().size.height - 20;
    setLeftPanPopCtrlEnabled(true);
    navigationView()->setTitle(std::string("修改密码"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    // The 2 must stay equal to the command that defaultMsgCenter turns into a submit.
    navigationView()->setRightBtnTitle(std::string("提交"), std::nullopt, 2);
    if (const auto& submit = navigationView()->m_rightBtn()) {
        submit->titleLabel().setFont(pf::ui::Font::systemFont(16));
        submit->setTitleColor(pf::ui::Color::whiteColor());
        submit->setEnabled(false);
    }
    // Has to exist before addSeparator and addRow run, since both add their views to it and addRow
    // takes its width from it.
    container_ = pf::ui::make<pf::ui::View>(Rect(0, top, w, appHeight - top + (newBar ? 20 : 0)));
    container_->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    view()->addSubview(container_);
    const double height = container_->bounds().size.height;
    // The gap above the first row scales with the height. On a 568-point screen with the 64-point
    // bar the container is 548 - 64 + 20 = 504 high, so the line sits at 30, the first row spans
    // 30.5 to 74.5 and the second 75 to 119.
    separatorView = addSeparator(Rect(0, height * 30 / (newBar ? 504 : 524), w, 0.5));
    const double firstBottom = addRow(separatorView->frame().maxY(), "当前密码", currentPwdBg, currentPwdLabel, currentPwd);
    separatorView2 = addSeparator(Rect(15, firstBottom, w - 15, 0.5));
    const double secondBottom = addRow(separatorView2->frame().maxY(), "新密码", newwPwdBg, newwPwdLabel, newwPwd);
    separatorView3 = addSeparator(Rect(0, secondBottom, w, 0.5));
    // Fits into the strip that addRow leaves free on the right: at width 320 the field ends at 110
    // + 175 = 285, and the button spans 290 to 308.
    hidePwdBtn = pf::ui::make<pf::ui::Button>(Rect(newwPwd->frame().maxX() + 5, newwPwd->frame().origin.y + 12, 18, 18));
    hidePwdBtn->setBackgroundColor(pf::ui::Color::clear());
    hidePwdBtn->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName("reg_showpassword_off")));
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    hidePwdBtn->addTarget(hidePwdBtn.get(), [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto screen = std::dynamic_pointer_cast<ChangePwdViewController>(weak.lock())) screen->showPwdText();
    }, pf::ui::ControlEventTouchUpInside);
    container_->addSubview(hidePwdBtn);
    // Holds the masking that the next press will apply, not the present one. It starts true
    // because addRow creates the fields unmasked.
    isShowPwdText = true;
}

// The first press masks both fields, shows the "on" picture and turns the flag to false; the
// second undoes this. Fields, picture and flag must change together, or the button shows the wrong
// state.
void ChangePwdViewController::showPwdText() {
    currentPwd->setSecureTextEntry(isShowPwdText);
    newwPwd->setSecureTextEntry(isShowPwdText);
    hidePwdBtn->setBackgroundImage(stretched(isShowPwdText ? "reg_showpassword_on" : "reg_showpassword_off"));
    isShowPwdText = !isShowPwdText;
}

// Asks only that both fields hold text. The length is left to submitBtnPress, so a new password of
// the wrong length gets an explanation instead of a dead button.
void ChangePwdViewController::updateSubmitBtnStatus() {
    if (const auto& submit = navigationView()->m_rightBtn())
        submit->setEnabled(!currentPwd->text().empty() && !newwPwd->text().empty());
}

void ChangePwdViewController::defaultMsgCenter(int command) {
    if (command == 2) submitBtnPress();
    else BaseViewController::defaultMsgCenter(command);
}

// Only the new password must keep the length rule: the current one is whatever the account has.
void ChangePwdViewController::submitBtnPress() {
    // Stops before any request is sent. Whether the new password equals the current one is not
    // compared here; answerText has a text for that refusal.
    if (!lengthFits(newwPwd->text())) {
        presentFailureTips("密码长度不正确，请输入6~12个字符，区分大小写");
        return;
    }
    ZAVIRO::changePassword(currentPwd->text(), newwPwd->text(), AppConfig::shareInstance().yoaSolution,
                           std::dynamic_pointer_cast<YOAHttpRequestDelegate>(shared_from_this()));
}

void ChangePwdViewController::didReceiveSuccessWithResponseType_info(int type, const YOAInfo& info) {
    dismissTips();
    if (type != 3) return;
    endEditing();
    // A missing code becomes -1, so it counts as a failure and not as the 0 of success.
    const std::int64_t code = info.code ? info.code->toInt() : -1;
    if (code != 0) {
        presentFailureTips(answerText(info, code));
        return;
    }
    presentSuccessTips("密码修改成功");
    // The strong pointer keeps the screen alive until the delayed block has run. If it has no
    // navigation controller by then, nothing is popped.
    auto keep = shared_from_this();
    pf::dispatchAfter(kLeaveDelay, [keep] {
        if (auto* navigation = keep->navigationController()) navigation->popViewControllerAnimated(true);
    });
}

void ChangePwdViewController::didReceiveFailWithResponseType_error(int type, const YOAError& error) {
    dismissTips();
    // Tested before the codes, so another request type gets the general text whatever its code.
    // The success method, by contrast, ignores other types silently.
    if (type != 3) return failAlert("修改密码失败，请重试");
    if (error.code == 400007 || error.code == 400126) return failAlert("密码错误");
    if (error.code == -1001) return failAlert("您当前的网络不稳定，请稍后再试");
    failAlert("修改密码失败，请重试");
}

void ChangePwdViewController::failAlert(const std::string& message) {
    auto box = pf::ui::make<ZTUIAlertView>(std::string("提示"), message, alertDelegate(), std::string("确定"),
                                           std::vector<std::optional<std::string>>{});
    box->show();
}

// Either field may hold the keyboard, so both are told to give it up.
void ChangePwdViewController::endEditing() {
    currentPwd->resignFirstResponder();
    newwPwd->resignFirstResponder();
}

// The fields are set to clear when editing begins, so the button is worked out again here and not
// only on typed changes.
void ChangePwdViewController::textFieldDidBeginEditing(pf::ui::TextField*) { updateSubmitBtnStatus(); }

// The return key only closes the keyboard; it does not submit.
bool ChangePwdViewController::textFieldShouldReturn(pf::ui::TextField*) {
    endEditing();
    return true;
}

// A touch that reaches the screen itself closes the keyboard and is then passed on to the base
// class.
void ChangePwdViewController::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    endEditing();
    BaseViewController::touchesBegan(touches, event);
}
