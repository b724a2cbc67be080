#pragma once
// The first screen a learner who is not signed in sees: the project's picture, logo and footers
// and three buttons, "登录" (the sign-in screen), "注册" (shown when the project allows
// registration) and "游客进入" (the main screen as a visitor). It stays at the bottom of the
// stack while the learner signs in: the sign-in screen sets `fromLoginReg`, and the next time this
// screen appears it opens the main screen. Right after a registration it signs the new account in
// by itself.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Outlet.h"

class GetProjectInfoEntity;
class GetProjectInfoModel;
class LoginController;
class PrjApiRoutine;
class ServerTimeModel;

class LoginRegViewController : public BaseViewController, public pf::ui::ActionSheetDelegate {
public:
    static constexpr const char* kLayout = "LoginRegViewController";
    static constexpr const char* kLayout4S = "LoginRegViewController_4S";
    static constexpr const char* kRegAccountKey = "reg_account";
    static constexpr const char* kRegPasswordItem = "reg_password";

    // From the layout that fits the screen ("_4S" on 480-point-high screens).
    static std::shared_ptr<LoginRegViewController> create();

    LoginRegViewController();
    std::string className() const override { return "LoginRegViewController"; }

    pf::ui::Outlet<pf::ui::ImageView> bgImageView;
    pf::ui::Outlet<pf::ui::ImageView> logoImageView;

    std::shared_ptr<pf::ui::Button> loginBtn, registeredBtn, otherBtn;
    std::vector<std::shared_ptr<pf::ui::Label>> footerLabels;
    bool fromLoginReg = false;
    void setFromLoginReg(bool flag) { fromLoginReg = flag; }
    std::shared_ptr<LoginController> loginCtrl;
    std::shared_ptr<GetProjectInfoModel> getProjectInfoModel;
    std::shared_ptr<ServerTimeModel> modelTime;
    std::vector<std::string> regInfoArray;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void loginBtnPress();
    void otherBtnPress() { pushMainVctl(); }
    void pushMainVctl();
    // The registration form, of the project's default kind, with its offered kinds and agreement.
    void registeredBtnPress();
    void regBtnPress();
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void isHiddenRegisterBtn();

    static int getRegType(const std::string& code);
    void getRegList(const std::string& codes);
    // The kind a label of the chooser stands for: its type number and the server's kind key.
    static std::pair<int, std::string> regKindForLabel(const std::string& label);
    // Pops back to the first entry screen of the stack, animated; nothing when it holds none.
    static void popBackToEntry(pf::ui::NavigationController* navigation);

private:
    void buildBackground();
    void buildFooters();
    void loadRegStatus();
    void requestProjectInfo();
    void signInAfterRegistration();
    void openMainScreenSoon();
    std::shared_ptr<pf::ui::Button> makeButton(const std::string& title, double fontSize);
};
