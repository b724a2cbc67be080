/*
 * Signs a learner in with account and password and leads on to the next screen. A press goes to
 * userLogin(), which stops with a message, asks for a verify code or sends the request; the answer
 * comes back through the two response methods, where type 0 is the sign-in and type 2 the verify
 * code picture. Success stores the account and requests the project list, whose arrival picks the
 * way on. The account, password, verifyCode and isAuthVerify members carry the attempt across
 * these steps, so confirming the code dialog can send it again.
 */
#include "app/account/view/LoginController.h"

#include "app/account/YOAVerifyCodeObject.h"
#include "app/account/view/FindPaswordViewController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/ProjectListAnswer.h"
#include "app/account/view/SignInForm.h"
#include "app/account/view/VerifyCodePanel.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ControllerExtensions.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ShellScreens.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf8.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

constexpr const char* kAccountKey = "lastSystemLoginAccount";
constexpr const char* kLogoutNotification = "MainView_msgCenter";
const pf::ui::Color kGrey178 = pf::ui::Color::rgb255(178, 178, 178);

std::shared_ptr<pf::ui::TextField> makeField(pf::ui::LayoutLoad& load, double y, double width) {
    auto field = load.make<pf::ui::TextField>(Rect(20, y, width - 40, 44));
    field->clearButtonMode = pf::ui::TextFieldViewMode::WhileEditing;
    field->autocapitalizationType = pf::ui::TextAutocapitalizationType::None;
    return field;
}

void buildLoginLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const double w = root->bounds().size.width, h = root->bounds().size.height;
    auto container = load.make<pf::ui::View>(Rect(0, 84, w, 240));
    root->addSubview(container);
    // The rows stack closely: the account field covers 0 to 44 with its line at 44, the password
    // field covers 45 to 89 with its line at 89.
    auto accountField = makeField(load, 0, w);
    auto separator = load.make<pf::ui::ImageView>(Rect(20, 44, w - 40, 0.5));
    auto passwordField = makeField(load, 45, w);
    passwordField->setSecureTextEntry(true);
    auto separator2 = load.make<pf::ui::ImageView>(Rect(20, 89, w - 40, 0.5));
    auto login = load.make<pf::ui::Button>(Rect(20, 120, w - 40, 44));
    auto forgot = load.make<pf::ui::Button>(Rect(w - 120, 176, 100, 30));
    forgot->setTitle(std::string("忘记密码？"));
    forgot->titleLabel().setFont(pf::ui::Font::systemFont(14));
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{accountField, separator, passwordField,
                                                                                separator2, login, forgot})
        container->addSubview(view);
    auto third = load.make<pf::ui::View>(Rect(0, h - 150, w, 130));
    auto caption = load.make<pf::ui::Label>(Rect(0, 0, w, 20));
    caption->setText("使用其他账号登录");
    caption->textAlignment = pf::ui::TextAlignment::Center;
    caption->setFont(pf::ui::Font::systemFont(13));
    // At a width of 320 the left line runs from 20 to 90 and the right one from 230 to 300, which
    // leaves 140 points around the centre for the caption.
    auto left = load.make<pf::ui::View>(Rect(20, 10, w / 2 - 90, 0.5));
    auto right = load.make<pf::ui::View>(Rect(w / 2 + 70, 10, w / 2 - 90, 0.5));
    auto otherSystem = load.make<pf::ui::Button>(Rect(w / 2 - 40, 35, 80, 80));
    otherSystem->setTitle(std::string("其他系统"));
    otherSystem->setImage(pf::ui::Image::named("login_otherSystem"));
    otherSystem->titleLabel().setFont(pf::ui::Font::systemFont(13));
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{caption, left, right, otherSystem})
        third->addSubview(view);
    root->addSubview(third);
    // All the view members are set together here, which is why setUpViews() tests accountTextField
    // alone before it uses the others.
    if (auto* owner = load.owner<LoginController>()) {
        owner->containerView = container;
        owner->accountTextField = accountField;
        owner->passwordTextField = passwordField;
        owner->separatorImageView = separator;
        owner->separatorImageView2 = separator2;
        owner->loginButton = login;
        owner->forgotSecertButton = forgot;
        owner->thirdLoginView = third;
        owner->loginQLButton = otherSystem;
        owner->leftSeparator = left;
        owner->rightSeparator = right;
        owner->textLabel = caption;
        load.connect(*login, pf::ui::ControlEventTouchUpInside, *owner, &LoginController::loginBtnPress);
        load.connect(*forgot, pf::ui::ControlEventTouchUpInside, *owner, &LoginController::onForgotSecretButtonPressed);
        load.connect(*otherSystem, pf::ui::ControlEventTouchUpInside, *owner, &LoginController::onThirdQLButtonPressed);
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(LoginController::kLayout, buildLoginLayout);

// Matches a single typed space; a longer replacement that contains spaces does not match.
bool isOneSpace(const std::string& text) { return text == " "; }

}  // namespace

