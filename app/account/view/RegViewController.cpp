/*
 * Runs the first step of a registration, from a form for one of four account kinds to the submit
 * or the SMS step. Pressing 注册 checks both fields locally, has the account checked by request,
 * then asks for a picture code in a dialog. A mobile number goes on through a token and an SMS
 * request to the next screen; the other kinds submit at once and end on the success screen. The
 * models answer through one handler, onApiRoutine, which passes each answer to the method for its
 * step. regType and regTypeString hold the chosen kind and must change together.
 */
#include "app/account/view/RegViewController.h"

#include "app/account/ZAVIRO.h"
#include "app/account/model/RegModels.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/MobileAuthCodeViewController.h"
#include "app/account/view/RegSuccessViewController.h"
#include "app/account/view/VerifyCodePanel.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ControllerExtensions.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/input/InputValidatorAccount.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "app/settings/SettingProtocolView.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

// What the form shows for one kind of account; applyKind copies a row into the views.
struct Kind {
    const char* picture;
    const char* caption;
    const char* placeholder;
    pf::ui::KeyboardType keyboard;
};
// The row number is the regType, so the order is fixed: 0 is the mobile number, which
// submitWithCode treats differently, and 1 is the e-mail address.
constexpr Kind kKinds[] = {
    {"reg_mobile", "手机", "请输入手机号码", pf::ui::KeyboardType::PhonePad},
    {"reg_email", "邮箱", "请输入邮箱", pf::ui::KeyboardType::EmailAddress},
    {"reg_username", "用户名", "请输入用户名", pf::ui::KeyboardType::Default},
    {"reg_idcard", "身份证", "请输入身份证", pf::ui::KeyboardType::Default},
};

const pf::ui::Color kCaptionGrey = pf::ui::Color::hex(0xB2B2B2);
const pf::ui::Color kDisabledGrey = pf::ui::Color::hex(0xC7C7C7);
const pf::ui::Color kOrange = pf::ui::Color::rgb255(255, 127, 0);

std::shared_ptr<pf::ui::Image> mapped(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

double barHeight() { return pf::ui::systemVersionAtLeast("7.0") ? 64 : 44; }

// Places the views that stay for the life of the screen; loadUI styles them and adds the rest. The
// outlets are filled only when the owner is a RegViewController.
void buildRegLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    root->setBackgroundColor(pf::ui::Color::whiteColor());
    const double w = root->bounds().size.width;
    auto top = load.make<pf::ui::ImageView>(Rect(0, 64, w, 110));
    top->contentMode = pf::ui::ContentMode::Center;
    root->addSubview(top);
    auto container = load.make<pf::ui::View>(Rect(15, 190, w - 15, 90));
    auto account = load.make<pf::ui::TextField>(Rect(60, 0, w - 90, 44));
    // The password field is 25 points narrower than the account field to leave room for the eye
    // button: at width 320 it ends at 265 and the button starts at 270.
    auto password = load.make<pf::ui::TextField>(Rect(60, 45, w - 115, 44));
    password->setSecureTextEntry(true);
    auto eye = load.make<pf::ui::Button>(Rect(w - 50, 57, 20, 20));
    for (const auto& field : {account, password}) {
        field->autocapitalizationType = pf::ui::TextAutocapitalizationType::None;
        field->clearButtonMode = pf::ui::TextFieldViewMode::WhileEditing;
        container->addSubview(field);
    }
    container->addSubview(eye);
    root->addSubview(container);
    auto reg = load.make<pf::ui::Button>(Rect(15, 300, w - 30, 44));
    reg->layer().cornerRadius = 4;
    root->addSubview(reg);
    if (auto* owner = load.owner<RegViewController>()) {
        owner->topBgImageView = top;
        owner->containerView = container;
        owner->accountTextField = account;
        owner->passwordTextField = password;
        owner->showPasswordBtn = eye;
        owner->regBtn = reg;
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(RegViewController::kLayout, buildRegLayout);

// The button is its own target, which lets loadUI clear old actions with removeTarget(button). The
// action holds the screen weakly, so a button owned by the screen does not keep it alive, and a
// tap after the screen has gone does nothing.
template <class Action>
void onTap(pf::ui::Button& button, const std::weak_ptr<pf::ui::ViewController>& weak, Action action) {
    button.addTarget(&button, [weak, action](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto screen = std::dynamic_pointer_cast<RegViewController>(weak.lock())) action(*screen);
    }, pf::ui::ControlEventTouchUpInside);
}

std::shared_ptr<pf::ui::Label> makeLabel(Rect frame, const std::string& text, double size, const pf::ui::Color& color) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text);
    label->setFont(pf::ui::Font::systemFont(size));
    label->textColor = color;
    return label;
}

