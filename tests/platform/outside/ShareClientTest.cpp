// The share and open-platform stand-ins: opened addresses answered from the script, "installed"
// both ways, every message recorded with its fields and the scripted outcome delivered later.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/RunLoop.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/ShareClient.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace pf;
using namespace pf::outside;

// These tests drive the process-wide ShareClient and OpenPlatform objects: a script is loaded, a
// call is made, and its return value and recorded arguments are compared. Share outcomes and
// microblog callbacks arrive only once RunLoop::main() is run, so the tests check that nothing has
// come before they pump it. Scripts, call records and registration live in the shared objects,
// which is why the fixture resets them around each test. The listener puts responses and requests
// into one list, each tagged by its key, so one comparison covers both content and order.
class WeiboListener : public WeiboDelegate {
public:
    void didReceiveWeiboResponse(const Value& r) override { calls.push_back(Value::object({{"response", r}})); }
    void didReceiveWeiboRequest(const Value& r) override { calls.push_back(Value::object({{"request", r}})); }
    std::vector<Value> calls;
};

class ShareClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        share.resetForTests();
        open.resetForTests();
    }
    // Resets again after the test, because the same two objects would otherwise carry this script
    // and call log into whatever runs next in the process.
    void TearDown() override {
        share.resetForTests();
        open.resetForTests();
    }
    ShareClient& share = ShareClient::shared();
    OpenPlatform& open = OpenPlatform::shared();
};

TEST_F(ShareClientTest, OpenedAddressesAreAnsweredAsScripted) {
    auto delegate = std::make_shared<ShareDelegate>();
    // With no script loaded the answer is no, so a test that wants an address accepted has to
    // script it first.
    EXPECT_FALSE(share.handleOpenURL("wx123://oauth", "com.tencent.xin", Value(), delegate));
    ASSERT_TRUE(share.loadScript(Value::object({{"handlesOpenURL", true}})));
    EXPECT_TRUE(share.handleOpenURL("wx123://oauth", "com.tencent.xin", Value("note"), delegate));
    // back() is the second call, the one with the note. The delegate is recorded as true, a mark
    // that one was given, and not as the object itself.
    EXPECT_EQ(share.calls().back().arguments,
              Value::object({{"url", "wx123://oauth"}, {"sourceApplication", "com.tencent.xin"}, {"annotation", "note"},
                             {"delegate", true}}));
    EXPECT_FALSE(open.handleQQOpenURL("tencent1://"));
    EXPECT_FALSE(open.handleWeiboOpenURL("wb1://", {}));
    ASSERT_TRUE(open.loadScript(Value::object({{"qqHandlesOpenURL", true}})));
    EXPECT_TRUE(open.handleQQOpenURL("tencent1://"));
}

TEST_F(ShareClientTest, InstalledBothWays) {
    EXPECT_FALSE(open.isWeChatInstalled());
    EXPECT_FALSE(open.isQQInstalled());
    ASSERT_TRUE(open.loadScript(Value::object({{"weChatInstalled", true}, {"qqInstalled", true}})));
    EXPECT_TRUE(open.isWeChatInstalled());
    EXPECT_TRUE(open.isQQInstalled());
    // This script names only qqInstalled, and the WeChat answer set before it stays true: loading
    // a script changes the keys it holds and leaves the others.
    ASSERT_TRUE(open.loadScript(Value::object({{"qqInstalled", false}})));
    EXPECT_TRUE(open.isWeChatInstalled());
    EXPECT_FALSE(open.isQQInstalled());
    // A string where a boolean is expected makes the load report failure.
    EXPECT_FALSE(open.loadScript(Value::object({{"qqInstalled", "yes"}})));
}

