/*
 * Runs a sign-in from the form to the project list. The layout builder fills the outlets, and the
 * screen signals then create the models, prefill the fields and later release everything. A press
 * of the button goes through userLogin to the login model; its answer returns through
 * onPrjApiRoutine, and on success the credentials are stored and the project list is requested.
 * The list's answer decides between pushing the project choice and popping back to the delegate.
 * The account and password members mirror the fields and carry the values from the request to
 * loginSuccess.
 */
#include "app/account/view/ThirdLoginController.h"

#include <cmath>

#include "app/account/ZAVIRO.h"
#include "app/account/model/ThirdLoginModel.h"
#include "app/account/view/FindPaswordViewController.h"
#include "app/account/view/LoginController.h"
#include "app/account/view/ProjectListAnswer.h"
#include "app/account/view/SignInForm.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ControllerExtensions.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/config/timeInfo.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ShellScreens.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf8.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

constexpr const char* kThirdLoginLogoutNotification = "MainView_msgCenter";

// Builds the view tree in code and hands it to the loader. Positions inside the container are
// relative to its top, which lies 84 points down the root view.
void buildThirdLoginLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const double w = root->bounds().size.width;
    auto container = load.make<pf::ui::View>(Rect(0, 84, w, 220));
    root->addSubview(container);
    auto account = load.make<pf::ui::TextField>(Rect(20, 0, w - 40, 44));
    auto separator = load.make<pf::ui::ImageView>(Rect(20, 44, w - 40, 0.5));
    auto password = load.make<pf::ui::TextField>(Rect(20, 45, w - 40, 44));
    password->setSecureTextEntry(true);
    auto separator2 = load.make<pf::ui::ImageView>(Rect(20, 89, w - 40, 0.5));
    for (const auto& field : {account, password}) {
        field->clearButtonMode = pf::ui::TextFieldViewMode::WhileEditing;
        field->autocapitalizationType = pf::ui::TextAutocapitalizationType::None;
    }
    auto login = load.make<pf::ui::Button>(Rect(20, 120, w - 40, 44));
    // Right-aligned with the fields: at a width of 375 the button runs from 255 to 355, and the
    // fields also end at 20 + 335 = 355.
    auto forgot = load.make<pf::ui::Button>(Rect(w - 120, 176, 100, 30));
    forgot->setTitle(std::string("忘记密码？"));
    forgot->titleLabel().setFont(pf::ui::Font::systemFont(14));
    forgot->setTitleColor(pf::ui::Color::rgb255(178, 178, 178));
    // The element type is spelled out because the views have different classes, from which a plain
    // braced list could not deduce one common type.
    for (const std::shared_ptr<pf::ui::View>& view :
         std::initializer_list<std::shared_ptr<pf::ui::View>>{account, separator, password, separator2, login, forgot})
        container->addSubview(view);
    // With an owner of another type, or none, the outlets stay null. That is why methods of the
    // controller test an outlet before using it.
    if (auto* owner = load.owner<ThirdLoginController>()) {
        owner->containerView = container;
        owner->accountTextField = account;
        owner->passwordTextField = password;
        owner->separatorImageView = separator;
        owner->separatorImageView2 = separator2;
        owner->loginButton = login;
        owner->forgotSecertButton = forgot;
        load.connect(*login, pf::ui::ControlEventTouchUpInside, *owner, &ThirdLoginController::loginBtnPress);
        load.connect(*forgot, pf::ui::ControlEventTouchUpInside, *owner, &ThirdLoginController::onForgotSecretButtonPressed);
    }
    load.addTopLevel(root);
}

// Registered under the same kLayout that create() passes to setNibName; the two have to agree for
// the layout to be found.
PF_REGISTER_LAYOUT(ThirdLoginController::kLayout, buildThirdLoginLayout);

