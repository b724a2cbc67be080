// The feedback stand-in: the conversation fetched, posted to and fetched again, a failing fetch,
// the form's post-finished with and without an error, and its script from a JSON file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/RunLoop.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestEnv.h"

namespace {

using namespace pf;
using namespace pf::outside;

// Keeps each outcome in order; an entry without a value means that the post went through.
class Form : public FeedbackDelegate {
public:
    void postFinishedWithError(const std::optional<OutsideError>& error) override { results.push_back(error); }
    std::vector<std::optional<OutsideError>> results;
};

class FeedbackClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        // Fixes the time so that the creation stamp of a posted entry can be compared exactly.
        WallClock::set(1'700'000'000);
        client.resetForTests();
    }
    void TearDown() override {
        client.resetForTests();
        // The clock is process-wide, so it goes back to system time for whatever runs next.
        WallClock::useSystem();
    }
    // Fetches and answers the error the completion reported.
    std::optional<OutsideError> fetch() {
        // Two layers: the outer one tells whether the completion ran at all, the inner one whether
        // it carried an error. A single optional could not tell "no answer yet" from "answered
        // without error".
        std::optional<std::optional<OutsideError>> reported;
        client.get([&](const std::optional<OutsideError>& error) { reported = error; });
        EXPECT_FALSE(reported) << "answers come on a later turn";
        RunLoop::main().runUntilIdle();
        EXPECT_TRUE(reported);
        // If no answer came, the check above has already failed the test, and this returns "no
        // error" instead of reading an empty optional.
        return reported.value_or(std::nullopt);
    }
    FeedbackClient& client = FeedbackClient::shared();
};

// Builds a scripted answer from the other side of the conversation; its creation time is in
// milliseconds.
Value devReply(const char* content, std::int64_t ms) {
    return Value::object({{"content", content}, {"created_at", ms}, {"type", "dev_reply"}, {"is_failed", false},
                          {"reply_id", "D1"}});
}

TEST_F(FeedbackClientTest, APostShowsInTheNextFetchAsTheLearnersEntry) {
    ASSERT_TRUE(client.loadScript(Value::object({{"conversation", Value::list({devReply("您好", 1'600'000'000'000)})}})));
    client.setAppkey("key");
    // Loading the script only prepares the conversation. Entries show up here after a fetch has
    // brought them in.
    EXPECT_TRUE(client.topicAndReplies().empty());
    // False means that the fetch reported no error.
    EXPECT_FALSE(fetch());
    ASSERT_EQ(client.topicAndReplies().size(), 1u);

    client.post(Value::object({{"content", "zhang,来自学习平台项目的意见:好"}}));
    // Posting alone does not change the local copy; the new entry arrives with the next fetch.
    EXPECT_EQ(client.topicAndReplies().size(), 1u);
    EXPECT_FALSE(fetch());
    ASSERT_EQ(client.topicAndReplies().size(), 2u);
    // The stamp is the fixed clock in milliseconds, 1'700'000'000 * 1000, and the client gives its
    // own entry the id R1.
    EXPECT_EQ(client.topicAndReplies()[1],
              Value::object({{"content", "zhang,来自学习平台项目的意见:好"}, {"created_at", 1'700'000'000'000LL},
                             {"type", "user_reply"}, {"is_failed", false}, {"reply_id", "R1"}}));
    // Loading a script and reading the replies are not recorded as operations, so four remain.
    EXPECT_EQ(client.operations(), (std::vector<std::string>{"setAppkey", "get", "post", "get"}));
}