// Matches exactly one space, the text a press of the space bar delivers. Longer text that contains
// spaces is not caught here.
bool isOneSpaceName(const std::string& text) { return text == " "; }

}  // namespace

std::shared_ptr<RegViewController> RegViewController::create() {
    auto screen = pf::fw::makeBoard<RegViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

// The handler captures a bare this, so it must not be called once the screen is destroyed.
RegViewController::RegViewController() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

RegViewController::~RegViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<RegViewController> RegViewController::self() {
    return std::dynamic_pointer_cast<RegViewController>(shared_from_this());
}

void RegViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews:
        // -1 marks the form as resting; a positive value is the picture's y saved by shiftForm.
        topImgeY = -1;
        navigationView()->setTitle(std::string("注册"), std::nullopt);
        navigationView()->setBackgroundViewStyle(1);
        loadUI();
        break;
    case ScreenSignal::LoadData: {
        // The keyboard callback uses a bare this; the weak reference is passed along as the sign
        // of whether the screen is still alive.
        std::weak_ptr<const void> alive = weak_from_this();
        pf::NotificationCenter::defaultCenter().addObserver(this, pf::ui::Keyboard::willHideNotification, nullptr,
                                                            [this](const pf::Notification&) { unshiftForm(); }, alive);
        createModels();
        break;
    }
    // Each appearance ticks the agreement again, even if the person had unticked it before
    // leaving. The button is updated once more after the flag is set, because its state depends on
    // it.
    case ScreenSignal::WillAppear:
        updateRegBtnStatu();
        isReadProtocolBool = true;
        if (isReadProtocol) isReadProtocol->setHidden(false);
        updateRegBtnStatu();
        break;
    case ScreenSignal::FreeData:
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        cancelRequests();
        break;
    default: break;
    }
}

// All the models get the same observer, so their answers arrive at one place and onApiRoutine has
// to tell them apart with isOwnRoutine.
void RegViewController::createModels() {
    auto observer = responderRef().lock();
    checkAccountModel = pf::fw::Model::modelWithObserver<RegCheckAccountModel>(observer);
    getAuthModel = pf::fw::Model::modelWithObserver<RegGetAuthModel>(observer);
    otherSubmitModel = pf::fw::Model::modelWithObserver<RegOtherSubmitModel>(observer);
    mobileSubmitModel = pf::fw::Model::modelWithObserver<RegMobileSubmitModel>(observer);
    mobileTokenModel = pf::fw::Model::modelWithObserver<RegMobileTokenModel>(observer);
    sentAuthCodeModel = pf::fw::Model::modelWithObserver<RegSendAuthCodeModel>(observer);
}