// Keeps an absent number absent instead of turning it into "0": 3600 gives "3600", nullopt gives
// nullopt. The cast matches the argument to %lld on platforms where int64_t is a plain long.
std::optional<std::string> decimal(const std::optional<std::int64_t>& number) {
    return number ? std::optional<std::string>(pf::format("%lld", static_cast<long long>(*number))) : std::nullopt;
}

}  // namespace

std::shared_ptr<ThirdLoginController> ThirdLoginController::create() {
    auto screen = pf::fw::makeBoard<ThirdLoginController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

ThirdLoginController::ThirdLoginController() {
    // The cast is unchecked, so only PrjApiRoutine messages may be sent under this name.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// Repeats the removal done on FreeData, which covers a screen destroyed without that signal.
ThirdLoginController::~ThirdLoginController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void ThirdLoginController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: setUpViews(); break;
    // Both models report to this screen as their observer. They exist from here until FreeData,
    // and code outside that span finds null pointers.
    case ScreenSignal::LoadData: {
        auto observer = responderRef().lock();
        thirdLoginModel = ZTDataModel::modelWithObserver<ThirdLoginModel>(observer);
        startObserving();
        prefill();
        getProjectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(observer);
        break;
    }
    // Refills an empty account from the last stored one but leaves the password alone. The button
    // is refreshed in either case, which also takes in the texts prefill has set, since prefill
    // does not do so itself.
    case ScreenSignal::WillAppear:
        if (account.value_or("").empty() && accountTextField) {
            accountTextField->setText(pf::UserDefaults::standard().string(kAccountKey).value_or(""));
            account = accountTextField->text();
        }
        updateLoginBtnStatu();
        break;
    // Puts the cursor in the first empty field. With both filled, no field takes the focus.
    case ScreenSignal::DidAppear:
        if (!accountTextField) break;
        if (accountTextField->text().empty()) accountTextField->becomeFirstResponder();
        else if (passwordTextField->text().empty()) passwordTextField->becomeFirstResponder();
        break;
    case ScreenSignal::FreeData: {
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        // Converting to the Responder base gives the address of that subobject, which can differ
        // from `this` in a class with several bases.
        const pf::fw::Responder* observer = this;
        if (thirdLoginModel) thirdLoginModel->removeObserver(observer);
        if (getProjectListModel) getProjectListModel->removeObserver(observer);
        // Dropped only after the observer is removed. An answer arriving later fails the null
        // tests in onPrjApiRoutine and is ignored.
        thirdLoginModel.reset();
        getProjectListModel.reset();
        break;
    }
    default: break;
    }
}

void ThirdLoginController::setUpViews() {
    dressSignInScreen(*this, "授权登录");
    if (!accountTextField) return;
    // shared_from_this yields a base pointer, so the cast is needed to reach the TextFieldDelegate
    // side of this class.
    auto me = std::dynamic_pointer_cast<ThirdLoginController>(shared_from_this());
    // The fields store the edit handler and the screen holds the fields; a strong pointer in the
    // handler would close a cycle and keep the screen alive.
    std::weak_ptr<pf::ui::ViewController> weak = me;
    dressSignInForm({*accountTextField, *passwordTextField, *loginButton, *containerView, *separatorImageView,
                     *separatorImageView2},
                    "工号", std::weak_ptr<pf::ui::TextFieldDelegate>(me), [weak](pf::ui::TextField& field) {
                        auto screen = std::dynamic_pointer_cast<ThirdLoginController>(weak.lock());
                        if (!screen) return;
                        (&field == screen->accountTextField.get() ? screen->account : screen->password) = field.text();
                        screen->updateLoginBtnStatu();
                    });
}

// Listens for the "popDrawerCtrl" command and then empties the password, in both the field and the
// member, while the account stays. Other commands under the same notification are ignored. The
// weak pointer passed as `alive` ties the registration to this object's lifetime.
void ThirdLoginController::startObserving() {
    std::weak_ptr<const void> alive = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(this, kThirdLoginLogoutNotification, nullptr, [this](const pf::Notification& note) {
        const pf::Value* command = note.userInfo.get("MsgCenter_Key");
        if (command && command->textOr() == "popDrawerCtrl" && passwordTextField) {
            passwordTextField->setText("");
            password = std::string();
            updateLoginBtnStatu();
        }
    }, alive);
}

