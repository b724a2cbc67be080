// The update check's roads on the analytics stand-in: notices, forced-update rules, update
// answers, failed checks, the one update alert per process, and events by number.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/service/config/AppConfig.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/config/VersionManager.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "tests/app/service/ServiceTestSupport.h"

namespace {

using pf::Value;
using pf::outside::AnalyticsCall;
using pf::outside::AnalyticsClient;
using pf::ui::AlertActionStyle;
using pf::ui::AlertCenter;

constexpr const char* kKey = "0123456789abcdef01234567";

// The manager, the analytics client, the alerts and the application are shared objects, so set-up
// returns them all to their first state. The bundle reports version 2.1, and the ranges in the
// forced-update tests are chosen around that number. Completion answers are collected in a list,
// which tells "called with nothing" apart from "not called".
class VersionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::AppPaths::setRoot(root.path());
        pf::UserDefaults::resetForTests();
        pf::NotificationCenter::defaultCenter().resetForTests();
        AlertCenter::shared().resetForTests();
        pf::ui::Application::shared().resetForTests();
        AnalyticsClient::shared().resetForTests();
        VersionManager::resetForTests();
        // The key is written before the configuration is reset, so the first use in a test reads
        // the file with the key in it.
        bundle.writeAppConfig(Value::object({{"UmengKey", kKey}}));
        AppConfig::resetForTests();
    }
    void TearDown() override {
        VersionManager::resetForTests();
        AnalyticsClient::shared().resetForTests();
        AlertCenter::shared().resetForTests();
        pf::UserDefaults::resetForTests();
        pf::AppPaths::resetForTests();
    }

    // Runs the online road with these parameters and an update answer.
    void runOnlineRoad(pf::ValueObject parameters, std::optional<Value> answer = std::nullopt) {
        client().setOnlineParameters(std::move(parameters));
        client().setUpdateAnswer(std::move(answer));
        manager().checkUpdateConfig([this](const std::optional<Value>& a) { completions.push_back(a); });
        pf::RunLoop::main().runUntilIdle();
    }
    void runPlainCheck(std::optional<Value> answer) {
        client().setUpdateAnswer(std::move(answer));
        manager().checkNewestUpdate([this](const std::optional<Value>& a) { completions.push_back(a); });
        pf::RunLoop::main().runUntilIdle();
    }
    static AnalyticsClient& client() { return AnalyticsClient::shared(); }
    static VersionManager& manager() { return VersionManager::sharedInstance(); }
    static int checks() {
        int n = 0;
        // The comparison counts as 1 or 0, so the sum is the number of update checks sent to the
        // client.
        for (const auto& call : client().calls()) n += call.kind == AnalyticsCall::Kind::CheckUpdate;
        return n;
    }
    // Ending the application is observed through its notification, since the test process itself
    // goes on running.
    static bool terminated() {
        for (const auto& n : pf::NotificationCenter::defaultCenter().recorded())
            if (n.name == pf::ui::Application::willTerminateNotification) return true;
        return false;
    }
    // Reads the history and not the open alerts, so alerts already answered by a button still
    // count. An alert without a title appears as an empty string.
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& entry : AlertCenter::shared().history()) titles.push_back(entry.title.value_or(""));
        return titles;
    }

    tc::test::TempDir root;
    service_test::TestBundle bundle{"com.example.train", Value::object({{"CFBundleShortVersionString", "2.1"}})};
    std::vector<std::optional<Value>> completions;
};

TEST_F(VersionManagerTest, KeyComesFromConfigurationAndStartsTheClient) {
    EXPECT_EQ(manager().appKey, kKey);
    EXPECT_FALSE(manager().alertEnable);
    runPlainCheck(Value::object({{"update", false}}));
    ASSERT_FALSE(client().calls().empty());
    // The start must stand first in the record, ahead of the check that caused it to be needed.
    const AnalyticsCall& start = client().calls().front();
    EXPECT_EQ(start.kind, AnalyticsCall::Kind::Start);
    EXPECT_EQ(start.text, kKey);
    EXPECT_EQ(start.reportPolicy, 6);
    EXPECT_FALSE(start.channel.has_value());
}