// Runs on CreateViews and again whenever another kind is chosen, so it must be repeatable: views
// made by the last run are removed and old targets cleared before new ones are added. Anything new
// added here needs the same care, or it piles up with each change of kind.
void RegViewController::loadUI() {
    const double w = view()->bounds().size.width;
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    if (cancelBtn) cancelBtn->removeFromSuperview();
    cancelBtn = pf::ui::make<pf::ui::Button>(Rect(15, 0, 35, 20));
    cancelBtn->setTitle(std::string("取消"));
    cancelBtn->setTitleColor(pf::ui::Color::whiteColor());
    cancelBtn->titleLabel().setFont(pf::ui::Font::systemFont(17));
    cancelBtn->setBackgroundColor(pf::ui::Color::clear());
    cancelBtn->setCenter({cancelBtn->center().x, pf::ui::systemVersionAtLeast("7.0") ? 42.0 : 32.0});
    onTap(*cancelBtn, weak, [](RegViewController& s) { s.popFromDown(); });
    view()->addSubview(cancelBtn);

    // Set before buildAgreementRow, which reads the flag to decide whether the tick is shown.
    isReadProtocolBool = true;
    // Without the layout's outlets there is no form to fill; only the cancel button is left then.
    if (!containerView) return;
    Rect topFrame = topBgImageView->frame();
    topFrame.origin.y = barHeight();
    topBgImageView->setFrame(topFrame);
    containerView->setBackgroundColor(pf::ui::Color::clear());
    // madeViews_ lists just the views made in code. The layout's own views are kept and styled
    // again.
    for (const auto& made : madeViews_) made->removeFromSuperview();
    madeViews_.clear();
    auto separator = ImageZTImage::stretchAtCenter(mapped("separator.png"));
    // The two rows are 44 points high and start at 0 and 45, so a line at 44 and one at 89 close
    // each row.
    for (double y : {44.0, 89.0}) {
        auto line = pf::ui::make<pf::ui::ImageView>(Rect(0, y, w - 15, 0.5));
        line->setImage(separator);
        containerView->addSubview(line);
        madeViews_.push_back(line);
    }
    buildCaptions();

    auto me = self();
    for (auto* field : {accountTextField.get(), passwordTextField.get()}) {
        field->setDelegate(std::weak_ptr<pf::ui::TextFieldDelegate>(me));
        // The fields outlive a rebuild, so the earlier action is removed first; otherwise each
        // change of kind would add one more call per keystroke.
        field->removeTarget(field, pf::ui::ControlEventEditingChanged);
        field->addTarget(field, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto screen = std::dynamic_pointer_cast<RegViewController>(weak.lock())) screen->updateRegBtnStatu();
        }, pf::ui::ControlEventEditingChanged);
    }
    accountTextField->returnKeyType = pf::ui::ReturnKeyType::Next;
    passwordTextField->placeholder = "密码(长度6-12个字符)";
    passwordTextField->returnKeyType = pf::ui::ReturnKeyType::Go;
    isPasswordSecurity = true;
    passwordTextField->setSecureTextEntry(true);

    showPasswordBtn->setTitle(std::string(""));
    showPasswordBtn->setTitleColor(ColorScheme::sharedInstance().TabWordColor);
    showPasswordBtn->setBackgroundImage(ImageZTImage::stretchAtCenter(mapped("reg_showpassword_off")));
    showPasswordBtn->setBackgroundImage(ImageZTImage::stretchAtCenter(mapped("reg_showpassword_on")),
                                        pf::ui::ControlStateHighlighted);
    // Left in place, the old action would run along with the new one after a change of kind: two
    // toggles per tap, which cancel out and leave the password as it was.
    showPasswordBtn->removeTarget(showPasswordBtn.get());
    onTap(*showPasswordBtn, weak, [](RegViewController& s) { s.setPasswordSecurity(!s.isPasswordSecurity); });

    regBtn->setTitle(std::string("注册"));
    regBtn->titleLabel().setFont(pf::ui::Font::systemFont(17));
    regBtn->setTitleColor(pf::ui::Color::whiteColor());
    regBtn->setBackgroundColor(kDisabledGrey);
    regBtn->removeTarget(regBtn.get());
    onTap(*regBtn, weak, [](RegViewController& s) { s.regBtnPress(); });

    buildAgreementRow();
    // What was typed for one kind is dropped on a change to another. applyKind needs the caption
    // label from buildCaptions, and the last update then finds empty fields and leaves the button
    // grey and disabled.
    accountTextField->setText("");
    passwordTextField->setText("");
    applyKind();
    updateRegBtnStatu();
}

void RegViewController::buildCaptions() {
    accountTextLabel = makeLabel(Rect(-5, 14, 55, 18), "手机", 18, kCaptionGrey);
    accountTextLabel->textAlignment = pf::ui::TextAlignment::Right;
    // Follows the password field's own position: with the field at y 45 in the layout, the caption
    // sits at 57.
    passwordTextLabel = makeLabel(Rect(15, passwordTextField->frame().origin.y + 12, 60, 18), "密码", 18, kCaptionGrey);
    for (const auto& caption : {accountTextLabel, passwordTextLabel}) {
        containerView->addSubview(caption);
        madeViews_.push_back(caption);
    }
}

