// The account session: one per process, fields in name order, only 2xx JSON answers count.
#include <gtest/gtest.h>

#include "app/account/WebManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/account/AccountTestSupport.h"

namespace {

using account_test::AccountFixture;
using pf::net::StubAnswer;

// Collects what a completion delivers. A second completion would overwrite answer and error
// unnoticed, so calls is what exposes it. The block holds a pointer to this Result, which must
// therefore still exist, at the same address, when the completion runs.
struct Result {
    std::optional<pf::Value> answer;
    std::optional<YOAError> error;
    int calls = 0;
    WebManager::Block block() {
        return [this](const auto& a, const auto& e) {
            answer = a;
            error = e;
            ++calls;
        };
    }
};

// The second call passes a different flag and address, yet returns the same object, and the
// request still goes to the first host.
TEST_F(AccountFixture, FirstBaseAddressBindsTheSession) {
    WebManager& first = WebManager::sharedManager(false, "http://first.example");
    WebManager& second = WebManager::sharedManager(true, "http://second.example");
    EXPECT_EQ(&first, &second);
    first.getServerTime([](const auto&, const auto&) {});
    EXPECT_EQ(stub->last().url, "http://first.example/v1/oauth/servertime");
}

TEST_F(AccountFixture, AnswersCountOnlyWithSuccessStatusAndJsonType) {
    struct Case {
        StubAnswer answer;
        std::optional<long long> errorCode;
    };
    // A null errorCode means an answer is expected. The type check tolerates a charset suffix:
    // text/html passes, while image/png fails with -1016 although its body is valid JSON. The
    // text/plain case passes the type check and fails in parsing, hence 3840.
    const Case cases[] = {
        {StubAnswer::envelope(pf::Value()), std::nullopt},
        {StubAnswer::text("{\"Code\":0}").withHeader("Content-Type", "text/html; charset=utf-8"), std::nullopt},
        {StubAnswer::json(pf::Value::object({{"Code", 0}}), 500), -1011},
        {StubAnswer::text("{\"Code\":0}").withHeader("Content-Type", "image/png"), -1016},
        {StubAnswer::text("not json").withHeader("Content-Type", "text/plain"), 3840},
        {StubAnswer::failure(), -1004},
    };
    WebManager& web = WebManager::sharedManager(false, "http://127.0.0.1:1");
    for (const Case& c : cases) {
        // The previous case's wildcard rule has to go first, or it could answer this request too.
        stub->clearRules();
        stub->on("*", "*", c.answer);
        Result result;
        web.request4GetAction("/v1/x", {}, result.block());
        pf::RunLoop::main().runUntilIdle();
        ASSERT_EQ(result.calls, 1);
        // Comparing the two flags for inequality acts as an exclusive or: both set fails, and so
        // does neither.
        EXPECT_NE(result.answer.has_value(), result.error.has_value()) << "exactly one of answer or error";
        EXPECT_EQ(result.error ? std::optional<long long>(result.error->code) : std::nullopt, c.errorCode);
    }
}

TEST_F(AccountFixture, FormFieldsGoInCaseInsensitiveNameOrderAndEscaped) {
    WebManager& web = WebManager::sharedManager(false, "http://127.0.0.1:1");
    web.request4PostAction("/v1/oauth/token", {{"username", "u"}, {"Password", "a+b/c="}, {"grant_type", "g"}},
                           [](const auto&, const auto&) {});
    // Read without running the loop, so the request must reach the stub during the call itself.
    const auto& sent = stub->last();
    ASSERT_EQ(sent.form.size(), 3u);
    // Plain byte order would put "Password" first, as capitals sort before small letters. Ignoring
    // case gives g, p, u.
    EXPECT_EQ(sent.form[0].first, "grant_type");
    EXPECT_EQ(sent.form[1].first, "Password");
    EXPECT_EQ(sent.form[2].first, "username");
    // An unescaped plus sign in a form body would be read back as a space and corrupt the
    // password.
    EXPECT_NE(sent.body.find("a%2Bb%2Fc%3D"), std::string::npos) << sent.body;
    EXPECT_EQ(sent.header("User-Agent").value_or("").rfind("corvane_", 0), 0u);
    EXPECT_NE(sent.header("User-Agent").value_or("").find("; Scale/2.00)"), std::string::npos);
}

TEST_F(AccountFixture, CancelledRequestsReachTheirCompletionAsErrors) {
    // With no answer coming, both requests stay running until something cancels them.
    stub->on("*", "*", StubAnswer::silence());
    WebManager& web = WebManager::sharedManager(false, "http://127.0.0.1:1");
    Result kept, cancelled;
    web.request4GetAction("/v1/user/me", {}, cancelled.block());
    web.request4GetAction("/v1/oauth/valid", {}, kept.block());
    // The path is given without the leading slash that the request had, and must still match it.
    web.cancelHttpOperationWithPath("v1/user/me");
    pf::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(cancelled.error);
    EXPECT_EQ(cancelled.error->code, yoa_errors::kCancelled);
    EXPECT_EQ(kept.calls, 0);
    EXPECT_EQ(web.runningCount(), 1u);
}

}  // namespace