TEST_F(ShareClientTest, LinkMessagesAreRecordedAndTheOutcomeComesLater) {
    // The fields are positional: text, default text, image, title, url, description. The record
    // checked at the end of the test shows which is which.
    LinkMessage message{"#家乡# 标题...", "", "http://img.example/1.png", "标题", "http://a.example/1", ""};
    struct Case {
        Value script;
        std::optional<OutsideError> outcome;
    };
    // A null script stands for success and gives an empty outcome; an object with a code and a
    // description gives that error.
    for (const Case& c : {Case{Value(), std::nullopt},
                          Case{Value::object({{"code", -22003}, {"description", "用户取消"}}), OutsideError{-22003, "用户取消"}}}) {
        ASSERT_TRUE(share.loadScript(Value::object({{"shareOutcome", c.script}})));
        std::vector<std::optional<OutsideError>> outcomes;
        // The callback holds outcomes by reference, so the loop must be run before this pass ends
        // and the vector goes away.
        for (ShareTarget target : {ShareTarget::WeChatSession, ShareTarget::WeChatTimeline, ShareTarget::QZone})
            share.shareLink(target, message, true, [&](const std::optional<OutsideError>& e) { outcomes.push_back(e); });
        // Still empty here, which shows that shareLink does not call back from within itself.
        EXPECT_TRUE(outcomes.empty());
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(outcomes, (std::vector<std::optional<OutsideError>>(3, c.outcome)));
    }
    auto links = share.callsTo("shareLink");
    // Two scripts times three targets make six calls, since loading the second script keeps the
    // log. Index 1 is the first pass's second target, WeChatTimeline.
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(links[1].arguments, Value::object({{"target", "WeChatTimeline"}, {"text", "#家乡# 标题..."},
                                                 {"defaultText", ""}, {"image", "http://img.example/1.png"},
                                                 {"title", "标题"}, {"url", "http://a.example/1"},
                                                 {"description", ""}, {"statusBarTips", true}}));
}

TEST_F(ShareClientTest, QQNewsAndMicroblogMessagesAreRecordedWithTheirFields) {
    // The id given here reappears as appId in the record of the later sendQQNews call.
    open.setUpQQ("1104");
    EXPECT_EQ(open.sendQQNews({"http://a.example/1", "标题", "摘要...", "http://img.example/1.png"}), 0);
    EXPECT_EQ(open.calls().back().arguments,
              Value::object({{"appId", "1104"}, {"url", "http://a.example/1"}, {"title", "标题"},
                             {"description", "摘要..."}, {"previewImageUrl", "http://img.example/1.png"}}));

    // An empty key is refused and leaves the app unregistered, yet the attempt is logged:
    // registerWeiboApp appears twice in the operations below.
    EXPECT_FALSE(open.registerWeiboApp(""));
    EXPECT_FALSE(open.isWeiboRegistered());
    EXPECT_TRUE(open.registerWeiboApp("wb-key"));
    open.enableWeiboDebugMode(true);
    Value userInfo = Value::object({{"ShareMessageFrom", "SocialShareView"}, {"Other_Info_1", 123}});
    open.sendWeiboRequest({"#家乡# 标题\nhttp://a.example/1", Bytes{0x89, 'P', 'N', 'G'},
                           WeiboAuthorisationRequest{"http://a.example/1", "all"}, std::nullopt, userInfo});
    EXPECT_EQ(open.operations(), (std::vector<std::string>{"setUpQQ", "sendQQNews", "registerWeiboApp", "registerWeiboApp",
                                                           "enableWeiboDebugMode", "sendWeiboRequest"}));
    const Value& sent = open.calls().back().arguments;
    // The record also holds the registration state at the time of sending, which the second
    // registerWeiboApp call made true.
    EXPECT_EQ(*sent.get("registered"), Value(true));
    EXPECT_EQ(*sent.get("imageData"), Value(Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(*sent.get("authorisation"), Value::object({{"redirectURI", "http://a.example/1"}, {"scope", "all"}}));
    // The token passed as nullopt is recorded as a null under its key, not left out, so the lookup
    // still finds an entry.
    EXPECT_TRUE(sent.get("accessToken")->isNull());
    EXPECT_EQ(*sent.get("userInfo"), userInfo);
}

TEST_F(ShareClientTest, TheMicroblogDelegateHearsTheScriptedCallsFromAJsonFile) {
    tc::test::TempDir dir;
    auto file = dir.path() / "open.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the script is loaded.
    std::ofstream(file) << R"({"weiboHandlesOpenURL": true, "weiboResponses": [{"statusCode": 0}],
                               "weiboRequests": [{"type": "auth"}], "qqSendResult": 3})";
    ASSERT_TRUE(open.loadScriptFile(file));
    auto listener = std::make_shared<WeiboListener>();
    EXPECT_TRUE(open.handleWeiboOpenURL("wb1://response", listener));
    EXPECT_TRUE(listener->calls.empty());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(listener->calls, (std::vector<Value>{Value::object({{"response", Value::object({{"statusCode", 0}})}}),
                                                   Value::object({{"request", Value::object({{"type", "auth"}})}})}));
    // The scripted qqSendResult comes back even for an empty message; without a script the result
    // is 0.
    EXPECT_EQ(open.sendQQNews({}), 3);

    std::ofstream(dir.path() / "share.json") << R"({"handlesOpenURL": true, "shareOutcome": null})";
    ASSERT_TRUE(share.loadScriptFile(dir.path() / "share.json"));
    EXPECT_TRUE(share.handleOpenURL("x://", "", Value(), {}));
}

}  // namespace
