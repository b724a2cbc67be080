// The project information (the header-mode table, caches apart per project and shared by accounts)
// and the application delegate (the order of its calls by system version, the stack rooted at the
// launch screen, the device-token alias, open-address routing, no microblog client without a key).
#include <gtest/gtest.h>

#include "app/service/config/AppConfig.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/LoadingViewController.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/ShareClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/startup/StartupFixture.h"

using pf::net::StubAnswer;

namespace {

class ProjectInformation : public startup_test::StartupFixture {};

TEST_F(ProjectInformation, HeaderModeTable) {
    struct Case {
        std::optional<std::int64_t> words, weather;
        int mode;
    };
    // A flag counts only when it is exactly 1. Words alone give 1, weather alone gives 2, both or
    // neither give 0. So {2, 0} is 0 because 2 is not 1, and a missing value acts like an unset
    // flag: {nullopt, 1} gives 2.
    const Case cases[] = {{1, 0, 1}, {0, 1, 2}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {std::nullopt, 1, 2}, {std::nullopt, std::nullopt, 0}};
    for (const auto& c : cases) {
        GetProjectInfoEntity entity;
        entity.ShowFourWords = c.words;
        entity.ShowWeather = c.weather;
        EXPECT_EQ(GetProjectInfoModel::headerMode(&entity), c.mode);
    }
    // This model has no observer and has loaded nothing, so judgeCenterPartShow has to cope with a
    // missing result.
    auto model = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
    model->judgeCenterPartShow();
    EXPECT_EQ(pf::UserDefaults::standard().integer("isUserEntire"), 0) << "no result stores 0";
}

TEST_F(ProjectInformation, CachedPerProjectAndSharedByAccounts) {
    answerProject("37");
    answerProject("52");
    auto model = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("learner"));
    model->getData();
    // Lets the first answer arrive before the project id changes, so that it is stored while the
    // model still belongs to the first project.
    pass(0.2);
    model->setProId(std::string("52"));
    model->postMyUrl("52");
    pass(0.2);

    // Another account and a new model with nothing in memory: what loadCache finds next was stored
    // under the first account.
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("张三"));
    auto other = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
    // The project id selects the cache entry, so it must be set before loadCache.
    other->setProId(std::string("37"));
    other->loadCache();
    ASSERT_TRUE(other->firstResult());
    EXPECT_EQ(other->firstResult()->Title, "新员工入职培训");
    auto modules = other->firstResult()->Modules.value_or(pf::fw::ObjectList{});
    ASSERT_EQ(modules.size(), 8u);
    // The modules come back from the cache as typed records, not as raw values.
    EXPECT_NE(modules.front().as<ModulesEntity>(), nullptr);
    // Loading again on the same model replaces its result with that of the other project.
    other->setProId(std::string("52"));
    other->loadCache();
    EXPECT_EQ(other->firstResult()->Title, "管理能力提升");
}

class Delegate : public startup_test::StartupFixture {
protected:
    // Each call creates a new delegate, but the outside clients are shared, so their recorded
    // operations carry on from one launch to the next unless they are reset.
    std::shared_ptr<AppDelegate> launch(const pf::Value& options = pf::Value::object({})) {
        auto delegate = std::make_shared<AppDelegate>();
        delegate->didFinishLaunching(options);
        return delegate;
    }
};

TEST_F(Delegate, StartUpCallsTheServicesInOrderAndRootsTheStackAtTheLaunchScreen) {
    // Set before launching, because the version decides how push is registered: the settings call
    // for 10.2, the older types call for 7.1.
    setSystemVersion("10.2");
    auto delegate = launch(pf::Value::object({{"UIApplicationLaunchOptionsRemoteNotificationKey", pf::Value::object({{"noticeTypeId", 1}})}}));
    const auto share = pf::outside::ShareClient::shared().operations();
    ASSERT_FALSE(share.empty());
    EXPECT_EQ(share.front(), "registerApp");
    const auto push = pf::outside::PushClient::shared().operations();
    // Three entries must exist before positions 0 to 2 are read.
    ASSERT_GE(push.size(), 3u);
    EXPECT_EQ(push[0], "startWithAppkey");
    EXPECT_EQ(push[1], "registerRemoteNotificationAndUserNotificationSettings");
    EXPECT_EQ(push[2], "setLogEnabled");
    const auto feedback = pf::outside::FeedbackClient::shared().operations();
    // The notification from the launch options must reach the feedback client; its place among the
    // other calls is not checked.
    EXPECT_NE(std::find(feedback.begin(), feedback.end(), "setLaunchRemoteNotification"), feedback.end());
    ASSERT_TRUE(delegate->navigationController);
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->navigationController);
    EXPECT_NE(dynamic_cast<LoadingViewController*>(delegate->navigationController->viewControllers().front().get()), nullptr);
    EXPECT_FALSE(delegate->navigationController->isLeftPanPopEnabled()) << "off while the launch screen shows";
    EXPECT_FALSE(pf::outside::OpenPlatform::shared().isWeiboRegistered()) << "no microblog key";

    // Clears the calls of the first launch, so that position 1 below belongs to the second one.
    pf::outside::PushClient::shared().resetForTests();
    setSystemVersion("7.1");
    launch();
    EXPECT_EQ(pf::outside::PushClient::shared().operations()[1], "registerForRemoteNotificationTypes");
}

TEST_F(Delegate, TheDeviceTokenAddsTheAccountAsAliasAndOpenedAddressesGoToTheirClient) {
    auto delegate = launch();
    // The account is stored after the launch and before the token arrives, so the alias has to be
    // read when the token comes in, not at start-up.
    pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("learner"));
    delegate->didRegisterForRemoteNotificationsWithDeviceToken({1, 2, 3});
    auto aliases = pf::outside::PushClient::shared().aliases();
    ASSERT_FALSE(aliases.empty());
    EXPECT_EQ(aliases.back().first, "learner");
    // The alias is registered under the feedback client's type, so the push and feedback sides use
    // the same one.
    EXPECT_EQ(aliases.back().second, pf::outside::FeedbackClient::shared().aliasType());

    // One address for each route. The third matches neither of the first two in scheme or in
    // sending application, and the share client handles it.
    delegate->openURL("tencent1://x", "com.tencent.mqq", pf::Value());
    delegate->openURL("wb1://x", "com.sina.weibo", pf::Value());
    delegate->openURL("wx1://x", "com.other.app", pf::Value());
    const auto open = pf::outside::OpenPlatform::shared().operations();
    EXPECT_NE(std::find(open.begin(), open.end(), "handleQQOpenURL"), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), "handleWeiboOpenURL"), open.end());
    const auto share = pf::outside::ShareClient::shared().operations();
    EXPECT_NE(std::find(share.begin(), share.end(), "handleOpenURL"), share.end());
}

}  // namespace
