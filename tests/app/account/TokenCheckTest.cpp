// The once-per-launch token check, the local 75 % rule and the renewal behind both.
#include <gtest/gtest.h>

#include <functional>

#include "app/account/WebManager.h"
#include "app/account/YOATokenObject.h"
#include "app/account/YOAUserObject.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/account/AccountTestSupport.h"

namespace {

using account_test::AccountFixture;
using account_test::kLaunchTime;
using account_test::Outcome;
using account_test::tokenData;
using pf::net::StubAnswer;

// Drives loginWithSuccess through its two stages. Until isValid4Server is set, a check asks the
// service whether the stored token is valid; afterwards the token's age against its lifetime
// decides, and a token that is due is renewed with the refresh grant, followed by a read of the
// user record. The tests set the clock, the stored token and the flag, then compare requests,
// stored token and reports. They also cover checks that share one renewal, answers that arrive
// after the account has changed, the timeout, and the delegate form.
const auto T = static_cast<std::int64_t>(kLaunchTime);

struct TokenCheckCase {
    const char* name;
    bool tokenStored;
    bool online;
    // Sets the stub's answers for the row; it runs after the token is stored and before the check
    // starts.
    std::function<void(pf::net::StubHttpClient&)> answers;
    std::optional<long long> failureCode;  // nothing: success expected
    std::vector<std::string> paths;        // requests sent, in order
    // Tells whether later checks may rely on the local rule. It is not the same as success, as the
    // refusal row shows.
    bool validatedAfter;                   // isValid4Server at the end
    // Null means that no token is stored at the end, which differs from an empty one.
    const char* storedAccessToken;
};

// An answer with a code settles the launch's validation even when it refuses: 401001 is reported
// as a failure, yet the flag becomes true and "a1" stays. Being offline or failing in transport
// settles nothing, so the flag stays false and the next check asks again.
const TokenCheckCase kTokenCheckCases[] = {
    {"NoToken", false, true, [](auto&) {}, 0, {}, false, nullptr},
    {"OfflineOnFirstCheck", true, false, [](auto&) {}, -1005, {}, false, "a1"},
    {"ValidationSuccess", true, true,
     [](auto& stub) { stub.on("GET", "/v1/oauth/valid", StubAnswer::envelope(tokenData("a2", "r2", T, 7200))); },
     std::nullopt, {"/v1/oauth/valid"}, true, "a2"},
    {"NullDataLeadsToRefreshGrant", true, true,
     [](auto& stub) {
         // An envelope without error code but with null Data is no failure: it leads on to the
         // refresh grant.
         stub.on("GET", "/v1/oauth/valid", StubAnswer::envelope(pf::Value()));
         stub.on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData("a3", "r3", T, 7200)));
         stub.on("GET", "/v1/user/me", StubAnswer::envelope(pf::Value::object({{"UserName", "learner"}})));
     },
     std::nullopt, {"/v1/oauth/valid", "/v1/oauth/token", "/v1/user/me"}, true, "a3"},
    {"TransportError", true, true, [](auto& stub) { stub.on("GET", "/v1/oauth/valid", StubAnswer::failure()); },
     -1004, {"/v1/oauth/valid"}, false, "a1"},
    {"RefusalCode", true, true,
     [](auto& stub) { stub.on("GET", "/v1/oauth/valid", StubAnswer::envelope(pf::Value(), 401001, "invalid")); },
     401001, {"/v1/oauth/valid"}, true, "a1"},
};

class TokenCheck : public AccountFixture, public ::testing::WithParamInterface<TokenCheckCase> {};

