/*
 * Declares the registration screen as one controller that is also the delegate of its text fields,
 * action sheet, content dialog and success screen, so their callbacks share its state. The opener
 * fills the public registration fields on the object it gets from create(). Requests live in
 * separate model objects, and their answers enter through onApiRoutine; the private answer methods
 * take the same routine by reference. Views and models are public members, while the steps that
 * build and change them are mostly private.
 */
#pragma once
// The registration form: the account of a chosen kind (mobile number, e-mail address, user name,
// identity card number) and a password, the user agreement, a picture code, then either the
// submit (every kind but mobile) and the success screen, or the SMS code and the verification
// screen. Opened by the entry screen only; the success screen's start button brings the person
// back there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/view/RegSuccessStartUseDelegate.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentDialog.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TextField.h"

// Forward declarations are enough here because the header holds the models through shared_ptr and
// takes the routine by reference. Code that creates a model or calls into one needs the full
// definition.
class ApiRoutine;
class RegCheckAccountModel;
class RegGetAuthModel;
class RegMobileSubmitModel;
class RegMobileTokenModel;
class RegOtherSubmitModel;
class RegSendAuthCodeModel;

class RegViewController : public BaseViewController,
                          public RegSuccessStartUseDelegate,
                          public pf::ui::TextFieldDelegate,
                          public pf::ui::ActionSheetDelegate,
                          public pf::ui::ContentDialogDelegate {
public:
    static constexpr const char* kLayout = "RegViewController";
    // Twice the 32 that ThirdLoginController allows in its own password field, so the two
    // constants can't stand in for each other.
    static constexpr std::size_t kPasswordLimit = 64;
    static constexpr std::size_t kCodeLimit = 4;
    static constexpr double kShift = 84;

    static std::shared_ptr<RegViewController> create();

    RegViewController();
    ~RegViewController() override;
    std::string className() const override { return "RegViewController"; }

    // Set by the opener.
    std::int64_t regType = 0;
    // An unset optional is distinct from an empty string, so a reader has to handle both.
    std::optional<std::string> regTypeString;
    std::vector<std::string> regInfoArray;
    std::optional<std::string> userProtocolUrl;

    // Views of the layout.
    pf::ui::Outlet<pf::ui::ImageView> topBgImageView;
    pf::ui::Outlet<pf::ui::View> containerView;
    pf::ui::Outlet<pf::ui::TextField> accountTextField, passwordTextField;
    pf::ui::Outlet<pf::ui::Button> showPasswordBtn, regBtn;

    // Views of the screen.
    std::shared_ptr<pf::ui::Button> cancelBtn;
    std::shared_ptr<pf::ui::Label> accountTextLabel, passwordTextLabel, agreementLab;
    std::shared_ptr<pf::ui::Button> userProtocol, otherRegBtn, isReadProtocolBtn;
    std::shared_ptr<pf::ui::ImageView> isReadProtocolSelectBox, isReadProtocol;
    std::shared_ptr<pf::ui::ImageView> authImageView;
    std::shared_ptr<pf::ui::ActivityIndicator> authIndicatorView;
    std::shared_ptr<pf::ui::TextField> authTextField;
    std::shared_ptr<pf::ui::ContentDialog> authDialog;

    // Starts true, so the flag is already set before the first toggle.
    bool isReadProtocolBool = true;
    // True means the password is hidden: hidePasswordBtnPress passes true to setPasswordSecurity
    // and showPasswordBtnPress passes false.
    bool isPasswordSecurity = true;
    double topImgeY = -1;

    // Null until assigned, like the views; code that can run before creation or after release has
    // to allow for that.
    std::shared_ptr<RegCheckAccountModel> checkAccountModel;
    std::shared_ptr<RegGetAuthModel> getAuthModel;
    std::shared_ptr<RegOtherSubmitModel> otherSubmitModel;
    std::shared_ptr<RegMobileSubmitModel> mobileSubmitModel;
    std::shared_ptr<RegMobileTokenModel> mobileTokenModel;
    std::shared_ptr<RegSendAuthCodeModel> sentAuthCodeModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void loadUI();
    void updateRegBtnStatu();
    void regBtnPress();
    void otherRegBtnPress();
    void showUserProtocolView();
    void toggleProtocol();
    void showPasswordBtnPress() { setPasswordSecurity(false); }
    void hidePasswordBtnPress() { setPasswordSecurity(true); }
    void popFromDown();
    void popViewCtrl();
    void cancelRequests();
    // The success screen calls this through its delegate interface, and it leaves by the same
    // popViewCtrl as the screen's own code.
    void loginStart() override { popViewCtrl(); }
    void onApiRoutine(ApiRoutine& routine);

    // TextFieldDelegate
    bool textFieldShouldBeginEditing(pf::ui::TextField* field) override;
    // Decides on an edit before it takes effect: returning false keeps the field's text as it was.
    // An empty replacement is a deletion.
    bool textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(pf::ui::TextField* field) override;
    // ActionSheetDelegate
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    // ContentDialogDelegate
    void contentDialog_clickedButtonAtIndex(pf::ui::ContentDialog& dialog, int index) override;

private:
    void createModels();
    void buildCaptions();
    void buildAgreementRow();
    void applyKind();
    void setPasswordSecurity(bool secure);
    void openAuthDialog();
    void refreshAuthCode();
    void submitWithCode(const std::string& code);
    void answerCheck(ApiRoutine& routine);
    void answerAuth(ApiRoutine& routine);
    void answerOtherSubmit(ApiRoutine& routine);
    void answerToken(ApiRoutine& routine);
    void answerSms(ApiRoutine& routine);
    void shiftForm();
    void unshiftForm();
    void alert(const std::string& title, const std::optional<std::string>& message);
    void moveFormBy(double dy);
    // Gives an owning pointer under the concrete type. That takes an object already held by a
    // shared_ptr, so it can't serve in the constructor.
    std::shared_ptr<RegViewController> self();
    // Holding the views by their base type lets labels, buttons and images share one list, and
    // each entry keeps its view alive.
    std::vector<std::shared_ptr<pf::ui::View>> madeViews_;
    std::string pictureCode_;
};
