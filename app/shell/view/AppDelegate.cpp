/*
 * Brings the application up and passes system events on to the outside services.
 * didFinishLaunching() installs the screen makers, starts analytics, feedback, sharing and push
 * with keys from AppConfig, and then puts the launch screen into the window. Later events (a
 * device token, a received push, an opened address) arrive through their own methods and go to the
 * shared client concerned. The delegate must be owned by a shared_ptr, because openURL() hands out
 * weak references to it.
 */
#include "app/shell/view/AppDelegate.h"

#include "app/article/view/theory/TheoryBanner.h"
#include "app/course/view/list/CourseCentrePages.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/VersionManager.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/guide/FirstGuide.h"
#include "app/shell/view/LoadingViewController.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/MessageNocticeViewController.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "app/shell/view/wheel/WheelTheoryBanner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

// A key missing from the configuration is passed on as empty text.
std::string key(const std::optional<std::string>& value) { return value.value_or(""); }

// Badge, sound and alert, plus one category with two buttons: Accept brings the application to the
// front, Reject is handled in the background. A push shows these buttons when its payload names
// kPushCategory. setUpPush() uses these settings only from system version 8.0 on.
pf::outside::NotificationSettings pushSettings() {
    using pf::outside::NotificationAction;
    NotificationAction accept{"action1_identifier", "Accept", NotificationAction::Activation::Foreground, false, false};
    NotificationAction reject{"action2_identifier", "Reject", NotificationAction::Activation::Background, true, true};
    pf::outside::NotificationSettings settings;
    settings.types = pf::outside::NotificationTypeBadge | pf::outside::NotificationTypeSound |
                     pf::outside::NotificationTypeAlert;
    settings.categories.push_back({AppDelegate::kPushCategory, {accept, reject}});
    return settings;
}

}  // namespace

// Fills the static maker slots through which other code opens these screens without including
// their classes. Each maker builds a new screen per call and sets its origin flag or navigation
// controller before returning it as the base type. A slot has to be filled before its first use,
// so this runs first at launch.
void AppDelegate::installScreens() {
    ShellScreens::mainScreen() = [](bool isFromSetting) {
        auto main = pf::fw::makeBoard<MainViewController>();
        main->setIsFromSetting(isFromSetting);
        return std::shared_ptr<pf::ui::ViewController>(main);
    };
    ShellScreens::projectChoice() = [](bool fromVisit) {
        auto choice = pf::fw::makeBoard<ProjectViewController>();
        choice->setFromVisit(fromVisit);
        return std::shared_ptr<pf::ui::ViewController>(choice);
    };
    ShellScreens::messageNotices() = [](bool fromSetting) {
        auto notices = pf::fw::makeBoard<MessageNocticeViewController>();
        notices->setFromSetting(fromSetting);
        return std::shared_ptr<pf::ui::ViewController>(notices);
    };
    CourseCentrePages::planPage() = [](pf::ui::Rect frame, const std::shared_ptr<pf::ui::NavigationController>& navigation) {
        auto plans = pf::fw::makeBoard<MyPlanViewController>(frame);
        plans->setNavCtrl(navigation);
        return std::shared_ptr<pf::ui::ViewController>(plans);
    };
    TheoryBanner::maker() = [](pf::ui::NavigationController* navigation) {
        return std::shared_ptr<TheoryBanner>(std::make_shared<WheelTheoryBanner>(navigation));
    };
}