TEST_P(TokenCheck, ReportsAndStoresAsTheAnswerSays) {
    const TokenCheckCase& c = GetParam();
    // Creation time T equals the fixture's clock, so the token has age 0 and its age can't be what
    // causes a renewal.
    if (c.tokenStored) storeToken("a1", "r1", T, 7200);
    setOnline(c.online);
    c.answers(*stub);

    Outcome outcome;
    ZAVIRO::loginWithSuccess(outcome.success(), outcome.failure());
    pf::RunLoop::main().runUntilIdle();

    ASSERT_EQ(outcome.reports, 1) << stub->describe();
    if (c.failureCode) {
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, *c.failureCode) << outcome.error->message;
    } else {
        EXPECT_TRUE(outcome.info) << (outcome.error ? outcome.error->message : "");
    }
    // Compares the whole list of paths, so an extra request or a changed order fails as well as a
    // missing one.
    std::vector<std::string> paths;
    for (const auto& request : stub->requests()) paths.push_back(request.path);
    EXPECT_EQ(paths, c.paths);
    EXPECT_EQ(ZAVIRO::sharedInstance().isValid4Server, c.validatedAfter);
    // Turns the null pointer into an absent optional, since building a string from null is not
    // allowed.
    EXPECT_EQ(ZAVIRO::accessToken(), c.storedAccessToken ? std::optional<std::string>(c.storedAccessToken) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Answers, TokenCheck, ::testing::ValuesIn(kTokenCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountFixture, TokenCheckValidationCarriesTheTokenAndRefreshCarriesTheRefreshToken) {
    storeToken("a1", "r1", T, 7200);
    stub->on("GET", "/v1/oauth/valid", StubAnswer::envelope(pf::Value()));
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData("a3", "r3", T, 7200)));
    answerUserRecord();
    Outcome outcome;
    ZAVIRO::loginWithSuccess(outcome.success(), outcome.failure());
    pf::RunLoop::main().runUntilIdle();
    // The validation names its parameter accessToken, while the user read below uses access_token;
    // the two spellings are not interchangeable.
    EXPECT_EQ(stub->last("/v1/oauth/valid").queryValue("accessToken"), "a1");
    const auto& grant = stub->last("/v1/oauth/token");
    EXPECT_EQ(grant.formValue("grant_type"), "refresh_token");
    EXPECT_EQ(grant.formValue("refresh_token"), "r1");
    EXPECT_EQ(grant.formValue("client_secret"), "dev-client-secret");
    EXPECT_EQ(grant.formValue("terminal_code"), "2001");
    // The user record must be read with the token just granted, "a3", and not with "a1", which it
    // replaced.
    EXPECT_EQ(stub->last("/v1/user/me").queryValue("access_token"), "a3");
    ASSERT_TRUE(outcome.info && outcome.info->user_info);
    EXPECT_EQ(outcome.info->user_info->userName, "learner");
    ASSERT_TRUE(ZAVIRO::userInfo());
}

TEST_F(AccountFixture, OfflineFirstCheckLetsTheNextCheckTryTheServiceAgain) {
    storeToken("a1", "r1", T, 7200);
    stub->on("GET", "/v1/oauth/valid", StubAnswer::envelope(tokenData("a1", "r1", T, 7200)));
    setOnline(false);
    Outcome offline;
    ZAVIRO::loginWithSuccess(offline.success(), offline.failure());
    // The failure is there without turning the loop, as offline is found before any request is
    // made.
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code, -1005);

    setOnline(true);
    // The first round asks the service and sets the flag. The other two find the token at age 0 of
    // 7200 s and succeed by the local rule, without a request.
    for (int i = 0; i < 3; ++i) {
        Outcome later;
        ZAVIRO::loginWithSuccess(later.success(), later.failure());
        pf::RunLoop::main().runUntilIdle();
        EXPECT_TRUE(later.info);
    }
    EXPECT_EQ(stub->requests().size(), 1u) << "only the first online check goes to the service";
}