TEST_F(FeedbackClientTest, AFailingFetchReportsItsErrorAndKeepsTheConversation) {
    ASSERT_TRUE(client.loadScript(Value::object({{"conversation", Value::list({devReply("您好", 1)})}})));
    EXPECT_FALSE(fetch());
    // This script names only the error, and the conversation loaded before it stays in place.
    ASSERT_TRUE(client.loadScript(Value::object({{"fetchError", Value::object({{"code", -1009}, {"description", "offline"}})}})));
    client.post(Value::object({{"content", "在吗"}}));
    EXPECT_EQ(fetch(), (std::optional<OutsideError>(OutsideError{-1009, "offline"})));
    // The failed fetch neither clears the old entry nor brings in the new post.
    EXPECT_EQ(client.topicAndReplies().size(), 1u);
    // A null takes the scripted error away again. The post made in the meantime was kept, so the
    // next fetch yields 1 + 1 = 2 entries.
    ASSERT_TRUE(client.loadScript(Value::object({{"fetchError", Value()}})));
    EXPECT_FALSE(fetch());
    EXPECT_EQ(client.topicAndReplies().size(), 2u);
}

TEST_F(FeedbackClientTest, TheFormHearsPostFinishedWithAndWithoutAnError) {
    auto form = std::make_shared<Form>();
    client.setAppkey("key", form);
    Value message = Value::object({{"content", "建议"}, {"contact", Value::object({{"plain", "13800000000"}})}});
    client.post(message);
    EXPECT_TRUE(form->results.empty());
    // Finishes the first post before an error is scripted, so the two outcomes cannot mix.
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(client.loadScript(Value::object({{"postError", Value::object({{"code", 500}, {"description", "busy"}})}})));
    client.post(message);
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(form->results.size(), 2u);
    EXPECT_FALSE(form->results[0]);
    EXPECT_EQ(form->results[1], (std::optional<OutsideError>(OutsideError{500, "busy"})));
    // The message is recorded whole under "message", nested contact included.
    EXPECT_EQ(client.callsTo("post")[0].arguments, Value::object({{"message", message}}));
    // A failed post never reaches the conversation.
    EXPECT_FALSE(fetch());
    // Two posts were made and one failed, so a single entry comes back.
    EXPECT_EQ(client.topicAndReplies().size(), 1u);
}

TEST_F(FeedbackClientTest, PayloadsAliasTypeAndTheFeedbackScreen) {
    auto screen = std::make_shared<ui::ViewController>();
    client.setLaunchRemoteNotification(Value());
    client.didReceiveRemoteNotification(Value::object({{"feedback", "1"}}));
    client.setFeedbackViewController(screen, false);
    // No script has set an alias type since the reset, so the default applies.
    EXPECT_EQ(client.aliasType(), FeedbackClient::defaultAliasType);
    EXPECT_EQ(client.feedbackViewController(), screen);
    // The third recorded call, after the two payload calls. The screen is recorded by its class
    // name, not as an object.
    EXPECT_EQ(client.calls()[2].arguments, Value::object({{"controller", "ViewController"}, {"shouldPush", false}}));
}

TEST_F(FeedbackClientTest, ScriptsComeFromAJsonFileAndAResetDropsAnswersOnTheirWay) {
    tc::test::TempDir dir;
    auto file = dir.path() / "feedback.json";
    std::ofstream(file) << R"({"aliasType": "FB", "conversation": [{"content": "欢迎", "type": "dev_reply"}]})";
    ASSERT_TRUE(client.loadScriptFile(file));
    EXPECT_FALSE(client.loadScriptFile(dir.path() / "missing.json"));
    // The conversation has to be a list, so a plain text there makes the whole script be refused.
    std::ofstream(dir.path() / "bad.json") << R"({"conversation": "none"})";
    EXPECT_FALSE(client.loadScriptFile(dir.path() / "bad.json"));
    // The value from the good file survives the two refused loads.
    EXPECT_EQ(client.aliasType(), "FB");

    bool answered = false;
    client.get([&](const std::optional<OutsideError>&) { answered = true; });
    // The answer is still waiting for the next turn; the reset discards it and clears the record
    // of calls as well.
    client.resetForTests();
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(client.calls().empty());
}

}  // namespace