// The order matters: the makers are installed before any screen is built, and the outside clients
// are started before the launch screen becomes the root. A push that launched the process is used
// twice, at once by the feedback client and after the delay by push routing.
bool AppDelegate::didFinishLaunching(const pf::Value& launchOptions) {
    installScreens();
    QuestionDataCenterManager::registerWithOfflineQueue();
    FirstGuide::settingFirstLogin();
    initSocialShare();
    // Analytics and feedback share this key, and setUpPush() reads the same one for push.
    const std::string pushKey = key(AppConfig::shareInstance().umengPushKey);
    pf::outside::AnalyticsClient::shared().startWithAppkey(pushKey, VersionManager::reportPolicy, std::nullopt);
    pf::outside::FeedbackClient::shared().setAppkey(pushKey);
    setUpPush();
    if (const auto* payload = launchOptions.get(remoteNotificationKey))
        pf::outside::FeedbackClient::shared().setLaunchRemoteNotification(*payload);
    ApplicationBase::didFinishLaunching(launchOptions);
    navigationController = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<LoadingViewController>());
    navigationController->setLeftPanPopEnabled(true);
    window()->setRootViewController(navigationController);
    if (const auto* payload = launchOptions.get(remoteNotificationKey)) {
        // The payload is copied into the closure, since launchOptions is only a reference and may
        // be gone when the timer fires. The delay lets the launch screen come up before routing
        // starts.
        pf::RunLoop::main().schedule(kLaunchPushDelay, [launchPayload = *payload] {
            UMengPushManage::sharedInstance().routeLaunchPayload(launchPayload);
        });
    }
    return true;
}

void AppDelegate::didReceiveRemoteNotification(const pf::Value& payload) {
    UMengPushManage::sharedInstance().showNotificationAlterWithInfo(payload);
}

// Weibo is registered directly with the open platform, apart from the services in
// initSocialShare(), and is left out when no key is configured.
void AppDelegate::load() {
    const std::string weiboKey = key(AppConfig::shareInstance().sinaAppKey);
    if (!weiboKey.empty()) pf::outside::OpenPlatform::shared().registerWeiboApp(weiboKey);
}

// The application's own key is registered before any platform is connected. The platforms then
// take their ids and secrets from the same configuration.
void AppDelegate::initSocialShare() {
    const auto& config = AppConfig::shareInstance();
    auto& share = pf::outside::ShareClient::shared();
    share.registerApp(key(config.socialShareMobAppKey));
    share.connectWeChat(key(config.WeiXinAppID), "WXApi");
    share.connectWeChat(key(config.WeiXinAppID), key(config.WeiXinAppSecret), "WXApi");
    share.connectQZone(key(config.qqAppid), key(config.qqAppKey), "QQApiInterface", "TencentOAuth");
    share.connectQQ(key(config.qqAppid), "QQApiInterface", "TencentOAuth");
    share.connectSMS();
}

void AppDelegate::setUpPush() {
    auto& push = pf::outside::PushClient::shared();
    push.startWithAppkey(key(AppConfig::shareInstance().umengPushKey), pf::Value());
    // System version 8.0 brought a new way to register, with categories and buttons. Older systems
    // know only the plain notification types, so they get the same three types without the
    // buttons.
    if (!pf::ui::systemVersionAtLeast("8.0"))
        push.registerForRemoteNotificationTypes(pf::outside::NotificationTypeBadge | pf::outside::NotificationTypeSound |
                                                pf::outside::NotificationTypeAlert);
    else
        push.registerRemoteNotificationAndUserNotificationSettings(pushSettings());
    push.setLogEnabled(true);
}

// The token is registered first, then tied to the account stored as the last login, so that pushes
// can be addressed to an account. The alias is the account known when the token arrives; without
// one it is empty text.
void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const pf::Bytes& deviceToken) {
    auto& push = pf::outside::PushClient::shared();
    push.registerDeviceToken(deviceToken);
    push.addAlias(pf::UserDefaults::standard().string("lastLoginAccount").value_or(""),
                  pf::outside::FeedbackClient::shared().aliasType());
}

bool AppDelegate::openURL(const std::string& url, const std::string& sourceApplication, const pf::Value& annotation) {
    ApplicationBase::openURL(url, sourceApplication, annotation);
    auto self = shared_from_this();
    // A prefix match, so longer identifiers that begin with this text are taken as Weibo too.
    // Callers that fit neither prefix fall through to the share client, and the chosen client's
    // answer is returned.
    if (sourceApplication.starts_with("com.sina.weibo"))
        return pf::outside::OpenPlatform::shared().handleWeiboOpenURL(url, std::weak_ptr<pf::outside::WeiboDelegate>(self));
    if (sourceApplication.starts_with("com.tencent")) return pf::outside::OpenPlatform::shared().handleQQOpenURL(url);
    return pf::outside::ShareClient::shared().handleOpenURL(url, sourceApplication, annotation,
                                                            std::weak_ptr<pf::outside::ShareDelegate>(self));
}
