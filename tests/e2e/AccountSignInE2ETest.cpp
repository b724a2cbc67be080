// End to end: the account client against the devserver's account service over libcurl, with the
// devserver's key pair (its public half in the bundle's YOAConfig.plist).
#include <gtest/gtest.h>

#include "app/account/YOATokenObject.h"
#include "app/account/YOAUserObject.h"
#include "app/account/ZAVIRO.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Makes account calls one after another against a live loopback server and checks both what the
// callbacks deliver and what the server received. A call is given an Outcome whose two callbacks
// write into it, and the run loop is turned until one has fired or 20 seconds have passed. The
// callbacks hold the Outcome's address, so it must stay in place until the answer is in. The
// session id and the stored token in ZAVIRO carry over from call to call, so the order of the
// calls within a test matters.
struct Outcome {
    std::optional<YOAInfo> info;
    std::optional<YOAError> error;
    ZAVIRO::Success success() {
        return [this](const YOAInfo& i) { info = i; };
    }
    ZAVIRO::Failure failure() {
        return [this](const YOAError& e) { error = e; };
    }
    bool done() const { return info || error; }
};

class AccountSignInE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
    }

    // The callbacks write into the local outcome, so the wait comes before the return. A timeout
    // is recorded as a non-fatal failure: the outcome then has neither member set, and the
    // caller's ASSERT_TRUE ends the test.
    Outcome signIn(const std::string& password, ZAVIRO::Text verifyCode) {
        Outcome outcome;
        ZAVIRO::loginWithUserName("learner", password, verifyCode, "corvane", outcome.success(), outcome.failure());
        EXPECT_TRUE(pf::RunLoop::main().runUntil([&] { return outcome.done(); }, 20));
        return outcome;
    }
};

TEST_F(AccountSignInE2E, WrongPasswordThenPictureCodeThenSignedIn) {
    Outcome wrong = signIn("not-the-password", std::nullopt);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->code, 400002) << wrong.error->message;

    Outcome demanded = signIn("pw", std::nullopt);
    ASSERT_TRUE(demanded.error);
    EXPECT_EQ(demanded.error->code, 400041);
    // Two checks, because the optional can be set and still hold a null picture.
    ASSERT_TRUE(demanded.error->verifyCodeImg.has_value());
    EXPECT_NE(*demanded.error->verifyCodeImg, nullptr) << "the picture decodes";
    // Copied before the next sign-in, so that the token request sent with the code can be compared
    // with the session that was current when the picture came.
    const std::string session = ZAVIRO::sharedInstance().sessionID;
    EXPECT_FALSE(session.empty());

    Outcome accepted = signIn("pw", "2468");
    ASSERT_TRUE(accepted.info) << (accepted.error ? accepted.error->message : "");
    ASSERT_TRUE(accepted.info->user_info);
    EXPECT_EQ(accepted.info->user_info->userName, "learner");
    EXPECT_TRUE(accepted.info->user_info->isCanModifyPwd);
    // back() is the newest token request, so this looks at the accepted sign-in and not at an
    // earlier refused one.
    EXPECT_EQ(server.receivedAt("/v1/oauth/token").back().formValue("session_id"), session);

    auto token = ZAVIRO::yoaTokenObj();
    ASSERT_TRUE(token && token->accessToken);
    EXPECT_EQ(token->expireIn, 7200);
    EXPECT_EQ(token->userID, 1001);
    auto user = ZAVIRO::userInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userID, 1001);
    EXPECT_FALSE(user->isCanModifyPwd) << "not kept in the stored record";

    // Later requests carry the stored token, and the service accepts it.
    Outcome checked;
    ZAVIRO::loginWithSuccess(checked.success(), checked.failure());
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return checked.done(); }, 20));
    EXPECT_TRUE(checked.info) << (checked.error ? checked.error->message : "");
    EXPECT_EQ(server.receivedAt("/v1/oauth/valid").back().queryValue("accessToken"), ZAVIRO::accessToken());

    Outcome changed;
    ZAVIRO::changePassword("pw", "pw-2", std::nullopt, changed.success(), changed.failure());
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return changed.done(); }, 20));
    ASSERT_TRUE(changed.info);
    EXPECT_EQ(changed.info->code, pf::Value(0));
    EXPECT_EQ(server.receivedAt("/v1/user/yoapassword/edit").back().formValue("access_token"), ZAVIRO::accessToken());
}

TEST_F(AccountSignInE2E, RenewalReplacesTheTokenAndOtherSystemTokenSignsIn) {
    Outcome third;
    ZAVIRO::loginWithThirdToken("third-sample-token", "corvane", third.success(), third.failure());
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return third.done(); }, 20));
    ASSERT_TRUE(third.info) << (third.error ? third.error->message : "");
    // Taken before the renewal: its refresh token is sent twice below, and its access token is the
    // one the renewed token must differ from.
    const auto first = ZAVIRO::yoaTokenObj();

    Outcome renewed;
    ZAVIRO::refreshToken(first->refreshToken, renewed.success(), renewed.failure());
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return renewed.done(); }, 20));
    ASSERT_TRUE(renewed.info) << (renewed.error ? renewed.error->message : "");
    EXPECT_NE(ZAVIRO::accessToken(), first->accessToken);

    Outcome stale;
    ZAVIRO::refreshToken(first->refreshToken, stale.success(), stale.failure());
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return stale.done(); }, 20));
    ASSERT_TRUE(stale.error);
    EXPECT_EQ(stale.error->code, 400101) << "a used refresh token is spent";
}

}  // namespace