// The row is placed from the bottom of regBtn as it stands now. With the button at its layout
// place, ending at 344, the box starts at 356 and the texts at 359. moveFormBy does not move these
// views.
void RegViewController::buildAgreementRow() {
    const double w = view()->bounds().size.width, below = regBtn->frame().maxY();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    isReadProtocolSelectBox = pf::ui::make<pf::ui::ImageView>(Rect(65, below + 12, 18, 18));
    isReadProtocolSelectBox->setImage(pf::ui::Image::named("register_protocol_selectbox"));
    isReadProtocol = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, 13, 11));
    isReadProtocol->setImage(pf::ui::Image::named("register_protocol_select"));
    isReadProtocol->setCenter(isReadProtocolSelectBox->center());
    isReadProtocol->setHidden(!isReadProtocolBool);
    // The images only draw the box and the tick; this clear button with the same frame takes the
    // tap.
    isReadProtocolBtn = pf::ui::make<pf::ui::Button>(isReadProtocolSelectBox->frame());
    isReadProtocolBtn->setBackgroundColor(pf::ui::Color::clear());
    onTap(*isReadProtocolBtn, weak, [](RegViewController& s) { s.toggleProtocol(); });

    agreementLab = makeLabel(Rect(0, below + 15, 190, 14), "我已阅读并接受", 14, pf::ui::Color::white(0.5));
    agreementLab->setCenter({w / 2 + 25, agreementLab->center().y});
    userProtocol = pf::ui::make<pf::ui::Button>(Rect(0, below + 15, 180, 14));
    userProtocol->setTitle(std::string("《用户协议》"));
    userProtocol->setTitleColor(pf::ui::Color::red());
    userProtocol->titleLabel().setFont(pf::ui::Font::systemFont(14));
    userProtocol->setCenter({w / 2 + 65, userProtocol->center().y});
    onTap(*userProtocol, weak, [](RegViewController& s) { s.showUserProtocolView(); });

    otherRegBtn = pf::ui::make<pf::ui::Button>(Rect(0, 0, 180, 44));
    otherRegBtn->setTitle(std::string("使用其他方式注册>>"));
    otherRegBtn->setTitleColor(pf::ui::Color::white(0.5));
    otherRegBtn->titleLabel().setFont(pf::ui::Font::systemFont(14));
    otherRegBtn->setCenter({w / 2, agreementLab->frame().maxY() + 50});
    onTap(*otherRegBtn, weak, [](RegViewController& s) { s.otherRegBtnPress(); });

    // The order is also the stacking order. The tick must come after its box, the clear button
    // after both, and userProtocol after agreementLab, whose frame it overlaps, so that the link
    // is on top for taps.
    for (const std::shared_ptr<pf::ui::View>& made :
         std::initializer_list<std::shared_ptr<pf::ui::View>>{isReadProtocolSelectBox, isReadProtocol, isReadProtocolBtn,
                                                             agreementLab, userProtocol, otherRegBtn}) {
        view()->addSubview(made);
        madeViews_.push_back(made);
    }
}

void RegViewController::applyKind() {
    // Guards the table index; an unknown kind leaves the picture, caption and keyboard as they
    // were.
    if (regType < 0 || regType > 3) return;
    const Kind& kind = kKinds[regType];
    topBgImageView->setImage(mapped(kind.picture));
    accountTextLabel->setText(kind.caption);
    accountTextField->placeholder = kind.placeholder;
    accountTextField->keyboardType = kind.keyboard;
}

// The flag is the lasting record and the field merely follows it: textFieldShouldBeginEditing
// applies it again each time editing starts.
void RegViewController::setPasswordSecurity(bool secure) {
    isPasswordSecurity = secure;
    if (passwordTextField) passwordTextField->setSecureTextEntry(secure);
}

void RegViewController::toggleProtocol() {
    isReadProtocolBool = !isReadProtocolBool;
    isReadProtocol->setHidden(!isReadProtocolBool);
    updateRegBtnStatu();
}

// Looks only for text in both fields and a ticked agreement; the format is checked on the press.
// Must be called after any change to one of the three, including changes made in code such as
// loadUI clearing the fields.
void RegViewController::updateRegBtnStatu() {
    if (!regBtn) return;
    const bool ready = !accountTextField->text().empty() && !passwordTextField->text().empty() && isReadProtocolBool;
    regBtn->setEnabled(ready);
    regBtn->setBackgroundColor(ready ? kOrange : kDisabledGrey);
}

void RegViewController::showUserProtocolView() {
    auto panel = SettingProtocolView::create(pf::ui::mainScreenBounds(), "用户协议", userProtocolUrl);
    panel->show();
}

