/*
 * Takes the code a learner received by text message and finishes the registration with it. Two
 * paths share one answer handler: a resend asks for a token, whose arrival triggers the message; a
 * check submits number, password, code and token, and its success presents the closing screen. A
 * one-second timer lowers `spendTime`, and resending is refused while that is above zero. The
 * number and password are expected from outside, the number before the views are built, because
 * its label is filled only then.
 */
#include "app/account/view/MobileAuthCodeViewController.h"

#include "app/account/ZAVIRO.h"
#include "app/account/model/RegModels.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/RegSuccessViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> authCodeStretched(const std::string& name) {
    return ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName(name)));
}

void buildAuthCodeLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    root->setBackgroundColor(pf::ui::Color::whiteColor());
    const double w = root->bounds().size.width;
    auto top = load.make<pf::ui::ImageView>(Rect(0, 64, w, 110));
    top->contentMode = pf::ui::ContentMode::Center;
    auto text = load.make<pf::ui::Label>(Rect(15, 184, w - 30, 16));
    text->setText("验证码短信已发送至以下手机号码：");
    auto mobile = load.make<pf::ui::Label>(Rect(15, 204, w - 30, 16));
    auto code = load.make<pf::ui::TextField>(Rect(15, 230, w - 30, 44));
    code->keyboardType = pf::ui::KeyboardType::NumberPad;
    auto line = load.make<pf::ui::ImageView>(Rect(15, 274, w - 30, 0.5));
    // Stays hidden: buildResendArea borrows its size and puts the visible button, with the
    // countdown over it, in the same place.
    auto resend = load.make<pf::ui::Button>(Rect(14, 298, 140, 40));
    resend->setHidden(true);
    auto validate = load.make<pf::ui::Button>(Rect(w - 154, 298, 140, 40));
    // The element type is spelled out because the views have different types, from which a plain
    // braced list could not deduce one.
    for (const std::shared_ptr<pf::ui::View>& made :
         std::initializer_list<std::shared_ptr<pf::ui::View>>{top, text, mobile, code, line, resend, validate})
        root->addSubview(made);
    if (auto* owner = load.owner<MobileAuthCodeViewController>()) {
        owner->topBgImageView = top;
        owner->textLab = text;
        owner->mobileLab = mobile;
        owner->authCodeTextField = code;
        owner->seperatorLine = line;
        owner->reSendBtn = resend;
        owner->validateBtn = validate;
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(MobileAuthCodeViewController::kLayout, buildAuthCodeLayout);

}  // namespace

std::shared_ptr<MobileAuthCodeViewController> MobileAuthCodeViewController::create() {
    auto screen = pf::fw::makeBoard<MobileAuthCodeViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

MobileAuthCodeViewController::MobileAuthCodeViewController() {
    // The three models answer under this one name; onApiRoutine sorts the answers by asking each
    // model whether the routine is its own.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

MobileAuthCodeViewController::~MobileAuthCodeViewController() {
    stopCountdown();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void MobileAuthCodeViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews:
        // Set before loadUI, which starts the timer that counts this value down.
        spendTime = kCountdown;
        navigationView()->setTitle(std::string("手机验证码"), std::nullopt);
        navigationView()->setBackgroundViewStyle(1);
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
        loadUI();
        break;
    case ScreenSignal::LoadData: {
        auto observer = responderRef().lock();
        mobileTokenModel = pf::fw::Model::modelWithObserver<RegMobileTokenModel>(observer);
        sentAuthCodeModel = pf::fw::Model::modelWithObserver<RegSendAuthCodeModel>(observer);
        mobileSubmitModel = pf::fw::Model::modelWithObserver<RegMobileSubmitModel>(observer);
        break;
    }
    // The countdown has no use once the screen is gone.
    case ScreenSignal::FreeData:
        stopCountdown();
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        break;
    default: break;
    }
}

void MobileAuthCodeViewController::loadUI() {
    if (!topBgImageView) return;
    Rect top = topBgImageView->frame();
    top.origin.y = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    topBgImageView->setFrame(top);
    topBgImageView->setImage(pf::ui::Image::named(CommonData::chgResourceName("reg_mobile")));
    for (auto* label : {textLab.get(), mobileLab.get()}) {
        label->textColor = pf::ui::Color::hex(0x033333);
        label->setFont(pf::ui::Font::systemFont(12));
    }
    mobileLab->setText(mobile.value_or(""));
    authCodeTextField->placeholder = "验证码";
    authCodeTextField->setDelegate(std::dynamic_pointer_cast<pf::ui::TextFieldDelegate>(shared_from_this()));
    authCodeTextField->textColor = ColorScheme::sharedInstance().TabWordColor;
    seperatorLine->setImage(pf::ui::Image::named(CommonData::chgResourceName("separator.png")));
    reSendBtn->setBackgroundImage(authCodeStretched("btn_white_rect"));
    reSendBtn->setBackgroundImage(authCodeStretched("btn_white_rect"), pf::ui::ControlStateHighlighted);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    auto on = [weak](pf::ui::Button& button, void (MobileAuthCodeViewController::*action)()) {
        button.addTarget(&button, [weak, action](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto screen = std::dynamic_pointer_cast<MobileAuthCodeViewController>(weak.lock())) ((*screen).*action)();
        }, pf::ui::ControlEventTouchUpInside);
    };
    on(*reSendBtn, &MobileAuthCodeViewController::reSendPress);
    buildResendArea();
    // A second timer would lower `spendTime` twice a second, so an existing one is kept. Counting
    // starts with the screen, which makes the first resend wait too.
    if (!timer) {
        reSendBtn->setEnabled(false);
        startCountdown();
    }
    validateBtn->setTitle(std::string("验证"));
    validateBtn->setTitleColor(pf::ui::Color::whiteColor());
    validateBtn->setBackgroundImage(authCodeStretched("btn_chakanjiexi_normal"));
    validateBtn->setBackgroundImage(authCodeStretched("btn_chakanjiexi_click"), pf::ui::ControlStateHighlighted);
    on(*validateBtn, &MobileAuthCodeViewController::validateBtnPress);
}

