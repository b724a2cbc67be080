#pragma once
// The second step of a registration by mobile number: the SMS code sent to the number, a resend
// guarded by a 60-second countdown, and the submit that creates the account. A success presents
// the success screen, whose start button brings the person back to the entry screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/account/view/RegSuccessStartUseDelegate.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TextField.h"

class ApiRoutine;
class RegMobileSubmitModel;
class RegMobileTokenModel;
class RegSendAuthCodeModel;

class MobileAuthCodeViewController : public BaseViewController,
                                     public RegSuccessStartUseDelegate,
                                     public pf::ui::TextFieldDelegate {
public:
    static constexpr const char* kLayout = "MobileAuthCodeViewController";
    static constexpr std::size_t kCodeLimit = 6;
    static constexpr std::int32_t kCountdown = 60;

    static std::shared_ptr<MobileAuthCodeViewController> create();

    MobileAuthCodeViewController();
    ~MobileAuthCodeViewController() override;
    std::string className() const override { return "MobileAuthCodeViewController"; }

    // Set by the registration form; the password is the plain one, kept in memory only.
    std::optional<std::string> mobile, password, sessionId, authCode, token;

    std::int32_t spendTime = kCountdown;
    std::shared_ptr<pf::Timer> timer;

    pf::ui::Outlet<pf::ui::ImageView> topBgImageView;
    pf::ui::Outlet<pf::ui::Label> textLab, mobileLab;
    pf::ui::Outlet<pf::ui::TextField> authCodeTextField;
    pf::ui::Outlet<pf::ui::Button> reSendBtn, validateBtn;
    pf::ui::Outlet<pf::ui::View> reSendView;
    pf::ui::Outlet<pf::ui::ImageView> seperatorLine;
    std::shared_ptr<pf::ui::Label> timeLab;
    std::shared_ptr<pf::ui::Button> reSendBtn1;

    std::shared_ptr<RegMobileTokenModel> mobileTokenModel;
    std::shared_ptr<RegSendAuthCodeModel> sentAuthCodeModel;
    std::shared_ptr<RegMobileSubmitModel> mobileSubmitModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void updateTimeButton();
    void reSendPress();
    void validateBtnPress();
    void popViewCtrl();
    void cancelRequests();
    void loginStart() override { popViewCtrl(); }
    void onApiRoutine(ApiRoutine& routine);

    // TextFieldDelegate
    bool textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(pf::ui::TextField* field) override;

private:
    void loadUI();
    void buildResendArea();
    void startCountdown();
    void stopCountdown();
    void answerToken(ApiRoutine& routine);
    void answerSubmit(ApiRoutine& routine);
    void alert(const std::optional<std::string>& message);
};
