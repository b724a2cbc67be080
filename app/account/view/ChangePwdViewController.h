#pragma once
// Changing the account-service password of the signed-in learner: the current password and a new
// one of 6 to 12 characters, sent through the account client. The screen leaves by itself two
// seconds after a successful change.
#include <memory>
#include <string>

#include "app/account/ZAVIRO.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class ChangePwdViewController : public BaseViewController,
                                public YOAHttpRequestDelegate,
                                public pf::ui::TextFieldDelegate {
public:
    static constexpr std::size_t kShortest = 6;
    static constexpr std::size_t kLongest = 12;
    static constexpr double kLeaveDelay = 2;

    static std::shared_ptr<ChangePwdViewController> create();
    std::string className() const override { return "ChangePwdViewController"; }

    std::shared_ptr<pf::ui::TextField> currentPwd, newwPwd;
    std::shared_ptr<pf::ui::Label> currentPwdLabel, newwPwdLabel;
    std::shared_ptr<pf::ui::ImageView> currentPwdBg, newwPwdBg;
    std::shared_ptr<pf::ui::ImageView> separatorView, separatorView2, separatorView3;
    std::shared_ptr<pf::ui::Button> hidePwdBtn;
    bool isShowPwdText = true;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void submitBtnPress();
    void showPwdText();
    void updateSubmitBtnStatus();
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    // YOAHttpRequestDelegate
    bool implementsDidReceiveSuccess() const override { return true; }
    bool implementsDidReceiveFail() const override { return true; }
    void didReceiveSuccessWithResponseType_info(int type, const YOAInfo& info) override;
    void didReceiveFailWithResponseType_error(int type, const YOAError& error) override;
    // TextFieldDelegate
    // A field emptied as editing begins changes what can be submitted.
    void textFieldDidBeginEditing(pf::ui::TextField* field) override;
    bool textFieldShouldReturn(pf::ui::TextField* field) override;

private:
    void setUpViews();
    double addRow(double top, const std::string& caption, std::shared_ptr<pf::ui::ImageView>& background,
                  std::shared_ptr<pf::ui::Label>& label, std::shared_ptr<pf::ui::TextField>& field);
    std::shared_ptr<pf::ui::ImageView> addSeparator(pf::ui::Rect frame);
    void endEditing();
    void failAlert(const std::string& message);
    std::shared_ptr<pf::ui::View> container_;
};