// Stacks a button picture, the countdown text and a clear button, added last so that it lies on
// top and takes the taps. The area lands exactly on the hidden layout button: the field ends at
// 230 + 44 = 274, and 24 more gives 298.
void MobileAuthCodeViewController::buildResendArea() {
    const pf::ui::Size size = reSendBtn->frame().size;
    auto area = pf::ui::make<pf::ui::View>(Rect(14, authCodeTextField->frame().maxY() + 24, size.width, size.height));
    area->setBackgroundColor(pf::ui::Color::clear());
    reSendBtn1 = pf::ui::make<pf::ui::Button>(Rect(0, 0, size.width, size.height));
    reSendBtn1->setBackgroundImage(authCodeStretched("btn_white_rect"));
    reSendBtn1->setBackgroundImage(authCodeStretched("btn_white_rect"), pf::ui::ControlStateHighlighted);
    timeLab = pf::ui::make<pf::ui::Label>(Rect(0, 0, size.width, size.height));
    timeLab->setBackgroundColor(pf::ui::Color::clear());
    timeLab->textColor = pf::ui::Color::hex(0x999999);
    timeLab->setText("重新发送(60)");
    timeLab->setFont(pf::ui::Font::systemFont(17));
    timeLab->textAlignment = pf::ui::TextAlignment::Center;
    auto cover = pf::ui::make<pf::ui::Button>(Rect(0, -5, size.width, size.height + 10));
    cover->setBackgroundColor(pf::ui::Color::clear());
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    for (auto* button : {reSendBtn1.get(), cover.get()})
        button->addTarget(button, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto screen = std::dynamic_pointer_cast<MobileAuthCodeViewController>(weak.lock())) screen->reSendPress();
        }, pf::ui::ControlEventTouchUpInside);
    area->addSubview(reSendBtn1);
    area->addSubview(timeLab);
    area->addSubview(cover);
    view()->addSubview(area);
    reSendView = area;
}

void MobileAuthCodeViewController::startCountdown() {
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    timer = pf::Timer::scheduled(1, true, [weak](pf::Timer&) {
        if (auto screen = std::dynamic_pointer_cast<MobileAuthCodeViewController>(weak.lock())) screen->updateTimeButton();
    });
}

// `timer` is still null when the views were never built, and the destructor comes through here in
// that case too.
void MobileAuthCodeViewController::stopCountdown() {
    if (timer) timer->invalidate();
}

// Tests the value from before the decrement. From 2 it drops to 1 and shows "重新发送(1)"; from 1 it
// drops to 0 and the number disappears, which is also when reSendPress begins to accept taps. The
// timer runs on: the value goes below zero until a resend sets it back to `kCountdown`, and the
// same timer counts again.
void MobileAuthCodeViewController::updateTimeButton() {
    const std::int32_t before = spendTime--;
    if (before > 1) {
        timeLab->setText(pf::format("重新发送(%d)", spendTime));
        return;
    }
    timeLab->setText("重新发送");
    reSendBtn1->setBackgroundImage(authCodeStretched("btn_white_rect"));
}

