/*
 * Follows the log upload manager from its start to the events it hands to the shared analytics
 * client, whose recorded calls are then inspected. A start asks for online parameters, and a turn
 * of the main loop delivers them. The JSON text under "UserLogUpload" yields a level mask, and
 * from then on a line goes out as a "UserLog" event when its level shares a bit with the mask.
 * Lines given before the delivery wait in the manager. The client, manager and address probe
 * belong to the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/service/log/ZTUserLogUploadManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"

namespace {

using pf::Value;
using pf::outside::AnalyticsCall;
using pf::outside::AnalyticsClient;

class UserLogUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::NotificationCenter::defaultCenter().resetForTests();
        AnalyticsClient::shared().resetForTests();
        ZTUserLogUploadManager::sharedInstance().resetForTests();
        // A constant address keeps the results independent of the machine. It is in upper case,
        // while the test that matches it lists it in lower case.
        pf::net::Reachability::shared().setAddressProbe(
            [](const std::string&) { return std::optional<std::string>("AA:BB:CC:00:11:22"); });
    }
    void TearDown() override {
        // The probe is shared by the process, so the constant address would otherwise reach later
        // tests.
        pf::net::Reachability::shared().setAddressProbe({});
        AnalyticsClient::shared().resetForTests();
    }

    // Starts as user "u1" and delivers the parameter "UserLogUpload" with this JSON text.
    static void startWithParameters(const std::string& json) {
        // The parameters go in before the start, whose refresh asks for them. They are delivered
        // in the loop turn, not inside the start call.
        AnalyticsClient::shared().setOnlineParameters(pf::ValueObject{{"UserLogUpload", Value(json)}});
        ZTUserLogUploadManager::startWithAppkey("key-1", "u1");
        pf::RunLoop::main().runUntilIdle();
    }

    // The attribute value of every "UserLog" event, in order.
    static std::vector<std::string> sentLines() {
        // The line travels as the attribute's value. The attribute's name holds user and start
        // time, so it is ignored here.
        std::vector<std::string> lines;
        for (const AnalyticsCall& call : AnalyticsClient::shared().calls())
            if (call.kind == AnalyticsCall::Kind::Event && call.text == "UserLog")
                for (const auto& [name, value] : *call.attributes.objectValue()) lines.push_back(value.toText());
        return lines;
    }
    static std::string lastAttributeName() {
        // Searches from the end, so the newest event supplies the name. An empty result means that
        // no event was sent.
        for (auto it = AnalyticsClient::shared().calls().rbegin(); it != AnalyticsClient::shared().calls().rend(); ++it)
            if (it->kind == AnalyticsCall::Kind::Event) return it->attributes.objectValue()->keys().at(0);
        return {};
    }
};

TEST_F(UserLogUploadTest, StartStartsTheClientAndAsksForParameters) {
    ZTUserLogUploadManager::startWithAppkey("key-1", "u1");
    const auto& calls = AnalyticsClient::shared().calls();
    // Both calls are made during the start itself, without a loop turn, and the client is started
    // before it is asked for parameters.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, AnalyticsCall::Kind::Start);
    EXPECT_EQ(calls[0].text, "key-1");
    EXPECT_EQ(calls[1].kind, AnalyticsCall::Kind::RefreshOnlineConfig);
    // Four digits, an underscore and six digits: 4 + 1 + 6 = 11.
    EXPECT_EQ(ZTUserLogUploadManager::sharedInstance().dateStr->size(), 11u);  // MMdd_HHmmss
}

TEST_F(UserLogUploadTest, LevelsDecideWhichLinesAreSent) {
    struct Case {
        const char* parameters;
        std::int64_t expectedLevel;
        std::vector<std::string> sent;  // of lines "app" (1), "vc" (2), "api" (4)
    };
    // A listed user gets the list's level even if it is lower than the one for all, so 6 becomes
    // 1. An entry's own "level" beats "uploaduserKeyLevel", 4 over 1, and an entry may be an
    // object or the bare key. A list of other users gives 0 despite the 7 for all, yet the list
    // beginning with the number 5 leaves that 7 in force. Text that is not JSON gives 0, and
    // nothing is sent.
    const Case cases[] = {
        {R"({"uploadAllUserLevel": 6})", 6, {"vc", "api"}},
        {R"({"uploadAllUserLevel": 6, "uploadUserKeyArray": [{"userKey": "u1"}], "uploaduserKeyLevel": 1})", 1, {"app"}},
        {R"({"uploadUserKeyArray": [{"userKey": "u1", "level": 4}], "uploaduserKeyLevel": 1})", 4, {"api"}},
        {R"({"uploadUserKeyArray": ["u1"], "uploaduserKeyLevel": 3})", 3, {"app", "vc"}},
        {R"({"uploadAllUserLevel": 7, "uploadUserKeyArray": ["other", {"userKey": "x"}]})", 0, {}},
        {R"({"uploadAllUserLevel": 7, "uploadUserKeyArray": [5, "other"]})", 7, {"app", "vc", "api"}},
        {R"(not json)", 0, {}},
    };
    for (const Case& c : cases) {
        // Parameters are taken once per start, so without this reset and a new start the first
        // case's level would remain.
        SetUp();
        startWithParameters(c.parameters);
        ZTUserLogUploadManager::uploadUserLog(Value("app"), 1);
        ZTUserLogUploadManager::uploadUserLog(Value("vc"), 2);
        ZTUserLogUploadManager::uploadUserLog(Value("api"), 4);
        EXPECT_EQ(ZTUserLogUploadManager::sharedInstance().logLevel, c.expectedLevel) << c.parameters;
        EXPECT_EQ(sentLines(), c.sent) << c.parameters;
    }
}

TEST_F(UserLogUploadTest, EventIsNamedAfterUserAndStartAndCutTo50Characters) {
    startWithParameters(R"({"uploadAllUserLevel": 2})");
    // Ten characters more than an event keeps, so that the cut shows.
    std::string longLine(60, 'x');
    ZTUserLogUploadManager::uploadUserLog(Value(longLine), 2);
    const auto& manager = ZTUserLogUploadManager::sharedInstance();
    // User and start time together form the name, so the lines of one run share it.
    EXPECT_EQ(lastAttributeName(), "u1_" + *manager.dateStr);
    EXPECT_EQ(sentLines(), std::vector<std::string>{std::string(50, 'x')});
    EXPECT_EQ(AnalyticsClient::shared().eventIds(), std::vector<std::string>{"UserLog"});
}

TEST_F(UserLogUploadTest, HardwareAddressInAnyCaseMatchesAndNamesTheEvents) {
    // The start passes "u1", which is not listed. The match comes from the hardware address,
    // compared without regard to case.
    startWithParameters(R"({"uploadUserKeyArray": ["aa:bb:cc:00:11:22"], "uploaduserKeyLevel": 2})");
    ZTUserLogUploadManager::uploadUserLog(Value("line"), 2);
    EXPECT_EQ(ZTUserLogUploadManager::sharedInstance().userKey, Value("aa:bb:cc:00:11:22"));
    EXPECT_EQ(lastAttributeName().rfind("aa:bb:cc:00:11:22_", 0), 0u);
}

TEST_F(UserLogUploadTest, LinesBeforeTheParametersAreSentInOrderOnceAllowed) {
    AnalyticsClient::shared().setOnlineParameters(pf::ValueObject{{"UserLogUpload", Value(R"({"uploadAllUserLevel": 2})")}});
    ZTUserLogUploadManager::startWithAppkey("key-1", "u1");
    ZTUserLogUploadManager::uploadUserLog(Value("one"), 2);
    // Level 4 shares no bit with the mask 2 that arrives later, so this line must drop out without
    // disturbing the order of the others.
    ZTUserLogUploadManager::uploadUserLog(Value("skipped"), 4);
    ZTUserLogUploadManager::uploadUserLog(Value("two"), 2);
    ZTUserLogUploadManager::uploadUserLog(Value("three"), 2);
    EXPECT_TRUE(sentLines().empty());
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(sentLines(), (std::vector<std::string>{"one", "two", "three"}));
    // The refused line must be gone as well, not just the three that were sent.
    EXPECT_TRUE(ZTUserLogUploadManager::sharedInstance().tmpUserLogArray.empty());
}

TEST_F(UserLogUploadTest, LaterParametersWithoutANewStartChangeNothing) {
    startWithParameters(R"({"uploadAllUserLevel": 2})");
    // Posts the notification by hand, as a later refresh would. The level stays 2, so the mask
    // does not change in the middle of a run.
    pf::NotificationCenter::defaultCenter().post(
        AnalyticsClient::onlineConfigNotification, nullptr,
        Value::object({{"UserLogUpload", Value(R"({"uploadAllUserLevel": 4})")}}));
    EXPECT_EQ(ZTUserLogUploadManager::sharedInstance().logLevel, 2);
}

TEST_F(UserLogUploadTest, NoUserKeyOrNoTextSendsNothing) {
    startWithParameters(R"({"uploadAllUserLevel": 7})");
    // The mask 7 would admit level 1, but a number is not text and is not sent.
    ZTUserLogUploadManager::uploadUserLog(Value(12), 1);
    // The user key is part of the event's name, so without it even an admitted line is held back
    // from the client.
    ZTUserLogUploadManager::sharedInstance().userKey.reset();
    ZTUserLogUploadManager::uploadUserLog(Value("line"), 1);
    EXPECT_TRUE(sentLines().empty());
}

}  // namespace