// After the launch's validation, the 75 % rule decides alone: 749 of 1000 s is not due, 750 is.
TEST_F(AccountFixture, LocalRuleRenewsAtThreeQuartersOfTheLifetime) {
    storeToken("a1", "r1", T, 1000);
    stub->on("GET", "/v1/oauth/valid", StubAnswer::envelope(tokenData("a1", "r1", T, 1000)));
    // The new token is created at T + 750, the moment of the renewal, so it starts its own
    // lifetime at age 0.
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData("a2", "r2", T + 750, 1000)));
    answerUserRecord();
    Outcome validated;
    ZAVIRO::loginWithSuccess(validated.success(), validated.failure());
    pf::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(validated.info);
    // Forgets the validation request but keeps the answers, so the counts below concern the local
    // rule alone.
    stub->clearRecord();

    pf::WallClock::set(kLaunchTime + 749);
    EXPECT_FALSE(ZAVIRO::accessTokenHasExpire());
    Outcome notDue;
    // With the token not due there is nothing to wait for: success is reported inside the call,
    // and the loop is not turned.
    ZAVIRO::loginWithSuccess(notDue.success(), notDue.failure());
    EXPECT_TRUE(notDue.info) << "reported before the call returns";
    EXPECT_TRUE(stub->requests().empty());

    pf::WallClock::set(kLaunchTime + 750);
    EXPECT_TRUE(ZAVIRO::accessTokenHasExpire());
    Outcome due;
    ZAVIRO::loginWithSuccess(due.success(), due.failure());
    // At 750 s the renewal has to wait for the service, so the call returns with nothing reported
    // yet.
    EXPECT_FALSE(due.done());
    pf::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(due.info);
    EXPECT_EQ(stub->count("/v1/oauth/token"), 1u);
    EXPECT_EQ(ZAVIRO::accessToken(), "a2");
}

TEST_F(AccountFixture, ZeroLifetimeIsDueAtEveryCheckAndNoTokenCountsAsExpired) {
    // Nothing has been stored yet, and a missing token is treated as expired.
    EXPECT_TRUE(ZAVIRO::accessTokenHasExpire());
    storeToken("a1", "r1", T, 0);
    // Three quarters of 0 is 0, and an age of 0 already reaches it, so such a token is due from
    // the moment it is created.
    EXPECT_TRUE(ZAVIRO::accessTokenHasExpire());
    // An empty token is stored as given, unlike an absent one, which leaves the old record in
    // place.
    ZAVIRO::setAccessToken("", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(ZAVIRO::accessToken(), "");
    EXPECT_TRUE(ZAVIRO::accessTokenHasExpire());
}

TEST_F(AccountFixture, ChecksFindingTheTokenDueTogetherShareOneRenewal) {
    // Age 5000 s against a lifetime of 1000 s is far beyond the limit of 750, so every check in
    // this test finds the token due.
    storeToken("a1", "r1", T - 5000, 1000);
    // Skips the validation stage, so the checks go straight to the local rule.
    ZAVIRO::sharedInstance().isValid4Server = true;
    // The delay of one second keeps the renewal open while the other two checks arrive; without it
    // there might be nothing to share.
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData("a2", "r2", T, 1000)).after(1));
    answerUserRecord();
    // Sized in advance, because the handlers hold the addresses of the elements; growing the
    // vector later could move them.
    std::vector<Outcome> outcomes(3);
    for (auto& outcome : outcomes) ZAVIRO::loginWithSuccess(outcome.success(), outcome.failure());
    pf::RunLoop::main().advance(1.5);
    EXPECT_EQ(stub->count("/v1/oauth/token"), 1u);
    EXPECT_EQ(stub->count("/v1/user/me"), 1u);
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.reports, 1);
        EXPECT_TRUE(outcome.info && outcome.info->user_info);
    }

    // A later due check starts a renewal of its own.
    pf::WallClock::set(kLaunchTime + 900);
    // The renewed token was created at T with 1000 s to live, so at 900 s it is past 750 and due
    // again. The shared renewal must have been closed, or this check would wait on it forever.
    Outcome later;
    ZAVIRO::loginWithSuccess(later.success(), later.failure());
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(stub->count("/v1/oauth/token"), 2u);
}

// Signing out as the settings do: the user record gone, an empty access token stored.
void signOut() {
    ZAVIRO::removeUserInfo();
    // Passes an empty text and not nullopt, because setAccessToken ignores a missing token and
    // would leave the old account's record stored.
    ZAVIRO::setAccessToken("", std::nullopt, "0", "0", std::nullopt);
}