std::shared_ptr<LoginController> LoginController::create() {
    auto screen = pf::fw::makeBoard<LoginController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

LoginController::LoginController() {
    // The cast is unchecked, so a message sent under this name has to be a PrjApiRoutine.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// Covers a screen that is destroyed without having received FreeData, since the observers'
// callbacks hold a plain this.
LoginController::~LoginController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<LoginController> LoginController::self() {
    return std::dynamic_pointer_cast<LoginController>(shared_from_this());
}

void LoginController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: setUpViews(); break;
    case ScreenSignal::LoadData:
        startObserving();
        if (accountTextField) accountTextField->setText(pf::UserDefaults::standard().string(kAccountKey).value_or(""));
        if (passwordTextField) passwordTextField->setText(rememberedPassword().value_or(""));
        // Brings the members in line with the fields just filled; WillAppear looks at account to
        // decide whether the field needs filling again.
        account = accountTextField ? std::optional<std::string>(accountTextField->text()) : std::nullopt;
        password = passwordTextField ? std::optional<std::string>(passwordTextField->text()) : std::nullopt;
        if (!getProjectListModel) getProjectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(responderRef().lock());
        break;
    case ScreenSignal::WillAppear:
        // Only an empty account is filled from the last stored one, so a name the learner has
        // begun to type survives a visit to another screen.
        if (account.value_or("").empty() && accountTextField) {
            accountTextField->setText(pf::UserDefaults::standard().string(kAccountKey).value_or(""));
            account = accountTextField->text();
        }
        updateLoginButton();
        break;
    case ScreenSignal::FreeData:
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        getProjectListModel.reset();
        break;
    default: break;
    }
}

void LoginController::setUpViews() {
    ZTLOG("=====LoginCtrl CREATE_VIEWS");
    dressSignInScreen(*this, "登录");
    if (!accountTextField) return;
    std::weak_ptr<pf::ui::ViewController> weak = self();
    dressSignInForm({*accountTextField, *passwordTextField, *loginButton, *containerView, *separatorImageView,
                     *separatorImageView2},
                    AppConfig::shareInstance().accountTextFieldPlaceholder.value_or(""),
                    std::weak_ptr<pf::ui::TextFieldDelegate>(self()), [weak](pf::ui::TextField& field) {
                        // One handler serves both fields and picks the member to update by
                        // comparing addresses. The screen holds the fields, so the handler refers
                        // back to it weakly.
                        auto screen = std::dynamic_pointer_cast<LoginController>(weak.lock());
                        if (!screen) return;
                        (&field == screen->accountTextField.get() ? screen->account : screen->password) = field.text();
                        screen->updateLoginButton();
                    });
    forgotSecertButton->setTitleColor(kGrey178);
    thirdLoginView->setHidden(!AppConfig::shareInstance().isSupportThirdLogin);
    const double height = pf::ui::mainScreenBounds().size.height;
    loginQLButton->setTitleEdgeInsets({50, height == 480 || height == 568 ? -38.0 : -60.0, 0, 0});
    // The picture moves right by half the title's width, so that it stands centred over the title
    // that the title's inset moves under it.
    const double titleWidth = loginQLButton->titleLabel().sizeThatFits({0, 0}).width;
    loginQLButton->setImageEdgeInsets({-8, 0, 0, -titleWidth});
    loginQLButton->setTitleColor(kGrey178);
    loginQLButton->setCenter({view()->bounds().size.width / 2, loginQLButton->center().y});
    for (auto* line : {leftSeparator.get(), rightSeparator.get()}) line->setBackgroundColor(pf::ui::Color::rgba(0, 0, 0, 0.14));
    textLabel->textColor = kGrey178;
}

