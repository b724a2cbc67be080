// The analytics stand-in: what it records, when it serves, and how its answers arrive.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/outside/AnalyticsClient.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::Value;
using pf::outside::AnalyticsCall;
using pf::outside::AnalyticsClient;

class AnalyticsClientTest : public ::testing::Test {
protected:
    // The client, the loop and the notification centre outlive each test, so recorded calls and
    // queued answers have to be cleared first.
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::NotificationCenter::defaultCenter().resetForTests();
        client.resetForTests();
    }
    void TearDown() override { client.resetForTests(); }
    AnalyticsClient& client = AnalyticsClient::shared();
};

// Calls made before the start are recorded but marked as not served, and their completions do not
// run.
TEST_F(AnalyticsClientTest, RecordsEveryCallInOrderAndServesOnlyOnceStarted) {
    client.event("1000");
    // The failure inside the callback guards against a late answer: the client is started right
    // afterwards and the loop is turned, yet this early check must stay silent.
    client.checkUpdate([](const std::optional<Value>&) { FAIL() << "no key, no answer"; });
    client.startWithAppkey("0123456789abcdef01234567", 6, std::nullopt);
    client.event("2001");
    client.event("UserLog", pf::ValueObject{{"a_b", Value("1")}});
    pf::RunLoop::main().runUntilIdle();

    const auto& calls = client.calls();
    // Two calls before the start, the start itself and two after it make five, so the indexes
    // below follow the call order.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, AnalyticsCall::Kind::Event);
    EXPECT_FALSE(calls[0].served);
    EXPECT_EQ(calls[1].kind, AnalyticsCall::Kind::CheckUpdate);
    EXPECT_FALSE(calls[1].served);
    EXPECT_EQ(calls[2].kind, AnalyticsCall::Kind::Start);
    EXPECT_EQ(calls[2].text, "0123456789abcdef01234567");
    EXPECT_EQ(calls[2].reportPolicy, 6);
    EXPECT_FALSE(calls[2].channel.has_value());
    EXPECT_EQ(calls[4].attributes, Value::object({{"a_b", "1"}}));
    // Lists served events only: "1000" came before the start and is left out, although it is still
    // in calls.
    EXPECT_EQ(client.eventIds(), (std::vector<std::string>{"2001", "UserLog"}));
}

TEST_F(AnalyticsClientTest, UpdateAnswerComesOnceOnALaterTurn) {
    struct Case {
        const char* name;
        // An empty answer stands for a failed check. The completion is still called once and
        // receives the empty value.
        std::optional<Value> answer;
    } cases[] = {
        {"newer version", Value::object({{"update", true}, {"path", "https://store.example/app"}})},
        {"failed check", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The client is shared by both cases, so the previous answer and start are cleared before
        // each one.
        client.resetForTests();
        client.startWithAppkey("k", 6, std::nullopt);
        client.setUpdateAnswer(c.answer);
        std::vector<std::optional<Value>> heard;
        client.checkUpdate([&](const std::optional<Value>& a) { heard.push_back(a); });
        EXPECT_TRUE(heard.empty());
        // Turning the loop here also ensures that the completion, which holds a reference to
        // heard, runs while heard still exists.
        pf::RunLoop::main().runUntilIdle();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.answer);
    }
}

TEST_F(AnalyticsClientTest, RefreshPostsTheParametersAndKeepsThemForLookUp) {
    client.startWithAppkey("k", 6, std::nullopt);
    client.setOnlineParameters(pf::ValueObject{{"WindowNotice", Value("0@@hello")}});
    std::vector<Value> posted;
    // The fixture's address identifies the observer, and the callback writes to a local vector, so
    // it has to be removed before the test ends.
    pf::NotificationCenter::defaultCenter().addObserver(this, AnalyticsClient::onlineConfigNotification, nullptr,
                                                        [&](const pf::Notification& n) { posted.push_back(n.userInfo); });
    client.updateOnlineConfig();
    // The parameters become available with the answer, not with the request, so a look-up before
    // the loop turns finds nothing.
    EXPECT_FALSE(client.getConfigParams("WindowNotice"));
    pf::RunLoop::main().runUntilIdle();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], Value::object({{"WindowNotice", "0@@hello"}}));
    EXPECT_EQ(client.getConfigParams("WindowNotice"), "0@@hello");
    // A name absent from the fetched parameters gives no value rather than an empty text.
    EXPECT_FALSE(client.getConfigParams("ForceUpdate"));
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(AnalyticsClientTest, AResetDropsAnswersStillOnTheirWay) {
    client.startWithAppkey("k", 6, std::nullopt);
    int heard = 0;
    client.checkUpdate([&](const std::optional<Value>&) { ++heard; });
    // The answer is already queued at this point. The reset has to cancel it, since the completion
    // would otherwise run on the next turn.
    client.resetForTests();
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard, 0);
}

TEST_F(AnalyticsClientTest, ScriptFromConfigurationFile) {
    tc::test::TempDir dir;
    auto file = dir.path() / "analytics.json";
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before it is loaded.
    std::ofstream(file) << R"({"onlineParameters": {"ForceUpdate": "[1.0,2.0]@@old"}, "updateAnswer": null})";
    // Set beforehand so that the null in the file has something to replace. The check further down
    // then reports an empty answer, which shows that null overrides the earlier value.
    client.setUpdateAnswer(Value::object({{"update", false}}));
    ASSERT_TRUE(client.loadScriptFile(file));
    EXPECT_EQ(Value(client.onlineParameters()), Value::object({{"ForceUpdate", "[1.0,2.0]@@old"}}));

    client.startWithAppkey("k", 6, std::nullopt);
    std::vector<std::optional<Value>> heard;
    client.checkUpdate([&](const std::optional<Value>& a) { heard.push_back(a); });
    pf::RunLoop::main().runUntilIdle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].has_value());

    // A script of the wrong shape and a missing file are both refused, and the parameters loaded
    // earlier stay as they were.
    EXPECT_FALSE(client.loadScript(Value::object({{"onlineParameters", "not an object"}})));
    EXPECT_FALSE(client.loadScriptFile(dir.path() / "missing.json"));
    EXPECT_EQ(Value(client.onlineParameters()), Value::object({{"ForceUpdate", "[1.0,2.0]@@old"}}));
}

}  // namespace