TEST_F(VersionManagerTest, WithoutAKeyTheClientIsNotStartedAndTheCheckFailsQuietly) {
    // The key is removed after the manager has taken it from the configuration, so this also shows
    // that a later setting wins.
    manager().setAppKey(std::nullopt);
    runPlainCheck(Value::object({{"update", true}, {"path", "https://store.example/a"}}));
    EXPECT_FALSE(client().isStarted());
    ASSERT_EQ(completions.size(), 1u);
    // The prepared answer announces an update, yet the completion receives nothing. The check thus
    // ended without using the client, but the caller was still told.
    EXPECT_FALSE(completions[0].has_value());
    EXPECT_TRUE(AlertCenter::shared().history().empty());
}

// The plain road, as the launch screen and the settings screen use it.
TEST_F(VersionManagerTest, PlainRoadAnswers) {
    struct Case {
        const char* name;
        bool alertEnable;
        std::optional<Value> answer;
        std::vector<std::string> alerts;  // titles, in order
    } cases[] = {
        {"update, alerts on", true,
         Value::object({{"update", true}, {"update_log", "new things"}, {"path", "https://store.example/a"}}),
         {"最新版本更新提示"}},
        {"update, alerts off", false, Value::object({{"update", true}, {"path", "https://store.example/a"}}), {}},
        {"no update, alerts on", true, Value::object({{"update", false}}), {"当前已是最新版本"}},
        {"no update, alerts off (launch)", false, Value::object({{"update", false}}), {}},
        {"failed, alerts off (offline launch)", false, std::nullopt, {}},
        {"failed, alerts on", true, std::nullopt, {""}},
    };
    // The update alert appears once per process, so an earlier row would silence a later one.
    // Running SetUp() again gives each row a new manager; the list of completions belongs to the
    // fixture and is not touched there, so it is cleared by hand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        completions.clear();
        // Has to follow SetUp(), which resets the manager and with it this setting.
        manager().setAlertEnable(c.alertEnable);
        runPlainCheck(c.answer);
        ASSERT_EQ(completions.size(), 1u);
        // The completion gets the answer, or nothing after a failure, in the same way whether
        // alerts are on or off. The setting decides just what the user sees.
        EXPECT_EQ(completions[0], c.answer);
        EXPECT_EQ(alertTitles(), c.alerts);
        // Even an announced update opens no address until the user presses the button.
        EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty());
    }
}

TEST_F(VersionManagerTest, UpdateAlertOpensTheAddressOnlyWhenAgreedAndOnlyOncePerProcess) {
    manager().setAlertEnable(true);
    Value answer = Value::object({{"update", true}, {"update_log", "log"}, {"path", "https://store.example/a"}});
    runPlainCheck(answer);
    auto alert = AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertMessage(), "log");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"更新", "取消"}));
    EXPECT_EQ(alert->buttonStyles(), (std::vector<AlertActionStyle>{AlertActionStyle::Default, AlertActionStyle::Cancel}));
    EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty());
    ASSERT_TRUE(AlertCenter::shared().pressButton("更新"));
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"https://store.example/a"}));

    // The first alert is already closed, so it is not an open alert that holds back the second
    // one. The check still runs and completes, which is why completions grow to two while the
    // history stays at one.
    runPlainCheck(answer);
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(AlertCenter::shared().history().size(), 1u);
}

TEST_F(VersionManagerTest, OnlyHttpsOrStoreAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://store.example/app", true}, {"itms-apps://itunes.example/app/id1", true},
        {"HTTPS://store.example/app", true}, {"http://store.example/app", false},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
        {"https:///nohost", false},          {"store.example/app", false},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionManager::isOpenableUpdateAddress(c.address), c.opens) << c.address;

    manager().setAlertEnable(true);
    // A refused address does not hold back the alert. The refusal takes effect when the button is
    // pressed, and the press then does nothing visible.
    runPlainCheck(Value::object({{"update", true}, {"path", "http://store.example/a"}}));
    ASSERT_TRUE(AlertCenter::shared().pressButton("更新"));
    EXPECT_TRUE(pf::ui::Application::shared().openedURLs().empty());
}

