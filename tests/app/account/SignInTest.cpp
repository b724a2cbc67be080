// Password sign-in with the picture verify code, the user record that ends it, and the log entry.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/account/YOAUserObject.h"
#include "app/account/YOAVerifyCodeObject.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/account/AccountTestSupport.h"

namespace {

using account_test::AccountFixture;
using account_test::kLaunchTime;
using account_test::Outcome;
using account_test::tokenData;
using pf::net::StubAnswer;

// Follows a password sign-in from the time request through the token grant to the user record,
// together with the picture verify code and the password change. A refused grant can leave a
// session id in the shared ZAVIRO instance, which the next attempt sends along with the typed
// code; success clears it. The SignIn fixture answers the time request, so a test sets up just the
// grant and what follows it. Other tests look at what is kept when a step fails and at what the
// log may show.
std::string pictureBase64() {
    std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "account_verifycode.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return pf::base64Encode(bytes.str());
}

class SignIn : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        stub->on("GET", "/v1/oauth/servertime",
                 StubAnswer::envelope(pf::Value::object({{"Now", "/Date(1500000000000+0800)/"}})));
    }
    // Turns the loop until idle before returning. The handlers point to the local Outcome, so none
    // may still be waiting when it goes out of scope.
    Outcome signIn(ZAVIRO::Text verifyCode, ZAVIRO::Text solution = std::nullopt) {
        Outcome outcome;
        ZAVIRO::loginWithUserName("learner", "pw", verifyCode, solution, outcome.success(), outcome.failure());
        pf::RunLoop::main().runUntilIdle();
        return outcome;
    }
};

TEST_F(SignIn, RefusalWithPictureSetsTheSessionThatTheTypedCodeCarries) {
    // The two grants get different answers in turn: first a refusal that demands a code and brings
    // a session and a picture, then a token.
    stub->onSequence("POST", "/v1/oauth/token",
                     {StubAnswer::envelope(pf::Value::object({{"HasCode", true},
                                                              {"SessionId", "s-77"},
                                                              {"Image", pictureBase64()}}),
                                           400041, "请输入验证码"),
                      StubAnswer::envelope(tokenData("a1", "r1", 1500000000, 7200))});
    answerUserRecord();

    Outcome refused = signIn(std::nullopt);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, 400041);
    EXPECT_EQ(refused.error->message, "请输入验证码");
    // Two levels have to be told apart: the optional says whether the refusal carried Data at all,
    // the pointer inside says whether there is a picture.
    ASSERT_TRUE(refused.error->verifyCodeImg.has_value());
    EXPECT_NE(*refused.error->verifyCodeImg, nullptr);
    EXPECT_EQ(ZAVIRO::sharedInstance().sessionID, "s-77");
    // No session was known when the first grant went out, so the field must be missing, not sent
    // as empty text.
    EXPECT_FALSE(stub->last("/v1/oauth/token").formValue("session_id"));

    // Carries no session argument: "s-77" has to come from the shared instance, where the refusal
    // left it.
    Outcome accepted = signIn("2468", "corvane");
    ASSERT_TRUE(accepted.info && accepted.info->user_info) << (accepted.error ? accepted.error->message : "");
    const auto& grant = stub->last("/v1/oauth/token");
    EXPECT_EQ(grant.formValue("session_id"), "s-77");
    EXPECT_EQ(grant.formValue("verifycode"), "2468");
    EXPECT_EQ(grant.formValue("solution"), "corvane");
    EXPECT_EQ(grant.formValue("grant_type"), "password");
    // The session is used up by the successful sign-in, so a later attempt does not send a stale
    // one.
    EXPECT_EQ(ZAVIRO::sharedInstance().sessionID, "");
    EXPECT_EQ(ZAVIRO::accessToken(), "a1");
    ASSERT_TRUE(ZAVIRO::userInfo());
    EXPECT_EQ(ZAVIRO::userInfo()->userName, "learner");
}

TEST_F(SignIn, BlankCodeAndSolutionAreNotSent) {
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(pf::Value(), 400002, "wrong"));
    // White space counts as no code and no solution, so the fields are left out of the form
    // altogether.
    Outcome refused = signIn("   ", " \n");
    ASSERT_TRUE(refused.error);
    EXPECT_FALSE(refused.error->verifyCodeImg.has_value()) << "Data null: the description alone";
    const auto& grant = stub->last("/v1/oauth/token");
    EXPECT_FALSE(grant.formValue("session_id"));
    EXPECT_FALSE(grant.formValue("verifycode"));
    EXPECT_FALSE(grant.formValue("solution"));
}

TEST_F(SignIn, RefusalWithoutDemandedCodeHoldsANullPicture) {
    stub->on("POST", "/v1/oauth/token",
             StubAnswer::envelope(pf::Value::object({{"HasCode", false}}), 400002, "wrong"));
    Outcome refused = signIn(std::nullopt);
    ASSERT_TRUE(refused.error && refused.error->verifyCodeImg.has_value());
    // Data came, but HasCode is false, so the optional is filled with a null pointer. Code that
    // shows the picture must check both levels.
    EXPECT_EQ(*refused.error->verifyCodeImg, nullptr);
}