void LoginController::startObserving() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<const void> alive = weak_from_this();
    centre.addObserver(this, kLogoutNotification, nullptr, [this](const pf::Notification& note) {
        const pf::Value* command = note.userInfo.get("MsgCenter_Key");
        // The account stays filled in. The password goes from the field and the member alike, and
        // the button is then disabled because one field is empty.
        if (command && command->textOr() == "popDrawerCtrl" && passwordTextField) {
            passwordTextField->setText("");
            password = std::string();
            updateLoginButton();
        }
    }, alive);
    centre.addObserver(this, pf::ui::Keyboard::willShowNotification, nullptr,
                       [this](const pf::Notification&) { keyboardWillShow(); }, alive);
    centre.addObserver(this, pf::ui::Keyboard::willHideNotification, nullptr,
                       [this](const pf::Notification&) { keyboardWillHide(); }, alive);
}

// Lifts the form so that the login button stays above the keyboard.
void LoginController::keyboardWillShow() {
    // The notification also arrives while this screen is not in a window, when the button has no
    // position on the screen to compare with the keyboard.
    if (!loginButton || !containerView || !view()->window()) return;
    const Rect button = loginButton->convertRectTo(loginButton->bounds(), nullptr);
    // With the button's lower edge at 400 and the keyboard's top at 352, the overlap is 400 + 10 -
    // 352 = 58 and the form moves up by 58. A repeated notification for the same keyboard then
    // finds 342 + 10 - 352 = 0 and changes nothing.
    const double overlap = button.maxY() + 10 - pf::ui::Keyboard::shared().frame().origin.y;
    if (overlap <= formLift_) return;
    Rect frame = containerView->frame();
    frame.origin.y -= overlap - formLift_;
    containerView->setFrame(frame);
    formLift_ = overlap;
}

void LoginController::keyboardWillHide() {
    // formLift_ holds the whole distance moved, so adding it back restores the starting position.
    // Setting it to zero afterwards makes a second hide notification harmless.
    if (!containerView || formLift_ == 0) return;
    Rect frame = containerView->frame();
    frame.origin.y += formLift_;
    containerView->setFrame(frame);
    formLift_ = 0;
}

std::optional<std::string> LoginController::storedPassword(const std::string& item) {
    auto& keychain = pf::Keychain::standard();
    // An item in the keychain wins, and the user defaults are then not looked at.
    if (auto stored = keychain.password(item)) return stored;
    auto& defaults = pf::UserDefaults::standard();
    auto old = defaults.string(item);
    if (!old) return std::nullopt;
    // The keychain is written before the old entry is removed; the other order would lose the
    // password if the app stopped between the two steps.
    keychain.setPassword(item, *old);
    defaults.remove(item);
    defaults.synchronize();
    return old;
}

void LoginController::updateLoginButton() {
    if (!loginButton) return;
    // The text is not trimmed here: a field holding only spaces counts as filled.
    loginButton->setEnabled(accountTextField && passwordTextField && !accountTextField->text().empty() &&
                            !passwordTextField->text().empty());
}

void LoginController::presentLoadingTips(const std::string& text) {
    if (isViewLoaded()) BaseViewController::presentLoadingTips(text);
}

void LoginController::presentFailureTips(const std::string& text) {
    if (isViewLoaded()) BaseViewController::presentFailureTips(text);
}

void LoginController::defaultMsgCenter(int command) {
    // Command 1 is dealt with here alone, because cancleTap() already pops the screen.
    if (command == 1) cancleTap();
    else BaseViewController::defaultMsgCenter(command);
}

void LoginController::onForgotSecretButtonPressed() {
    if (auto* navigation = navigationController()) navigation->pushViewController(FindPaswordViewController::create(), true);
}

void LoginController::onThirdQLButtonPressed() {
    auto third = ThirdLoginController::create();
    // As delegate, this screen gets the call to thirdLoginSuccessConfiger(), so both kinds of
    // sign-in share the choice of the next screen.
    third->delegate = std::dynamic_pointer_cast<ThirdLoginDelegate>(shared_from_this());
    ViewControllerExtension::addPushAnimation(third, navigationController());
}

void LoginController::cancleTap() { ViewControllerExtension::addPopAnimation(navigationController()); }

