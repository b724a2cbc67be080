// The push stand-in as the application delegate uses it at launch and afterwards: the start-up
// registrations for old and new systems, the device token and the alias after it, payloads at
// launch and while running, aliases and tags; and nothing of it reaches the network.
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Version.h"
#include "platform/framework/ApplicationBase.h"
#include "platform/net/StubHttpClient.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/ShareClient.h"
#include "platform/ui/Application.h"

namespace {

using namespace pf;
using namespace pf::outside;

// Used as the key for analytics, feedback and push alike, so the tests can compare against one
// value.
constexpr const char* kKey = "push-key";

// The start-up sequence of the client's application delegate, in its order.
class StartUpDelegate : public fw::ApplicationBase {
public:
    // Sets up the outside clients first, then registers for push in the way the system version
    // calls for, passes on any launch payload and ends with the base class. The tests below
    // compare the recorded operations with this order, so moving a call here changes their
    // expectations.
    bool didFinishLaunching(const Value& options) override {
        ShareClient& share = ShareClient::shared();
        share.registerApp("share-key");
        share.connectWeChat("wx-id", "WXApi");
        // A second form of the same connection, with a secret. It is recorded separately, which is
        // why the platform list holds WeChat twice.
        share.connectWeChat("wx-id", "wx-secret", "WXApi");
        share.connectQZone("qq-id", "qq-key", "QQApiInterface", "TencentOAuth");
        share.connectQQ("qq-id", "QQApiInterface", "TencentOAuth");
        share.connectSMS();
        AnalyticsClient::shared().startWithAppkey(kKey, 6, std::nullopt);
        FeedbackClient::shared().setAppkey(kKey);
        PushClient& push = PushClient::shared();
        // Hands over a null value, not the launch options received; the recorded call is checked
        // for exactly that.
        push.startWithAppkey(kKey, Value());
        // The comparison is below zero only for versions before 8.0, so 8.0 itself takes the newer
        // registration.
        if (compareVersions(Device::current().systemVersion(), "8.0") < 0) {
            push.registerForRemoteNotificationTypes(NotificationTypeBadge | NotificationTypeSound | NotificationTypeAlert);
        } else {
            // The last two fields are left out and come out as false. The reject action sets both,
            // authentication required and destructive, to true.
            NotificationAction accept{"action1_identifier", "Accept", NotificationAction::Activation::Foreground};
            NotificationAction reject{"action2_identifier", "Reject", NotificationAction::Activation::Background, true, true};
            push.registerRemoteNotificationAndUserNotificationSettings(
                {NotificationTypeBadge | NotificationTypeSound | NotificationTypeAlert, {{"category1", {accept, reject}}}});
        }
        push.setLogEnabled(true);
        const Value* payload = options.get(remoteNotificationKey);
        // Called at every launch: get gives a null pointer when the key is absent, and a null
        // value is then passed on in place of the payload.
        FeedbackClient::shared().setLaunchRemoteNotification(payload ? *payload : Value());
        // This class posts no launch notifications itself. It passes the options to the base
        // class, which the launch payload tests rely on for their signals.
        return ApplicationBase::didFinishLaunching(options);
    }
    // The token is registered before the alias, and the alias type is read only now, so a type
    // scripted before the token arrives is the one used.
    void didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& token) override {
        PushClient::shared().registerDeviceToken(token);
        PushClient::shared().addAlias("learner", FeedbackClient::shared().aliasType());
    }
    void didFailToRegisterForRemoteNotificationsWithError(const std::string& error) override { failures.push_back(error); }
    void didReceiveRemoteNotification(const Value& payload) override { received.push_back(payload); }

    std::vector<std::string> failures;
    std::vector<Value> received;
};

class PushClientTest : public ::testing::Test {
protected:
    // Also called by hand inside one test, so it has to give a fresh start however often it runs.
    // The stub takes the place of the shared HTTP client, and the delegate is installed because
    // token, errors and running payloads reach it through the application.
    void SetUp() override {
        RunLoop::main().resetForTests();
        NotificationCenter::defaultCenter().clearRecorded();
        Device::current().resetForTests();
        push.resetForTests();
        FeedbackClient::shared().resetForTests();
        ShareClient::shared().resetForTests();
        AnalyticsClient::shared().resetForTests();
        net::HttpClient::setShared(http);
        ui::Application::shared().setDelegate(app);
    }
    void TearDown() override {
        // Nothing of the outside clients goes through the network.
        EXPECT_TRUE(http->requests().empty());
        // The application is shared, so the delegate is detached before the fixture goes; a later
        // test would otherwise still find this one.
        ui::Application::shared().setDelegate({});
        net::HttpClient::setShared(nullptr);
        push.resetForTests();
        FeedbackClient::shared().resetForTests();
        ShareClient::shared().resetForTests();
        AnalyticsClient::shared().resetForTests();
    }

    PushClient& push = PushClient::shared();
    std::shared_ptr<net::StubHttpClient> http = std::make_shared<net::StubHttpClient>();
    std::shared_ptr<StartUpDelegate> app = std::make_shared<StartUpDelegate>();
};