// Takes the account from the user defaults and the password from LoginController's store, with an
// empty text where nothing is stored. The members are then read back from the fields so that both
// start equal.
void ThirdLoginController::prefill() {
    if (!accountTextField) return;
    accountTextField->setText(pf::UserDefaults::standard().string(kAccountKey).value_or(""));
    passwordTextField->setText(LoginController::storedPassword(kPasswordItem).value_or(""));
    account = accountTextField->text();
    password = passwordTextField->text();
}

// Judges the texts in the fields, not the members, so it gives the right state even before the
// members are updated. Testing the button alone is enough because the layout sets all outlets
// together.
void ThirdLoginController::updateLoginBtnStatu() {
    if (!loginButton) return;
    loginButton->setEnabled(!accountTextField->text().empty() && !passwordTextField->text().empty());
}

void ThirdLoginController::defaultMsgCenter(int command) {
    if (command == 1) cancleTap();
}

void ThirdLoginController::cancleTap() { ViewControllerExtension::addPopAnimation(navigationController()); }

void ThirdLoginController::onForgotSecretButtonPressed() {
    if (auto* navigation = navigationController()) navigation->pushViewController(FindPaswordViewController::create(), true);
}

// Reads the fields at the moment of the press; the members serve only when the layout has not been
// loaded.
void ThirdLoginController::loginBtnPress() {
    userLogin(accountTextField ? std::optional<std::string>(accountTextField->text()) : account,
              passwordTextField ? std::optional<std::string>(passwordTextField->text()) : password);
}

// Stores the values before checking them, because loginSuccess later saves these same members.
// Both checks come before the loading tip, so a refused attempt leaves no spinner behind and sends
// no request.
void ThirdLoginController::userLogin(const std::optional<std::string>& name, const std::optional<std::string>& secret) {
    account = name;
    password = secret;
    if (account.value_or("").empty() || password.value_or("").empty()) return presentFailureTips("帐号或密码不能为空");
    if (!PubFunction::isConnectNetWork()) return presentFailureTips("请在联网后进行登录");
    presentLoadingTips("登录中...");
    const double seconds = timeInfo::sharedInstance()->serverRealTime().seconds;
    // The cast drops the fraction of a millisecond: 12.3456 seconds becomes 12345.
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000);
    const auto encrypted = ZAVIRO::rsaPasswordConvert_withServerTime(*password, milliseconds);
    thirdLoginModel->login_pwd_type_verifyCode_sessionId(account, encrypted, 1, std::string(), std::string());
}

// Both models' answers arrive here, and isSelfApi tells whose request it was. A routine that
// belongs to neither is ignored.
void ThirdLoginController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (thirdLoginModel && thirdLoginModel->isSelfApi(routine)) return answerLogin(routine);
    if (getProjectListModel && getProjectListModel->isSelfApi(routine)) return answerProjectList(routine);
}

