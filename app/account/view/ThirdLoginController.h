#pragma once
// Sign-in with the staff number and password of the organisation's other staff system: the
// training server answers with an access token of the account service, which the account client
// keeps. Then the same steps as an ordinary sign-in (keys, push alias, the account's offline queue,
// the project list) and on to the project choice or back through the sign-in screen.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TextField.h"

class GetProjectListModel;
class PrjApiRoutine;
class ThirdLoginModel;

class ThirdLoginDelegate {
public:
    virtual ~ThirdLoginDelegate() = default;
    virtual void thirdLoginSuccessConfiger() = 0;
};

class ThirdLoginController : public BaseViewController, public pf::ui::TextFieldDelegate {
public:
    static constexpr const char* kLayout = "ThirdLoginController";
    static constexpr const char* kAccountKey = "lastThirdQLLoginAccount";
    static constexpr const char* kPasswordItem = "lastThirdQLLoginPassword";
    static constexpr std::size_t kPasswordLimit = 32;

    static std::shared_ptr<ThirdLoginController> create();

    ThirdLoginController();
    ~ThirdLoginController() override;
    std::string className() const override { return "ThirdLoginController"; }

    std::weak_ptr<ThirdLoginDelegate> delegate;
    bool alreadyHasCach = false;
    std::optional<std::string> account, password;
    std::shared_ptr<ThirdLoginModel> thirdLoginModel;
    std::shared_ptr<GetProjectListModel> getProjectListModel;

    pf::ui::Outlet<pf::ui::TextField> accountTextField, passwordTextField;
    pf::ui::Outlet<pf::ui::Button> loginButton, forgotSecertButton;
    pf::ui::Outlet<pf::ui::View> containerView;
    pf::ui::Outlet<pf::ui::ImageView> separatorImageView, separatorImageView2;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void loginBtnPress();
    void userLogin(const std::optional<std::string>& name, const std::optional<std::string>& secret);
    void onForgotSecretButtonPressed();
    void cancleTap();
    void onPrjApiRoutine(PrjApiRoutine& routine);

    // TextFieldDelegate
    bool textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(pf::ui::TextField* field) override;

private:
    void setUpViews();
    void startObserving();
    void prefill();
    void updateLoginBtnStatu();
    void answerLogin(PrjApiRoutine& routine);
    void loginSuccess();
    void answerProjectList(PrjApiRoutine& routine);
    // This screen's own step; answers whether it pushed the project choice.
    bool ownSuccessStep();
};
