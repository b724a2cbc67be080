// Logout: the sheet that asks, and the steps that sign the learner out in their fixed order.
// Downloads on disk, per-account caches, the offline queue and "lastLoginAccount" stay for the
// account's next login.
#include "app/account/ZAVIRO.h"
#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/ThirdLoginController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/settings/view/SetCtrl.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/NavigationController.h"

std::string SetCtrl::logoutTitle(int downloading) {
    const std::string question = "确定退出当前帐号吗？";
    if (downloading <= 0) return question;
    return pf::format("%d个课件正在下载，", downloading) + "\n" + question;
}

void SetCtrl::logout() {
    const int downloading = QLDownloadManage::sharedInstance().getDownloadingTask();
    actionSheet = std::make_shared<BaseActionSheet>(logoutTitle(downloading),
                                                    std::dynamic_pointer_cast<pf::ui::ActionSheetDelegate>(shared_from_this()),
                                                    std::string("取  消"), std::string("退出登录"));
    actionSheet->actionSheetStyle = pf::ui::ActionSheetStyle::Default;
    actionSheet->showInView(*view());
}

void SetCtrl::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    if (index != 0) return;
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    pf::performAfterDelay(this, "logoutBackGroupRefresh", [this, weak] {
        if (auto keep = weak.lock()) logoutBackGroupRefresh();
    }, kLogoutDelay);
}

void SetCtrl::logoutBackGroupRefresh() {
    auto& downloads = QLDownloadManage::sharedInstance();
    downloads.pauseAllDownloadTask();
    downloads.clearDownloadData();
    // Replayed without a token, the queue would be refused pass after pass and its stored lists
    // emptied: it waits, as stored, for the account's next sign-in.
    OfflineDataManage::sharedInstance()->stopSynchronousOfflineData();
    forgetSignIn();
    backToEntryScreen();
    pf::NotificationCenter::defaultCenter().post("MainView_msgCenter", nullptr,
                                                 pf::Value::object({{"MsgCenter_Key", "popDrawerCtrl"}}));
}

void SetCtrl::forgetSignIn() {
    // The sign-in screens keep the passwords in the keychain and the registered account in the
    // user defaults: each is deleted where it lives.
    auto& keychain = pf::Keychain::standard();
    keychain.deletePassword(LoginController::kPasswordItem);
    keychain.deletePassword(ThirdLoginController::kPasswordItem);
    keychain.deletePassword(LoginRegViewController::kRegPasswordItem);
    auto& defaults = pf::UserDefaults::standard();
    defaults.remove(LoginRegViewController::kRegAccountKey);
    auto& push = pf::outside::PushClient::shared();
    push.removeAlias(defaults.string("lastLoginAccount").value_or("(null)"), "web");
    push.removeAllTags();
    ZAVIRO::removeUserInfo();
    defaults.remove("sid");
    defaults.set("userLogin", pf::Value(false));
    defaults.set("userLoginThird", pf::Value(false));
    defaults.synchronize();
    ZAVIRO::setAccessToken(std::string(), std::nullopt, std::string("0"), std::string("0"), std::nullopt);
}

void SetCtrl::backToEntryScreen() {
    auto* navigation = navigationController();
    if (!navigation) return;
    // The popped screens, this one among them, stay alive until the steps are done.
    const auto stack = navigation->viewControllers();
    std::shared_ptr<LoginRegViewController> entry;
    for (const auto& screen : stack)
        if (auto found = std::dynamic_pointer_cast<LoginRegViewController>(screen)) {
            found->setFromLoginReg(false);
            entry = found;
        }
    if (entry) {
        navigation->popToViewController(entry.get(), true);
        return;
    }
    navigation->setViewControllers({LoginRegViewController::create()}, true);
}