TEST_F(SignIn, FailedUserReadEndsTheSignInButKeepsTheNewToken) {
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData("a1", "r1", 1500000000, 7200)));
    // The grant succeeds and just the user read breaks. The token is stored before that read, so
    // it remains although the sign-in is reported as failed; HTTP status 500 comes out as code
    // -1011.
    stub->on("GET", "/v1/user/me", StubAnswer::text("oops", 500));
    Outcome outcome = signIn(std::nullopt);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, -1011);
    EXPECT_EQ(ZAVIRO::accessToken(), "a1");
    EXPECT_FALSE(ZAVIRO::userInfo());
}

TEST_F(SignIn, LogEntryShowsUserAndPathButNoSecret) {
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(pf::Value(), 400002, "wrong"));
    // Sets a session as an earlier refusal would have left it, so the sign-in below runs with both
    // a session and a typed code.
    ZAVIRO::sharedInstance().sessionID = "s-1";
    pf::DebugSinkCapture capture;
    signIn("2468");
    // These two calls bring further secrets into play, a refresh token and a third-party token.
    // Their results don't matter, so the handlers are empty.
    ZAVIRO::refreshToken("refresh-secret", [](const YOAInfo&) {}, [](const YOAError&) {});
    ZAVIRO::loginWithThirdToken("third-secret", "corvane", [](const YOAInfo&) {}, [](const YOAError&) {});
    pf::RunLoop::main().runUntilIdle();
    const std::string log = capture.text();
    EXPECT_NE(log.find("ZAVIRO action = "), std::string::npos);
    EXPECT_NE(log.find("/v1/oauth/token"), std::string::npos);
    EXPECT_NE(log.find("learner"), std::string::npos);
    // Index 0 is the password grant, because signIn ran to its end before the other two calls
    // began. What is looked for in the log is the encrypted form as it was sent.
    const std::string password = stub->requestsTo("/v1/oauth/token")[0].formValue("password").value_or("?");
    for (const std::string& secret : {password, std::string("dev-client-secret"), std::string("refresh-secret"),
                                      std::string("third-secret"), std::string("2468")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(SignIn, VerifyCodeRecordCarriesPictureAndSession) {
    stub->on("GET", "/v1/oauth/token/verifycode",
             StubAnswer::envelope(pf::Value::object({{"HasCode", true}, {"SessionId", "s-9"}, {"Image", pictureBase64()}}),
                                  0, "ok"));
    Outcome outcome;
    ZAVIRO::verifycodeWithSuccess(outcome.success(), outcome.failure());
    pf::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(outcome.info && outcome.info->verify_code);
    const auto& record = *outcome.info->verify_code;
    EXPECT_TRUE(record.hasCode);
    EXPECT_EQ(record.sessionID, "s-9");
    EXPECT_EQ(record.message, "ok");
    EXPECT_NE(record.verifyCodeImage, nullptr);
    // Asking for a picture also sets the shared session, just as a refused sign-in does, so the
    // next sign-in can carry it.
    EXPECT_EQ(ZAVIRO::sharedInstance().sessionID, "s-9");
    EXPECT_EQ(stub->last().queryValue("appId"), "10001");
}

TEST_F(SignIn, PasswordChangeReportsTheAnswerWhateverItsCode) {
    // The change sends the stored access token, so one has to be there first; created at launch
    // time with 7200 s to live, it is fresh.
    storeToken("a1", "r1", static_cast<std::int64_t>(kLaunchTime), 7200);
    stub->on("POST", "/v1/user/yoapassword/edit", StubAnswer::envelope(pf::Value(), 400002, "原密码错误"));
    Outcome outcome;
    // An empty solution keeps the call on the yoapassword path, and the field is still sent, as
    // empty text.
    ZAVIRO::changePassword("old", "new", "", outcome.success(), outcome.failure());
    pf::RunLoop::main().runUntilIdle();
    // Success here means that the service answered. The refusal 400002 arrives through the success
    // handler, so callers have to read code and message in the info.
    ASSERT_TRUE(outcome.info);
    EXPECT_EQ(outcome.info->code, pf::Value(400002));
    EXPECT_EQ(outcome.info->message, pf::Value("原密码错误"));
    const auto& sent = stub->last("/v1/user/yoapassword/edit");
    EXPECT_EQ(sent.formValue("solution"), "");
    EXPECT_EQ(sent.formValue("access_token"), "a1");

    // One space is enough to switch to the custom solution's path, unlike in the sign-in, where
    // blank solutions are dropped. The count is read without turning the loop, as the request is
    // made during the call.
    ZAVIRO::changePassword("old", "new", " ", outcome.success(), outcome.failure());
    EXPECT_EQ(stub->count("/v1/user/solution/custom/password/edit"), 1u) << "white space counts as a solution here";
}

}  // namespace
