#pragma once
// The sign-in screen: account and password of the account service, a picture verify code when
// the service asks for one, then the sign-in state, the push alias, the account's offline queue
// and the project list, and on to the project choice, the main screen or back to the entry
// screen. The entry screen also keeps a hidden instance for the silent sign-in after a
// registration: its navigation requests go nowhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/account/ZAVIRO.h"
#include "app/account/view/ThirdLoginController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentDialog.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TextField.h"

class GetProjectListModel;
class LoginRegViewController;
class PrjApiRoutine;

class LoginController : public BaseViewController,
                        public YOAHttpRequestDelegate,
                        public pf::ui::TextFieldDelegate,
                        public pf::ui::ContentDialogDelegate,
                        public ThirdLoginDelegate {
public:
    static constexpr const char* kLayout = "LoginController";
    static constexpr const char* kPasswordItem = "lastSystemLoginPassword";
    static constexpr std::size_t kPasswordLimit = 32;
    static constexpr std::size_t kVerifyCodeLimit = 4;

    // Posted with no object once either sign-in has stored its account.
    static constexpr const char* kSignedInNotification = "LoginControllerSignedIn";

    static std::shared_ptr<LoginController> create();
    // What either sign-in does once its account is stored: what is kept per account is taken up
    // (the offline queue here, the downloads on the notification, from the floor above).
    static void takeUpAccountData();

    LoginController();
    ~LoginController() override;
    std::string className() const override { return "LoginController"; }

    // Views of the layout.
    pf::ui::Outlet<pf::ui::View> containerView;
    pf::ui::Outlet<pf::ui::TextField> accountTextField, passwordTextField;
    pf::ui::Outlet<pf::ui::ImageView> separatorImageView, separatorImageView2;
    pf::ui::Outlet<pf::ui::Button> loginButton, forgotSecertButton;
    pf::ui::Outlet<pf::ui::View> thirdLoginView;
    pf::ui::Outlet<pf::ui::Button> loginQLButton;
    pf::ui::Outlet<pf::ui::View> leftSeparator, rightSeparator;
    pf::ui::Outlet<pf::ui::Label> textLabel;

    std::optional<std::string> account, password, verifyCode;
    std::shared_ptr<pf::ui::Image> verifyCodeImage;
    bool isAuthVerify = false;
    bool alreadyHasCach = false;
    std::weak_ptr<LoginRegViewController> loginReg;
    std::shared_ptr<GetProjectListModel> getProjectListModel;
    std::function<void()> successLoginBlock, failueLoginBlock;
    std::shared_ptr<pf::ui::ImageView> authImageView;
    std::shared_ptr<pf::ui::TextField> authTextField;
    std::shared_ptr<pf::ui::ActivityIndicator> authIndicatorView;
    std::shared_ptr<pf::ui::ContentDialog> authDialog;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    // The hidden instance has no views, and asking for its view would build them (and refill the
    // attempt from empty fields): it shows no tips.
    void presentLoadingTips(const std::string& text) override;
    void presentFailureTips(const std::string& text) override;

    void loginBtnPress();
    void userLogin(const std::optional<std::string>& name, const std::optional<std::string>& secret,
                   std::function<void()> success, std::function<void()> failure);
    void thirdLoginSuccessConfiger() override;
    void loginSuccessConfig();
    void loginSuccessConfiger();
    // The account service's recovery page, and the staff-number sign-in with this screen as delegate.
    void onForgotSecretButtonPressed();
    void onThirdQLButtonPressed();
    void cancleTap();
    void changeAuthCode();

    // YOAHttpRequestDelegate
    bool implementsDidReceiveSuccess() const override { return true; }
    bool implementsDidReceiveFail() const override { return true; }
    void didReceiveSuccessWithResponseType_info(int type, const YOAInfo& info) override;
    void didReceiveFailWithResponseType_error(int type, const YOAError& error) override;
    // TextFieldDelegate
    bool textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(pf::ui::TextField* field) override;
    // ContentDialogDelegate
    void contentDialog_clickedButtonAtIndex(pf::ui::ContentDialog& dialog, int index) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);
    // The remembered password, moved once out of the user defaults into the keychain.
    static std::optional<std::string> rememberedPassword() { return storedPassword(kPasswordItem); }
    // The keychain item; a value still found under its name in the user defaults moves into the
    // keychain and leaves the defaults.
    static std::optional<std::string> storedPassword(const std::string& item);

private:
    void setUpViews();
    void startObserving();
    void updateLoginButton();
    void openVerifyCodeDialog();
    void showVerifyCodePicture();
    void closeVerifyCodeDialog();
    std::shared_ptr<pf::ui::View> buildVerifyCodePanel();
    void signInSucceeded();
    void signInFailed(const YOAError& error);
    void fail(const std::string& message);
    void alert(const std::string& message);
    void keyboardWillShow();
    void keyboardWillHide();
    std::shared_ptr<LoginController> self();
    double formLift_ = 0;
};