// An answer asked for the token stored before a sign-out, or before another sign-in, brings
// nothing of that account back.
TEST_F(AccountFixture, AnAnswerForATokenNoLongerStoredStoresNothing) {
    struct Case {
        const char* name;
        bool due;
        const char* signedInAfter;
    };
    // The first two cases meet a renewal on its way, the third a validation. An empty
    // signedInAfter means that nobody signs in again, so the empty token from signOut must remain.
    for (const auto& c : {Case{"renewal after a sign-out", true, ""}, Case{"renewal after another sign-in", true, "b1"},
                          Case{"validation after another sign-in", false, "b1"}}) {
        SCOPED_TRACE(c.name);
        // Drops the answers of the case before, so that its rules do not add up with the new ones.
        stub->clearRules();
        // A due token is 5000 s old with 1000 s to live; the other is new with 7200 s. Together
        // with the flag on the next line this picks the path: set and due leads to a renewal,
        // unset leads to the validation.
        storeToken("a1", "r1", c.due ? T - 5000 : T, c.due ? 1000 : 7200);
        ZAVIRO::sharedInstance().isValid4Server = c.due;
        stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(tokenData("a2", "r2", T, 1000)).after(1));
        stub->on("GET", "/v1/oauth/valid", StubAnswer::envelope(tokenData("a1x", "r1x", T, 7200)).after(1));
        answerUserRecord("old");
        Outcome outcome;
        ZAVIRO::loginWithSuccess(outcome.success(), outcome.failure());
        // The request is still open, as its answer comes after one second. The account changes
        // beneath it, so the answer belongs to a token that is no longer stored.
        signOut();
        if (*c.signedInAfter) storeToken(c.signedInAfter, "rb", T, 7200);
        pf::RunLoop::main().advance(1.5);
        EXPECT_EQ(ZAVIRO::accessToken(), c.signedInAfter);
        // storeToken writes no user record, so one found here could have come just from the old
        // account's answer.
        EXPECT_FALSE(ZAVIRO::userInfo());
        // The waiting caller is still told the end, as an error, and not left without a report.
        EXPECT_TRUE(outcome.error);
    }
}

TEST_F(AccountFixture, ServiceSilentForTenSecondsTimesOutWithMinus1001) {
    storeToken("a1", "r1", T, 7200);
    stub->on("GET", "/v1/oauth/valid", StubAnswer::silence());
    Outcome outcome;
    ZAVIRO::loginWithSuccess(outcome.success(), outcome.failure());
    // Stops just short of ten seconds to show that the check is still waiting; the next 0.2 s lead
    // past the limit, to 10.1 s in all.
    pf::RunLoop::main().advance(9.9);
    EXPECT_FALSE(outcome.done());
    pf::RunLoop::main().advance(0.2);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, -1001);
    EXPECT_EQ(outcome.error->domain, kWebManagerURLErrorDomain);
    // A timeout does not count as a validation, so the next check will ask the service again.
    EXPECT_FALSE(ZAVIRO::sharedInstance().isValid4Server);
    EXPECT_EQ(stub->inFlightCount(), 0u) << "the timed-out request is cancelled";
}

TEST_F(AccountFixture, DelegateHearsOnlyWhatItImplements) {
    // Claims to implement the failure callback and no other, so that is the one the account code
    // may call. The pairs keep the response type and the code in the order heard.
    struct Listener : YOAHttpRequestDelegate {
        bool implementsDidReceiveFail() const override { return true; }
        void didReceiveFailWithResponseType_error(int type, const YOAError& error) override {
            heard.emplace_back(type, error.code);
        }
        std::vector<std::pair<int, long long>> heard;
    };
    auto listener = std::make_shared<Listener>();
    // No token is stored, so this fails at once and gives the first pair, type 0 with code 0.
    ZAVIRO::loginWithDelegate(listener);
    // Online, so the request goes out, but the loop is not turned and no answer arrives. It
    // accounts for the single request counted below and adds no pair.
    ZAVIRO::verifycode(listener);
    setOnline(false);
    // The same call offline fails at once, with type 2 and code -1005, and sends nothing.
    ZAVIRO::verifycode(listener);
    using Heard = std::vector<std::pair<int, long long>>;
    EXPECT_EQ(listener->heard, (Heard{{0, 0}, {2, -1005}}));
    EXPECT_EQ(stub->count("/v1/oauth/token/verifycode"), 1u);

    ZAVIRO::loginWithDelegate(nullptr);  // the request layer's form: nobody listens
}

}  // namespace