void LoginController::loginBtnPress() {
    // Without views the members stand in for the fields. Passing null for both callbacks drops the
    // ones kept from an earlier userLogin() call.
    userLogin(accountTextField ? std::optional<std::string>(accountTextField->text()) : account,
              passwordTextField ? std::optional<std::string>(passwordTextField->text()) : password, nullptr, nullptr);
}

void LoginController::userLogin(const std::optional<std::string>& name, const std::optional<std::string>& secret,
                                std::function<void()> success, std::function<void()> failure) {
    account = name;
    password = secret;
    successLoginBlock = std::move(success);
    failueLoginBlock = std::move(failure);
    // Beyond this check both members hold non-empty text; signInSucceeded() relies on that when it
    // dereferences them.
    if (account.value_or("").empty() || password.value_or("").empty()) {
        presentFailureTips("帐号或密码不能为空");
        return;
    }
    // Once a picture has been shown, no request goes out without a code. Confirming the dialog
    // fills verifyCode and calls loginBtnPress(), which then gets past this point.
    if (isAuthVerify && verifyCode.value_or("").empty()) {
        // The dialog has to be opened first: building its panel creates the activity indicator
        // that changeAuthCode() starts.
        openVerifyCodeDialog();
        changeAuthCode();
        return;
    }
    if (!PubFunction::isConnectNetWork()) {
        if (failueLoginBlock) failueLoginBlock();
        presentFailureTips("请在联网后进行登录");
        return;
    }
    presentLoadingTips("登录中...");
    const std::string solution = AppConfig::shareInstance().yoaSolution.value_or("");
    // A code is sent only while isAuthVerify is set, so one left in verifyCode has no effect
    // otherwise.
    const std::optional<std::string> code = isAuthVerify ? verifyCode : std::nullopt;
    // With no solution configured, the request uses the overload that does not take one.
    if (solution.empty()) {
        ZAVIRO::loginWithUserName(account, password, code, self());
        return;
    }
    if (!code) ZTLOG("aa:%@", solution);
    ZAVIRO::loginWithUserName(account, password, code, solution, self());
}

void LoginController::didReceiveSuccessWithResponseType_info(int type, const YOAInfo& info) {
    if (type == 2) {
        if (authIndicatorView) {
            authIndicatorView->stopAnimating();
            authIndicatorView->setHidden(true);
        }
        // A picture goes into the open dialog, an answer with hasCode but no picture ends quietly,
        // and the rest raise the alert. The indicator is stopped before this, whatever the
        // outcome.
        if (info.verify_code) {
            verifyCodeImage = info.verify_code->verifyCodeImage;
            if (verifyCodeImage) return showVerifyCodePicture();
            if (!info.verify_code->hasCode) alert("验证码获取失败，请取消后重试");
            return;
        }
        alert("验证码获取失败，请取消后重试");
        return;
    }
    // Answers of other types are ignored.
    if (type == 0) signInSucceeded();
}

void LoginController::didReceiveFailWithResponseType_error(int type, const YOAError& error) {
    if (type == 2) {
        if (authIndicatorView) {
            authIndicatorView->stopAnimating();
            authIndicatorView->setHidden(true);
        }
        ZTLOG("GetVerifyCode Error:%@", error.message);
        alert("验证码获取失败，请取消后重试");
        return;
    }
    if (type == 0) signInFailed(error);
}

void LoginController::signInSucceeded() {
    dismissTips();
    if (accountTextField) accountTextField->resignFirstResponder();
    if (passwordTextField) passwordTextField->resignFirstResponder();
    // The verify code belongs to the finished attempt; left in place, it would make the next
    // sign-in ask for a code or send the old one.
    verifyCodeImage.reset();
    isAuthVerify = false;
    verifyCode.reset();
    auto& defaults = pf::UserDefaults::standard();
    // This is the entry that LoadData and WillAppear read back into the account field.
    defaults.set(kAccountKey, pf::Value(*account));
    defaults.set("lastLoginAccount", pf::Value(*account));
    // The password is kept in the keychain, under the item that rememberedPassword() looks up
    // first, while the account goes into the user defaults.
    pf::Keychain::standard().setPassword(kPasswordItem, *password);
    defaults.set("userLogin", pf::Value(true));
    defaults.set("userLoginThird", pf::Value(false));
    defaults.synchronize();
    pf::outside::PushClient::shared().addAlias(*account, "web");
    // Runs after the account has been stored, because the reload and the observers of the
    // notification take up what belongs to that account.
    takeUpAccountData();
    // The model can be missing here: LoadData creates it and FreeData drops it.
    if (!getProjectListModel) getProjectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(responderRef().lock());
    // Worked out for this account, at this attempt: an earlier account's choice does not count.
    getProjectListModel->loadProjectEntity();
    // Recorded between loading the stored project and asking for the list, so it tells what was
    // known before the answer. thirdLoginSuccessConfiger() reads it once the list has arrived.
    alreadyHasCach = getProjectListModel->projectEntity != nullptr;
    getProjectListModel->getMyProList();
}