TEST_F(PushClientTest, StartUpRegistersByTheSystemVersion) {
    const Value plainTypes = Value::list({"badge", "sound", "alert"});
    for (const char* version : {"7.1", "8.0"}) {
        // gtest runs the set-up once per test, but each version needs empty records: the indexes
        // below count from the first call of this launch. It also resets the device, so the
        // version must be set after it.
        SetUp();
        Device::current().setSystemVersion(version);
        app->didFinishLaunching(Value::object({}));
        bool old = std::string(version) == "7.1";
        // Both branches make three calls in the same places and differ only in the middle one.
        std::vector<std::string> expected{"startWithAppkey",
                                          old ? "registerForRemoteNotificationTypes"
                                              : "registerRemoteNotificationAndUserNotificationSettings",
                                          "setLogEnabled"};
        EXPECT_EQ(push.operations(), expected) << version;
        EXPECT_EQ(push.calls()[0].arguments, Value::object({{"appKey", kKey}, {"launchOptions", Value()}}));
        const Value& registration = push.calls()[1].arguments;
        // The combined flags are recorded as a list of names in the order badge, sound, alert, and
        // both kinds of registration share this part.
        EXPECT_EQ(*registration.get("types"), plainTypes);
        if (!old) {
            // Read for the newer system only, since the older registration passes no categories.
            const Value& category = (*registration.get("categories")->listValue())[0];
            EXPECT_EQ(*category.get("identifier"), Value("category1"));
            EXPECT_EQ(*category.get("actions"),
                      Value::list({Value::object({{"identifier", "action1_identifier"}, {"title", "Accept"},
                                                  {"activationMode", "foreground"},
                                                  {"authenticationRequired", false}, {"destructive", false}}),
                                   Value::object({{"identifier", "action2_identifier"}, {"title", "Reject"},
                                                  {"activationMode", "background"},
                                                  {"authenticationRequired", true}, {"destructive", true}})}));
        }
        EXPECT_EQ(push.calls()[2].arguments, Value::object({{"enabled", true}}));
        // The launch payload call is present although the options are empty; it was made with a
        // null value.
        EXPECT_EQ(FeedbackClient::shared().operations(),
                  (std::vector<std::string>{"setAppkey", "setLaunchRemoteNotification"}));
        std::vector<std::string> platforms;
        for (const auto& c : ShareClient::shared().connections()) platforms.push_back(c.platform);
        // The platforms appear in call order, one entry for each connect call.
        EXPECT_EQ(platforms, (std::vector<std::string>{"WeChat", "WeChat", "QZone", "QQ", "SMS"}));
        // Index 2 is the QZone connection. The id is recorded as appKey and the key as appSecret,
        // a pairing that is easy to swap by mistake.
        EXPECT_EQ(ShareClient::shared().connections()[2].parameters,
                  ValueObject({{"appKey", "qq-id"}, {"appSecret", "qq-key"}, {"client", "QQApiInterface"},
                               {"authorisationClass", "TencentOAuth"}}));
        EXPECT_EQ(AnalyticsClient::shared().appKey(), std::optional<std::string>(kKey));
    }
}

TEST_F(PushClientTest, TheDeviceTokenReachesTheDelegateOnALaterTurnAndTheAliasFollows) {
    // The token is scripted as text and arrives as its bytes, so the 14 characters become the 14
    // bytes compared below.
    ASSERT_TRUE(push.loadScript(Value::object({{"deviceToken", "device-token-1"}})));
    ASSERT_TRUE(FeedbackClient::shared().loadScript(Value::object({{"aliasType", "UMENG_FEEDBACK_ALIAS"}})));
    app->didFinishLaunching(Value::object({}));
    // The launch has asked for the token, but the answer waits for the loop.
    EXPECT_FALSE(push.registeredDeviceToken());
    // One run carries the whole chain: the token reaches the delegate, which registers it and then
    // adds the alias.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(push.registeredDeviceToken(), std::optional<Bytes>(Bytes{'d', 'e', 'v', 'i', 'c', 'e', '-', 't', 'o',
                                                                        'k', 'e', 'n', '-', '1'}));
    auto ops = push.operations();
    // Three operations at launch plus these two make five. Both registration branches record one
    // operation, so the count does not depend on the system version.
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[3], "registerDeviceToken");
    EXPECT_EQ(ops[4], "addAlias");
    EXPECT_EQ(push.calls()[4].arguments, Value::object({{"alias", "learner"}, {"type", "UMENG_FEEDBACK_ALIAS"}}));
}

TEST_F(PushClientTest, AFailedRegistrationReachesItsEntryAndRegistrationBeforeAStartGetsNoAnswer) {
    push.setDeviceToken(Bytes{1, 2});
    // A token is available, but the client has not been started, so this registration gets neither
    // a token nor an error.
    push.registerForRemoteNotificationTypes(NotificationTypeAlert);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(push.registeredDeviceToken());

    ASSERT_TRUE(push.loadScript(Value::object({{"registrationError", Value::object({{"code", 3010},
                                                                                    {"description", "no entitlement"}})}})));
    // The launch starts the client and registers again, this time with an error scripted.
    app->didFinishLaunching(Value::object({}));
    RunLoop::main().runUntilIdle();
    // Only the description reaches the delegate. A single entry also shows that the registration
    // made before the start did not fail belatedly.
    EXPECT_EQ(app->failures, std::vector<std::string>{"no entitlement"});
    EXPECT_FALSE(push.registeredDeviceToken());
}