// A square bracket includes its bound and a round one excludes it: "[2.0,2.1]" holds for 2.1,
// "[2.0,2.1)" does not. One side may be missing altogether, so "(2.0" means anything newer than
// 2.0 and "2.1]" anything up to 2.1. Text without a bracket, or with a curly one, matches nothing,
// so a mistyped rule forces nobody to update.
TEST_F(VersionManagerTest, ForceUpdateRangeGrammar) {
    // An empty bound ranks below any version. That makes "[,2.1]" open at the bottom, since 0.5 is
    // above nothing, but "(1.0,]" can hold for no version, because 2.1 is not below an empty upper
    // bound.
    struct Case {
        const char* range;
        const char* version;
        bool holds;
    } cases[] = {
        {"[2.0,2.1]", "2.1", true},   {"[2.0,2.1)", "2.1", false}, {"(2.0,2.1]", "2.0", false},
        {"[2.0,2.1]", "2.0", true},   {"(2.0,2.2)", "2.1", true},  {"(2.0", "2.1", true},
        {"[2.1", "2.1", true},        {"(2.1", "2.1", false},      {"2.1)", "2.1", false},
        {"2.1]", "2.1", true},        {"[1.2.0", "1.2", false},    {"1.2.0]", "1.2", true},
        {"[,2.1]", "0.5", true},      {"(1.0,]", "2.1", false},    {"{2.0,2.1]", "2.1", false},
        {"[2.0,2.1}", "2.1", false},  {"2.1", "2.0", false},       {"", "2.1", false},
        {"[1.10,1.20]", "1.9", false}, {"[1.9,1.10]", "1.10", true},
    };
    // Parts are compared as numbers: 1.10 lies above 1.9, so "[1.9,1.10]" holds for 1.10, which a
    // plain text comparison would reject. A version with fewer parts ranks lower: 1.2 is below
    // 1.2.0, so it fails "[1.2.0" and passes "1.2.0]".
    for (const Case& c : cases)
        EXPECT_EQ(VersionManager::versionInRange(c.range, c.version), c.holds) << c.range << " with " << c.version;
}

TEST_F(VersionManagerTest, SecondRuleMatchesForcesTheUpdateAndOpensAtOnceAfterConsent) {
    Value answer = Value::object({{"update", true}, {"path", "https://store.example/a"}});
    // Four hyphens separate the rules, and "@@" separates a range from its message. Version 2.1
    // lies above [1.0, 1.5], so the first rule fails; it is inside (2.0,2.1], so the second
    // supplies the alert text.
    runOnlineRoad({{"ForceUpdate", Value("[1.0, 1.5]@@first----(2.0,2.1]@@second")}}, answer);
    EXPECT_TRUE(manager().isForceUpdate);
    auto alert = AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "版本更新");
    EXPECT_EQ(alert->alertMessage(), "second");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"确定", "退出"}));
    // The rules are judged before the client is asked for an update, so no check has gone out
    // while the alert waits.
    EXPECT_EQ(checks(), 0);

    ASSERT_TRUE(AlertCenter::shared().pressButton("确定"));
    // Pressing the button starts the check, and its answer arrives on the loop. The address is
    // opened straight from that answer.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"https://store.example/a"}));
    // On the forced road the caller's completion is not run, so code waiting for it does not
    // continue past the alert.
    EXPECT_TRUE(completions.empty());
    // The user has already agreed, so no second alert asks about the same update.
    EXPECT_EQ(AlertCenter::shared().history().size(), 1u);
}

TEST_F(VersionManagerTest, ForcedAlertExitEndsTheApplication) {
    // A single upper bound: 2.1 is below 2.2, so the rule holds. The exit button ends the
    // application without sending an update check.
    runOnlineRoad({{"ForceUpdate", Value("2.2)@@too old")}});
    ASSERT_TRUE(AlertCenter::shared().pressButton("退出"));
    EXPECT_TRUE(terminated());
    EXPECT_EQ(checks(), 0);
}

TEST_F(VersionManagerTest, NoRuleMatchesAsksForANewerVersionOnThePlainTerms) {
    manager().setAlertEnable(true);
    // Version 2.1 is above the first range, and "2.1)" excludes 2.1 itself. With both rules
    // failing, the road continues as a plain check, with its completion and its alert setting.
    runOnlineRoad({{"ForceUpdate", Value("[1.0,2.0]@@old----2.1)@@older")}}, Value::object({{"update", false}}));
    EXPECT_FALSE(manager().isForceUpdate);
    EXPECT_EQ(checks(), 1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], Value::object({{"update", false}}));
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"当前已是最新版本"}));
}