void ThirdLoginController::answerLogin(PrjApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        dismissTips();
        const std::string& reason = routine.errorText();
        presentFailureTips(reason.empty() ? "登录失败，请重试" : reason);
        return;
    }
    // States other than failure and success are skipped with the loading tip still up, as the
    // request has not ended yet.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    dismissTips();
    // An empty result list, or a first element of another type, gives a null entity and ends in
    // the alert below.
    auto entity = routine.resArray.empty() ? nullptr : std::dynamic_pointer_cast<ThirdLoginEntity>(routine.resArray.front());
    // The access token decides success: a request that succeeded without one is still treated as a
    // refused sign-in.
    if (entity && !entity->AccessToken.value_or("").empty()) {
        ZAVIRO::setAccessToken(entity->AccessToken, entity->RefreshToken, entity->CreateTime, decimal(entity->ExpireTime),
                               decimal(entity->ClientId));
        accountTextField->resignFirstResponder();
        passwordTextField->resignFirstResponder();
        return loginSuccess();
    }
    std::optional<std::string> message = entity ? entity->Message : std::nullopt;
    // A response code of 1 or more replaces the entity's message with the response's own. With
    // code 0 the entity's message stays, and without an entity there is none.
    if (routine.resData1 && routine.resData1->getResponseCode() >= 1) message = routine.resData1->getResponseMsg();
    auto box = pf::ui::make<ZTUIAlertView>(std::string("提示"), message, alertDelegate(), std::string("确定"),
                                           std::vector<std::optional<std::string>>{});
    box->show();
}

// Dereferences account and password unchecked, relying on userLogin having set them before the
// request. The account goes to the user defaults, where prefill finds it next time, and the
// password goes to the keychain.
void ThirdLoginController::loginSuccess() {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set("lastLoginAccount", pf::Value(*account));
    defaults.set(kAccountKey, pf::Value(*account));
    pf::Keychain::standard().setPassword(kPasswordItem, *password);
    defaults.set("userLogin", pf::Value(true));
    defaults.set("userLoginThird", pf::Value(true));
    defaults.synchronize();
    pf::outside::PushClient::shared().addAlias(*account, "web");
    LoginController::takeUpAccountData();
    // Worked out for this account, at this attempt.
    getProjectListModel->loadProjectEntity();
    // Recorded before the list is requested, because ownSuccessStep reads it when the answer
    // arrives.
    alreadyHasCach = getProjectListModel->projectEntity != nullptr;
    getProjectListModel->getMyProList();
}

void ThirdLoginController::answerProjectList(PrjApiRoutine& routine) {
    if (!projectListArrived(*this, routine)) return;
    // Locked before ownSuccessStep, which may pop this screen; the strong pointer keeps the target
    // alive until it is told.
    auto target = delegate.lock();
    // The project choice just pushed stays: the sign-in screen's own step would pop it again.
    if (ownSuccessStep()) return;
    if (target) target->thirdLoginSuccessConfiger();
}

// Pushes the project choice only when no project was cached and there is more than one to choose
// from. No cache and three projects push and return true; no cache and one project, or a cached
// project and three in the list, pop and return false.
bool ThirdLoginController::ownSuccessStep() {
    auto* navigation = navigationController();
    if (!alreadyHasCach && getProjectListModel->resultArray.size() > 1) {
        ViewControllerExtension::addPushAnimation(ShellScreens::make(ShellScreens::projectChoice(), true), navigation);
        return true;
    }
    ViewControllerExtension::addPopAnimation(navigation);
    return false;
}

// Vets an edit before it happens; false rejects it. A newline acts as a key, closing the keyboard
// in the password field or moving on from the account field, and never enters the text.
bool ThirdLoginController::textField(pf::ui::TextField* field, pf::ui::TextRange, const std::string& replacement) {
    if (field == passwordTextField.get()) {
        if (replacement == "\n") {
            field->resignFirstResponder();
            return false;
        }
        // Measures the text before the edit, in UTF-16 units: at 31 one more character is
        // accepted, at 32 only a deletion passes. A character outside the basic plane, such as an
        // emoji, counts as two.
        return replacement.empty() || pf::utf16Length(field->text()) < kPasswordLimit;
    }
    if (field == accountTextField.get()) {
        if (replacement == "\n") {
            passwordTextField->becomeFirstResponder();
            return false;
        }
        return replacement != " ";
    }
    return true;
}

bool ThirdLoginController::textFieldShouldReturn(pf::ui::TextField* field) {
    field->resignFirstResponder();
    if (field == accountTextField.get()) passwordTextField->becomeFirstResponder();
    return true;
}