void LoginController::takeUpAccountData() {
    // The queue is reloaded before the notification goes out, so observers find it already
    // switched to the new account.
    OfflineDataManage::sharedInstance()->reloadOfflineData();
    pf::NotificationCenter::defaultCenter().post(kSignedInNotification);
}

void LoginController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Routines that belong to another model are passed over, as are those that arrive after
    // FreeData has dropped this one.
    if (!getProjectListModel || !getProjectListModel->isSelfApi(routine)) return;
    // A false result ends the handling here: no screen change and no success callback.
    if (!projectListArrived(*this, routine)) return;
    thirdLoginSuccessConfiger();
    if (successLoginBlock) successLoginBlock();
}

void LoginController::thirdLoginSuccessConfiger() {
    // An account with a stored project goes straight to the main screen; otherwise the size of the
    // project list decides.
    if (alreadyHasCach) loginSuccessConfiger();
    else loginSuccessConfig();
}

void LoginController::loginSuccessConfig() {
    if (auto entry = loginReg.lock()) entry->setFromLoginReg(true);
    // Two or more projects lead to the choice screen; one or none pops back to the previous
    // screen.
    if (getProjectListModel && getProjectListModel->resultArray.size() > 1) {
        ViewControllerExtension::addPushAnimation(ShellScreens::make(ShellScreens::projectChoice(), true),
                                                  navigationController());
        return;
    }
    ViewControllerExtension::addPopAnimation(navigationController());
}

void LoginController::loginSuccessConfiger() {
    if (auto entry = loginReg.lock()) entry->setFromLoginReg(true);
    auto* navigation = navigationController();
    if (!navigation) return;
    auto main = ShellScreens::make(ShellScreens::mainScreen(), false);
    if (!main) return;
    // The main screen is slipped in beneath this one without animation, so that the later pop
    // uncovers it. Whatever else was on the stack is gone after this.
    navigation->setViewControllers({main, shared_from_this()}, false);
    // A strong reference on purpose: it keeps this screen alive until the delayed pop has run.
    auto keep = shared_from_this();
    pf::dispatchAfter(0.3, [keep] {
        ViewControllerExtension::addPopAnimation(keep->navigationController());
    });
}

void LoginController::signInFailed(const YOAError& error) {
    dismissTips();
    // Both the optional and the picture inside it have to be set.
    const bool hasPicture = error.verifyCodeImg && *error.verifyCodeImg;
    // With a new picture the dialog opens again and the attempt goes on, so the failure callback
    // does not run; without one the attempt ends in fail().
    if (error.code == 400041) {
        if (!hasPicture) return fail("登录的验证码不正确");
        verifyCodeImage = *error.verifyCodeImg;
        // Opening comes before showing, since each opening builds a new image view and the picture
        // must go into that one.
        openVerifyCodeDialog();
        showVerifyCodePicture();
        return;
    }
    if (hasPicture) verifyCodeImage = *error.verifyCodeImg;
    // The first failure that brings a picture opens the dialog instead of an error message. When
    // isAuthVerify is already set, the same failure falls through to the messages below, so a
    // wrong password is still reported.
    if (verifyCodeImage && !isAuthVerify) {
        openVerifyCodeDialog();
        showVerifyCodePicture();
        return;
    }
    if (error.code == 400007 || error.code == 400126) return fail("帐号或密码错误");
    if (error.code == -1001) return fail("您当前的网络不稳定，请稍后再试");
    // For other codes the service's own text is shown, with a general message when that is empty.
    fail(error.message.empty() ? "登录失败，请重试" : error.message);
}

void LoginController::fail(const std::string& message) {
    // An instance without a loaded view shows no alert, but the failure callback still runs, so
    // the caller of a silent sign-in hears of the failure.
    alert(message);
    if (failueLoginBlock) failueLoginBlock();
}