// The text before "@@" is the notice type and decides the buttons; the rest is the message. Type 0
// offers a "read" button, type 1 leaves nothing but the exit, and the unknown type 7 falls back to
// a plain confirmation.
TEST_F(VersionManagerTest, WindowNoticeRoads) {
    struct Case {
        const char* name;
        const char* notice;
        std::vector<std::string> buttons;  // empty: no alert
        std::vector<AlertActionStyle> styles;
        bool completes;
    } cases[] = {
        {"type 0", "0@@read me", {"已阅", "确定"}, {AlertActionStyle::Default, AlertActionStyle::Default}, true},
        {"type 1", "1@@closed", {"退出"}, {AlertActionStyle::Cancel}, true},
        {"other type", "7@@fyi", {"确定"}, {AlertActionStyle::Default}, true},
        {"no separator", "just text", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run for each row, so that no alert or manager state from the previous notice is left.
        SetUp();
        completions.clear();
        runOnlineRoad({{"WindowNotice", Value(c.notice)}});
        // No button has been pressed yet, so the completion runs when the notice is shown and does
        // not wait for the user. It receives the notice under its parameter name and not an update
        // answer. Text without a separator gives neither an alert nor a completion.
        ASSERT_EQ(completions.size(), c.completes ? 1u : 0u);
        if (c.completes) {
            EXPECT_EQ(completions[0], Value::object({{"WindowNotice", c.notice}}));
        }
        if (c.buttons.empty()) {
            EXPECT_TRUE(AlertCenter::shared().history().empty());
            // There is no alert to inspect, and the assertion below would fail on an empty top().
            continue;
        }
        auto alert = AlertCenter::shared().top();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertTitle(), "公告");
        EXPECT_EQ(alert->buttonTitles(), c.buttons);
        EXPECT_EQ(alert->buttonStyles(), c.styles);
    }
}

TEST_F(VersionManagerTest, ReadNoticeIsNotShownAgainUntilItsTextChanges) {
    // The rule "9.0]" has no lower bound and 2.1 is below 9.0, so it always applies here. The
    // forced-update alert thus marks that the road went past the notice.
    pf::ValueObject parameters{{"WindowNotice", Value("0@@read me")}, {"ForceUpdate", Value("9.0]@@old")}};
    runOnlineRoad(parameters);
    ASSERT_TRUE(AlertCenter::shared().pressButton("已阅"));
    // The message is stored without its "0@@" type, and a later notice is compared with this text.
    EXPECT_EQ(pf::UserDefaults::standard().string(VersionManager::noticeMessageKey), "read me");
    // Pressing went on to the forced-update rules, which match 2.1.
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"公告", "版本更新"}));

    // Just the alerts are cleared. The stored message and the manager stay, so the next run is a
    // later check by the same user.
    AlertCenter::shared().resetForTests();
    completions.clear();
    runOnlineRoad(parameters);
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"版本更新"}));
    // The completion still runs once although the notice itself is not shown.
    EXPECT_EQ(completions.size(), 1u);

    AlertCenter::shared().resetForTests();
    runOnlineRoad({{"WindowNotice", Value("0@@news")}});
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"公告"}));
    // The plain confirmation removes the remembered text instead of storing the new one, so "read
    // me" is gone and "news" is not marked as read.
    ASSERT_TRUE(AlertCenter::shared().pressButton("确定"));
    EXPECT_FALSE(pf::UserDefaults::standard().string(VersionManager::noticeMessageKey));
}

TEST_F(VersionManagerTest, ClosedNoticeExitEndsTheApplication) {
    runOnlineRoad({{"WindowNotice", Value("1@@closed for maintenance")}});
    // Showing the notice must not end the application by itself; that happens with the button
    // press below.
    EXPECT_FALSE(terminated());
    ASSERT_TRUE(AlertCenter::shared().pressButton("退出"));
    EXPECT_TRUE(terminated());
}

// There is no fixture here, so the shared client is reset by hand at both ends. It is started with
// the same policy and absent channel that the manager passes.
TEST(UMengAnalysisManagerTest, EventsAreRecordedByNumber) {
    auto& client = AnalyticsClient::shared();
    client.resetForTests();
    client.startWithAppkey(kKey, 6, std::nullopt);
    for (unsigned number : {1000u, 2003u, 5006u, 8007u}) UMengAnalysisManager::sharedInstance().analysisEvent(number);
    // Numbers turn into plain decimal text, in the order of the calls.
    EXPECT_EQ(client.eventIds(), (std::vector<std::string>{"1000", "2003", "5006", "8007"}));
    for (const auto& call : client.calls())
        if (call.kind == AnalyticsCall::Kind::Event) {
            EXPECT_TRUE(call.attributes.isNull());
        }
    client.resetForTests();
}

}  // namespace