void RegViewController::otherRegBtnPress() {
    // The sheet is offered for one to four labels; an empty or longer list makes the tap do
    // nothing.
    if (regInfoArray.empty() || regInfoArray.size() > 4) return;
    auto sheet = pf::ui::make<pf::ui::ActionSheet>(std::string("选择一种方式注册澜川通行证"),
                                                   std::weak_ptr<pf::ui::ActionSheetDelegate>(self()),
                                                   std::string("取消"), std::nullopt, regInfoArray);
    if (pf::ui::systemVersionAtLeast("7.0")) sheet->tintColor = ColorScheme::sharedInstance().TabWordColor;
    sheet->showInView(*view());
}

void RegViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) {
    if (index == sheet.cancelButtonIndex()) return;
    // The kind is found by the button's label and not by its index, so the labels may come in any
    // order. A label that regKindForLabel answers with a negative type changes nothing.
    const auto [type, key] = LoginRegViewController::regKindForLabel(sheet.buttonTitleAtIndex(index).value_or(""));
    if (type < 0) return;
    regType = type;
    regTypeString = key;
    // Rebuilds the form for the new kind; both fields above must be set first, because the views
    // and the later requests read them.
    loadUI();
}

void RegViewController::alert(const std::string& title, const std::optional<std::string>& message) {
    auto box = pf::ui::make<ZTUIAlertView>(title, message, alertDelegate(), std::string("确 定"),
                                           std::vector<std::optional<std::string>>{});
    box->show();
}

// Checks locally before asking the server, account first, so one alert at most appears per press.
// Only when both pass does the request start, and answerCheck takes over from there.
void RegViewController::regBtnPress() {
    auto account = std::dynamic_pointer_cast<InputValidatorAccount>(InputValidatorFactory::validatorForType(2));
    // The rules for an account depend on its kind, so the kind has to be set before validateInput.
    account->setRegisterType(static_cast<int>(regType));
    if (!account->validateInput(accountTextField->text()))
        return alert("输入格式不正确", account->validPrompt());
    auto password = InputValidatorFactory::validatorForType(1);
    if (!password->validateInput(passwordTextField->text()))
        return alert("密码格式不正确", std::string("密码输入不能有空格等非法字符"));
    checkAccountModel->verifyAccount_withType(accountTextField->text(), regTypeString);
    checkAccountModel->showAPIWaiting(view().get());
}

// Sends each finished answer to the step it belongs to. Intermediate states are dropped here, so
// the answer methods need to tell only success from failure. The null checks cover the time before
// LoadData has created the models.
void RegViewController::onApiRoutine(ApiRoutine& routine) {
    const auto state = routine.state();
    if (state != pf::fw::MessageState::Succeeded && state != pf::fw::MessageState::Failed) return;
    if (checkAccountModel && checkAccountModel->isOwnRoutine(routine)) return answerCheck(routine);
    if (getAuthModel && getAuthModel->isOwnRoutine(routine)) return answerAuth(routine);
    if (otherSubmitModel && otherSubmitModel->isOwnRoutine(routine)) return answerOtherSubmit(routine);
    if (mobileTokenModel && mobileTokenModel->isOwnRoutine(routine)) return answerToken(routine);
    if (sentAuthCodeModel && sentAuthCodeModel->isOwnRoutine(routine)) return answerSms(routine);
}

// The waiting sign goes first, whatever the outcome. After that a failed request or a non-zero
// Code stops the flow with a message; an absent Code counts as 0 and lets it go on.
void RegViewController::answerCheck(ApiRoutine& routine) {
    checkAccountModel->dissmissAPIWaiting(view().get());
    if (routine.state() == pf::fw::MessageState::Failed) return showTotast(routine.errorMessage.value_or(""));
    const auto& entity = checkAccountModel->entity;
    if (entity && entity->Code.value_or(0) != 0) return showTotast(entity->Message.value_or(""));
    // The picture is requested before the dialog opens, and the dialog does not wait for it: it
    // shows a spinner until answerAuth delivers the image.
    getAuthModel->firstPage();
    openAuthDialog();
}