void MobileAuthCodeViewController::reSendPress() {
    if (spendTime > 0) return;
    // Reset before the request goes out, so a second tap is refused at once. The wait holds
    // however the request ends, since no answer changes `spendTime`.
    spendTime = kCountdown;
    mobileTokenModel->getMobileToken_sessionId_authCode(mobile, sessionId, authCode);
    reSendBtn1->setBackgroundImage(authCodeStretched("btn_white_rect"));
}

void MobileAuthCodeViewController::validateBtnPress() {
    const std::string code = authCodeTextField->text();
    if (code.empty()) {
        presentMessageTips("请输入验证码");
        return;
    }
    mobileSubmitModel->mobile = mobile;
    // Only the converted password goes into the request. The member keeps its original form,
    // because answerSubmit hands it to the success screen and another press converts it afresh.
    mobileSubmitModel->password = ZAVIRO::rsaPasswordConvert(password.value_or(""));
    mobileSubmitModel->regType = 4;
    mobileSubmitModel->smsAuthCode = code;
    mobileSubmitModel->token = token;
    mobileSubmitModel->firstPage();
}

void MobileAuthCodeViewController::onApiRoutine(ApiRoutine& routine) {
    const auto state = routine.state();
    // Progress states are dropped here, so the answer methods below see only success or failure.
    if (state != pf::fw::MessageState::Succeeded && state != pf::fw::MessageState::Failed) return;
    if (mobileTokenModel && mobileTokenModel->isOwnRoutine(routine)) return answerToken(routine);
    // A message that was sent needs no action, as the countdown is already running; only a failure
    // is shown.
    if (sentAuthCodeModel && sentAuthCodeModel->isOwnRoutine(routine)) {
        if (state == pf::fw::MessageState::Failed) presentMessageTips("获取发送手机验证码的token，点击重新加载");
        return;
    }
    if (mobileSubmitModel && mobileSubmitModel->isOwnRoutine(routine)) return answerSubmit(routine);
}

void MobileAuthCodeViewController::answerToken(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        presentMessageTips(routine.errorMessage.value_or(""));
        return;
    }
    const auto& entity = mobileTokenModel->entity;
    // An answer without a token ends the resend quietly: no message is requested, and `token`
    // keeps the value that validateBtnPress would submit.
    if (!entity || !entity->hasToken()) return;
    token = entity->Token;
    sentAuthCodeModel->sendSmsAuthCode_token(mobile, token);
}

// Tells two failures apart: a failed request shows the routine's own message, while an answered
// but refused one shows the entity's message, or no text when there is no entity.
void MobileAuthCodeViewController::answerSubmit(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) return alert(routine.errorMessage);
    if (!mobileSubmitModel->succeeded())
        return alert(mobileSubmitModel->entity ? mobileSubmitModel->entity->Message : std::nullopt);
    auto success = RegSuccessViewController::create();
    success->delegate = std::dynamic_pointer_cast<RegSuccessStartUseDelegate>(shared_from_this());
    success->account = mobile;
    success->password = password;
    presentViewController(success, true);
}

void MobileAuthCodeViewController::alert(const std::optional<std::string>& message) {
    auto box = pf::ui::make<ZTUIAlertView>(std::string("提示"), message, alertDelegate(), std::string("确 定"),
                                           std::vector<std::optional<std::string>>{});
    box->show();
}

bool MobileAuthCodeViewController::textField(pf::ui::TextField* field, pf::ui::TextRange, const std::string& replacement) {
    // An empty replacement is a deletion and has to pass first, or a full field could not be
    // corrected.
    if (replacement.empty()) return true;
    if (replacement == "\n") {
        field->resignFirstResponder();
        return false;
    }
    // The length is taken before the change and in UTF-16 units: a field one short of `kCodeLimit`
    // accepts another character, a field at the limit accepts none.
    return replacement != " " && pf::utf16Length(field->text()) < kCodeLimit;
}

bool MobileAuthCodeViewController::textFieldShouldReturn(pf::ui::TextField* field) {
    field->resignFirstResponder();
    return true;
}

void MobileAuthCodeViewController::defaultMsgCenter(int command) {
    if (command == 1) popViewCtrl();
}

// Requests and timer are stopped before the pop, so that a late answer does not raise a tip or an
// alert on a screen that is leaving. The way back leads to the entry screen, past the screens
// between.
void MobileAuthCodeViewController::popViewCtrl() {
    cancelRequests();
    stopCountdown();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    LoginRegViewController::popBackToEntry(navigationController());
}

// Passes the three models on together with this screen's responder side; a request model added
// later belongs in this list too.
void MobileAuthCodeViewController::cancelRequests() {
    dropRegModels(static_cast<const pf::fw::Responder*>(this), mobileTokenModel, sentAuthCodeModel, mobileSubmitModel);
}