void LoginController::alert(const std::string& message) {
    // Asking for the view would load it, so an instance without one stays silent.
    if (!isViewLoaded()) return;
    auto box = pf::ui::make<ZTUIAlertView>(std::string("提示"), message, alertDelegate(), std::string("确定"),
                                           std::vector<std::optional<std::string>>{});
    box->show();
}

bool LoginController::textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) {
    const std::size_t length = pf::utf16Length(field->text());
    // The length is that of the text before the edit, in UTF-16 units. At 32 units another
    // character is refused, but an empty replacement, which is a deletion, passes so that a full
    // field can be shortened. The verify code field works the same way with its limit of 4.
    if (field == passwordTextField.get()) return replacement.empty() || length < kPasswordLimit;
    if (field == accountTextField.get()) return !isOneSpace(replacement);
    if (field == authTextField.get() && !replacement.empty())
        return !isOneSpace(replacement) && length < kVerifyCodeLimit;
    (void)range;
    return true;
}

bool LoginController::textFieldShouldReturn(pf::ui::TextField* field) {
    field->resignFirstResponder();
    // Return in the account field moves the focus on to the password; in the other fields it just
    // closes the keyboard.
    if (field == accountTextField.get() && passwordTextField) passwordTextField->becomeFirstResponder();
    return true;
}

std::shared_ptr<pf::ui::View> LoginController::buildVerifyCodePanel() {
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    auto parts = VerifyCodePanel::build(pf::ui::Color::rgb255(211, 210, 211), [weak] {
        if (auto screen = std::dynamic_pointer_cast<LoginController>(weak.lock())) screen->changeAuthCode();
    }, std::weak_ptr<pf::ui::TextFieldDelegate>(self()));
    // The parts are kept because later steps need them: the picture and the indicator when an
    // answer arrives, the field when the dialog is confirmed. Each new panel replaces them.
    authImageView = parts.imageView;
    authIndicatorView = parts.indicator;
    authTextField = parts.field;
    return parts.panel;
}

void LoginController::openVerifyCodeDialog() {
    if (accountTextField) accountTextField->resignFirstResponder();
    if (passwordTextField) passwordTextField->resignFirstResponder();
    // An earlier dialog is closed first, because the members are about to point at the parts of a
    // new panel.
    if (authDialog) authDialog->close();
    authDialog = pf::ui::make<pf::ui::ContentDialog>();
    authDialog->setContainerView(buildVerifyCodePanel());
    authDialog->titles = {"取消", "确定"};
    // This screen owns the dialog through authDialog, so the dialog refers back to it weakly.
    authDialog->delegate = std::weak_ptr<pf::ui::ContentDialogDelegate>(self());
    authDialog->show();
}

void LoginController::showVerifyCodePicture() {
    if (!verifyCodeImage) return;
    if (authImageView) authImageView->setImage(verifyCodeImage);
    // From here on userLogin() insists on a code. Without a picture the flag is left as it was, so
    // a code is not demanded before there is something to read it from.
    isAuthVerify = true;
}

void LoginController::closeVerifyCodeDialog() {
    if (authDialog) authDialog->close(false);
    authDialog.reset();
}

void LoginController::changeAuthCode() {
    // The indicator exists only once a panel has been built; the type 2 answer stops it, on
    // success and on failure.
    if (authIndicatorView) {
        authIndicatorView->setHidden(false);
        authIndicatorView->startAnimating();
    }
    ZAVIRO::verifycode(self());
}

void LoginController::contentDialog_clickedButtonAtIndex(pf::ui::ContentDialog&, int index) {
    // Index 1 is the second entry of titles, the confirm button. Cancelling leaves isAuthVerify
    // set, so the next press on the login button opens the dialog again if no code is held.
    if (index != 1) {
        closeVerifyCodeDialog();
        return;
    }
    verifyCode = authTextField ? authTextField->text() : std::string();
    // The dialog stays open after this alert, so the learner can type the code and confirm again.
    if (verifyCode->empty() && isAuthVerify) {
        alert("验证码不能为空");
        return;
    }
    // Closed before the new attempt, because that attempt may open a dialog of its own, which
    // closing afterwards would take away.
    closeVerifyCodeDialog();
    loginBtnPress();
}