TEST_F(PushClientTest, ALaunchPayloadIsSignalledAndAPayloadWhileRunningReachesTheDelegate) {
    Value payload = Value::object({{"noticeTypeId", 4}, {"aps", Value::object({{"alert", "新通知"}})}});
    app->didFinishLaunching(Value::object({{fw::ApplicationBase::remoteNotificationKey, payload}}));
    // Passing on the launch payload is the last thing the delegate asks of the feedback client, so
    // it is the last recorded call.
    EXPECT_EQ(FeedbackClient::shared().calls().back().arguments, Value::object({{"payload", payload}}));
    const auto& posted = NotificationCenter::defaultCenter().recorded();
    auto remote = std::find_if(posted.begin(), posted.end(),
                               [](auto& n) { return n.name == fw::ApplicationBase::remoteNotification; });
    // A fatal check, because the next line reads through the iterator and must not do so at the
    // end of the record.
    ASSERT_NE(remote, posted.end());
    EXPECT_EQ(remote->userInfo, payload);
    // A remote payload must not be signalled as a local one too.
    EXPECT_TRUE(std::none_of(posted.begin(), posted.end(),
                             [](auto& n) { return n.name == fw::ApplicationBase::localNotification; }));

    Value running = Value::object({{"noticeTypeId", 7}});
    // Acts as a payload arriving while the application runs; it reaches the delegate on the next
    // turn, not within this call.
    push.deliverRemoteNotification(running);
    EXPECT_TRUE(app->received.empty());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(app->received, std::vector<Value>{running});
    push.setAutoAlert(false);
    push.didReceiveRemoteNotification(running);
    // Handing a payload to the client is recorded with the payload unchanged under its own key.
    EXPECT_EQ(push.calls().back().arguments, Value::object({{"payload", running}}));
}

TEST_F(PushClientTest, LocalNotificationsAtLaunchAreSignalledToo) {
    Value local = Value::object({{"alertBody", "提醒"}});
    app->didFinishLaunching(Value::object({{fw::ApplicationBase::localNotificationKey, local}}));
    const auto& posted = NotificationCenter::defaultCenter().recorded();
    // The loop is not turned before this check: the signal is posted during the launch call
    // itself.
    EXPECT_TRUE(std::any_of(posted.begin(), posted.end(), [&](auto& n) {
        return n.name == fw::ApplicationBase::localNotification && n.userInfo == local;
    }));
}

TEST_F(PushClientTest, AliasesAndTagsComeAndGoWithoutAnswers) {
    // Started directly instead of through the delegate, so the operations listed below are only
    // those made here.
    push.startWithAppkey(kKey, Value());
    push.addAlias("learner", "web");
    // The same pair again: the call is recorded, but the pair is held once, since a single removal
    // below is enough to clear it.
    push.addAlias("learner", "web");
    push.addAlias("learner", "UMENG_FEEDBACK");
    push.addTag("project-7");
    push.addTag("zh");
    // Removal goes by name and type together, so the alias of the same name under the other type
    // stays.
    push.removeAlias("learner", "web");
    push.removeAlias("nobody", "web");  // harmless
    push.removeAllTags();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(push.aliases(), (std::vector<std::pair<std::string, std::string>>{{"learner", "UMENG_FEEDBACK"}}));
    EXPECT_TRUE(push.tags().empty());
    // Every call is listed, the repeated alias and the removal without effect included: 1 start, 3
    // aliases, 2 tags, 2 removals and 1 clearing make nine.
    EXPECT_EQ(push.operations(), (std::vector<std::string>{"startWithAppkey", "addAlias", "addAlias", "addAlias",
                                                           "addTag", "addTag", "removeAlias", "removeAlias",
                                                           "removeAllTags"}));
    EXPECT_EQ(push.callsTo("removeAlias")[1].arguments, Value::object({{"alias", "nobody"}, {"type", "web"}}));
}

TEST_F(PushClientTest, MalformedScriptsChangeNothing) {
    ASSERT_TRUE(push.loadScript(Value::object({{"deviceToken", "t"}})));
    // The token has to be text and the script an object; each refusal leaves the token loaded
    // before it in place.
    EXPECT_FALSE(push.loadScript(Value::object({{"deviceToken", 5}})));
    EXPECT_FALSE(push.loadScript(Value("x")));
    app->didFinishLaunching(Value::object({}));
    RunLoop::main().runUntilIdle();
    // The launch still delivers the one-byte token from the first script.
    EXPECT_EQ(push.registeredDeviceToken(), std::optional<Bytes>(Bytes{'t'}));
}

}  // namespace