// Ends editing in the form first, so its keyboard gives way to the dialog, and closes a dialog
// still open so that there is one at a time. The image, spinner and field are kept as members
// because later answers and the button press need them.
void RegViewController::openAuthDialog() {
    accountTextField->resignFirstResponder();
    passwordTextField->resignFirstResponder();
    if (authDialog) authDialog->close();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    auto parts = VerifyCodePanel::build(pf::ui::Color::rgb255(212, 211, 212), [weak] {
        if (auto screen = std::dynamic_pointer_cast<RegViewController>(weak.lock())) screen->refreshAuthCode();
    }, std::weak_ptr<pf::ui::TextFieldDelegate>(self()));
    authImageView = parts.imageView;
    authIndicatorView = parts.indicator;
    authTextField = parts.field;
    // This may still be the image of an earlier request, or none; answerAuth replaces it when the
    // new one comes.
    authImageView->setImage(getAuthModel->authImage);
    parts.spin(true);
    authDialog = pf::ui::make<pf::ui::ContentDialog>();
    authDialog->setContainerView(parts.panel);
    authDialog->titles = {"取消", "确定"};
    authDialog->delegate = std::weak_ptr<pf::ui::ContentDialogDelegate>(self());
    authDialog->show();
}

void RegViewController::refreshAuthCode() {
    // A temporary panel around the kept indicator is enough to reach spin; answerAuth stops the
    // spinner the same way.
    VerifyCodePanel{nullptr, nullptr, authIndicatorView, nullptr}.spin(true);
    getAuthModel->firstPage();
}

// The spinner stops on failure as well. In that case the image shown stays, and the message asks
// for a tap to load it again.
void RegViewController::answerAuth(ApiRoutine& routine) {
    VerifyCodePanel{nullptr, nullptr, authIndicatorView, nullptr}.spin(false);
    if (routine.state() == pf::fw::MessageState::Failed) return showTotast("验证码获取失败，点击重新加载");
    if (authImageView) authImageView->setImage(getAuthModel->authImage);
}

// Every press closes the dialog, so the code is read before that. Index 1 is 确定, the second entry
// of titles. An empty code ends with a tip, and the person has to press 注册 again for a new dialog.
void RegViewController::contentDialog_clickedButtonAtIndex(pf::ui::ContentDialog&, int index) {
    const std::string code = authTextField ? authTextField->text() : std::string();
    if (authDialog) authDialog->close(false);
    authDialog.reset();
    if (index != 1) return;
    if (code.empty()) {
        presentMessageTips("请输入验证码");
        return;
    }
    submitWithCode(code);
}

// Here the two ways part. A mobile number first needs a token, then an SMS, and its account is
// created on the next screen; the other kinds send everything now. Both ways send the code
// together with the session id of the model that fetched the picture.
void RegViewController::submitWithCode(const std::string& code) {
    // Kept because the dialog is gone by the time answerSms hands the code to the next screen.
    pictureCode_ = code;
    const std::string account = accountTextField->text();
    if (regType == 0) {
        mobileTokenModel->getMobileToken_sessionId_authCode(account, getAuthModel->sessionId(), code);
        return;
    }
    otherSubmitModel->account = account;
    otherSubmitModel->accountType = regTypeString;
    // This submit carries the converted password, never the typed text.
    otherSubmitModel->password = ZAVIRO::rsaPasswordConvert(passwordTextField->text());
    otherSubmitModel->regType = 4;
    otherSubmitModel->authCode = code;
    otherSubmitModel->sessionId = getAuthModel->sessionId();
    otherSubmitModel->firstPage();
}

// A failed request gives a toast, a refusal by the server an alert with its message, and a success
// the final screen. That screen gets the plain password from the field, since it stores it in the
// keychain, and holds this one weakly as its delegate.
void RegViewController::answerOtherSubmit(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) return showTotast(routine.errorMessage.value_or(""));
    if (!otherSubmitModel->succeeded())
        return alert("提示", otherSubmitModel->entity ? otherSubmitModel->entity->Message : std::nullopt);
    auto success = RegSuccessViewController::create();
    success->delegate = std::weak_ptr<RegSuccessStartUseDelegate>(self());
    success->account = accountTextField->text();
    success->password = passwordTextField->text();
    presentViewController(success, true);
}

// Second request of the mobile way. The SMS request cannot be made without the token, so an answer
// lacking one ends the flow here.
void RegViewController::answerToken(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) return showTotast(routine.errorMessage.value_or(""));
    const auto& entity = mobileTokenModel->entity;
    if (!entity || !entity->hasToken()) return showTotast("获取Token失败");
    sentAuthCodeModel->sendSmsAuthCode_token(accountTextField->text(), entity->Token);
}

// Last step of the mobile way on this screen: the next one opens only when the server says the SMS
// is on its way.
void RegViewController::answerSms(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) return showTotast(routine.errorMessage.value_or(""));
    const auto& entity = sentAuthCodeModel->entity;
    if (!entity || !entity->codeOnItsWay())
        return alert("验证码发送", entity ? entity->Message : std::nullopt);
    auto verify = MobileAuthCodeViewController::create();
    // All values are filled in before the push. The session id, picture code and token come from
    // the requests already made, so the next screen can go on without repeating them.
    verify->sessionId = getAuthModel->sessionId();
    verify->authCode = pictureCode_;
    verify->mobile = accountTextField->text();
    verify->password = passwordTextField->text();
    verify->token = mobileTokenModel->entity ? mobileTokenModel->entity->Token : std::nullopt;
    if (auto* navigation = navigationController()) navigation->pushViewController(verify, true);
}

bool RegViewController::textFieldShouldBeginEditing(pf::ui::TextField*) {
    // Puts the field back in line with the eye button's state each time editing starts.
    passwordTextField->setSecureTextEntry(isPasswordSecurity);
    shiftForm();
    return true;
}

// Decides on an edit before it happens. A return key ends editing and is never entered as text.
// The length is that of the text before the edit, in UTF-16 units, so a full field refuses more
// typing while an empty replacement, a deletion, still passes.
bool RegViewController::textField(pf::ui::TextField* field, pf::ui::TextRange, const std::string& replacement) {
    if (replacement == "\n") {
        field->resignFirstResponder();
        return false;
    }
    const std::size_t length = pf::utf16Length(field->text());
    if (field == passwordTextField.get()) return replacement.empty() || length < kPasswordLimit;
    if (field == accountTextField.get()) return !isOneSpaceName(replacement);
    if (field == authTextField.get()) return replacement.empty() || (!isOneSpaceName(replacement) && length < kCodeLimit);
    return true;
}

bool RegViewController::textFieldShouldReturn(pf::ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

// The fields and the button move by the same distance, so the gap between them stays the same.
// Negative values move them up.
void RegViewController::moveFormBy(double dy) {
    for (pf::ui::View* moved : {static_cast<pf::ui::View*>(containerView.get()), static_cast<pf::ui::View*>(regBtn.get())}) {
        Rect frame = moved->frame();
        frame.origin.y += dy;
        moved->setFrame(frame);
    }
}

// Off the 568-point screens the keyboard would cover the form: it moves up while a field edits.
void RegViewController::shiftForm() {
    // A positive topImgeY means the form is already up, so going from the account to the password
    // field does not move it a second time. With the picture at 64, that value is saved and the
    // picture goes to -20.
    if (pf::ui::mainScreenBounds().size.height == 568 || topImgeY > 0 || !topBgImageView) return;
    Rect top = topBgImageView->frame();
    topImgeY = top.origin.y;
    top.origin.y = -20;
    topBgImageView->setFrame(top);
    moveFormBy(-kShift);
}

void RegViewController::unshiftForm() {
    if (pf::ui::mainScreenBounds().size.height == 568 || !topBgImageView) return;
    Rect top = topBgImageView->frame();
    // The saved y wins; 64 is used when the keyboard hides without a shift before it.
    top.origin.y = topImgeY > 0 ? topImgeY : 64;
    topBgImageView->setFrame(top);
    topImgeY = -1;
    // The container rests at y 190 in the layout, so a value under 180 shows it is still raised.
    // The keyboard can also hide when nothing was shifted, and this check keeps the form from
    // sliding down then.
    if (containerView->frame().origin.y < 180) moveFormBy(kShift);
}

void RegViewController::defaultMsgCenter(int command) {
    if (command == 1) popViewCtrl();
}

// The way out behind the cancel button. It drops no requests itself; that happens on the FreeData
// signal.
void RegViewController::popFromDown() { ViewControllerExtension::addPopAnimation(navigationController()); }

// Requests and the keyboard observer are dropped before the way back starts, so no late answer
// acts on a screen that is leaving. FreeData does the same again, so both steps have to bear being
// repeated.
void RegViewController::popViewCtrl() {
    cancelRequests();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    LoginRegViewController::popBackToEntry(navigationController());
}

void RegViewController::cancelRequests() {
    dropRegModels(static_cast<const pf::fw::Responder*>(this), checkAccountModel, getAuthModel, otherSubmitModel, mobileTokenModel,
                  sentAuthCodeModel);
}
