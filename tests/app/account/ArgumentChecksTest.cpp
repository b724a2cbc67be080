// Every argument check answers at once with its code and text, and sends nothing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/app/account/AccountTestSupport.h"

namespace {

using account_test::AccountFixture;
using account_test::Outcome;

// Runs a table of calls that must be refused before anything reaches the network. A row says
// whether the client is registered and the network up, makes the call, and gives the code and text
// expected. The parameterized test puts the world into that state, calls, and looks at the outcome
// without turning the run loop, so a report that came later would fail it. A separate test covers
// the opposite side: empty client texts pass the check and a request goes out.
struct ArgumentCase {
    const char* name;
    bool registered;
    bool online;
    std::function<void(Outcome&)> call;
    long long code;
    const char* message;
};

// Leaves out the verify code and gives a fixed solution, so that user name and password are the
// only inputs a row can break.
void signIn(Outcome& o, ZAVIRO::Text user, ZAVIRO::Text password) {
    ZAVIRO::loginWithUserName(user, password, std::nullopt, "corvane", o.success(), o.failure());
}
void thirdSignIn(Outcome& o, ZAVIRO::Text token, ZAVIRO::Text solution) {
    ZAVIRO::loginWithThirdToken(token, solution, o.success(), o.failure());
}
void change(Outcome& o, ZAVIRO::Text oldPassword, ZAVIRO::Text newPassword) {
    ZAVIRO::changePassword(oldPassword, newPassword, std::nullopt, o.success(), o.failure());
}

// A row breaks one condition and keeps the others good, so no other check can answer in its place.
// Codes are shared between operations: 400001 stands for the user name and for the old password,
// 400005 for the password and the new password, so the message is needed to tell them apart. Blank
// covers spaces, line breaks and tabs as well as absent text. The last row needs no broken
// argument: the fixture stores no token, and that alone gives code 0.
const ArgumentCase kCases[] = {
    {"SignInWithoutClient", false, true, [](Outcome& o) { signIn(o, "learner", "pw"); }, 400,
     "Client id or client secret invalid."},
    {"SignInBlankUser", true, true, [](Outcome& o) { signIn(o, " \n\t", "pw"); }, 400001, "Username must not be empty."},
    {"SignInAbsentUser", true, true, [](Outcome& o) { signIn(o, std::nullopt, "pw"); }, 400001,
     "Username must not be empty."},
    {"SignInBlankPassword", true, true, [](Outcome& o) { signIn(o, "learner", ""); }, 400005,
     "Password must not be empty."},
    {"ThirdWithoutClient", false, true, [](Outcome& o) { thirdSignIn(o, "t", "s"); }, 400,
     "Client id or client secret invalid."},
    {"ThirdBlankToken", true, true, [](Outcome& o) { thirdSignIn(o, "  ", "s"); }, 400040,
     "Third token must not be empty."},
    {"ThirdBlankSolution", true, true, [](Outcome& o) { thirdSignIn(o, "t", " "); }, 400120,
     "Solution must not be empty."},
    {"ThirdOffline", true, false, [](Outcome& o) { thirdSignIn(o, "t", "s"); }, -1005,
     "A connection failure occurred."},
    {"VerifyCodeWithoutClient", false, true, [](Outcome& o) { ZAVIRO::verifycodeWithSuccess(o.success(), o.failure()); },
     400, "Client id invalid."},
    {"VerifyCodeOffline", true, false, [](Outcome& o) { ZAVIRO::verifycodeWithSuccess(o.success(), o.failure()); },
     -1005, "A connection failure occurred."},
    {"ChangeWithoutClient", false, true, [](Outcome& o) { change(o, "a", "b"); }, 400,
     "Client id or client secret invalid."},
    {"ChangeBlankOld", true, true, [](Outcome& o) { change(o, "\n", "b"); }, 400001, "old password must not be empty."},
    {"ChangeBlankNew", true, true, [](Outcome& o) { change(o, "a", std::nullopt); }, 400005,
     "new password must not be empty."},
    {"ChangeOffline", true, false, [](Outcome& o) { change(o, "a", "b"); }, -1005, "A connection failure occurred."},
    {"TokenCheckWithoutToken", true, true, [](Outcome& o) { ZAVIRO::loginWithSuccess(o.success(), o.failure()); }, 0,
     "There have no valid access token."},
};

// Joins the fixture's world with the table's parameter, so SetUp runs anew before every row.
class ArgumentChecks : public AccountFixture, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ArgumentChecks, FailAtOnceWithTheirCodeAndSendNothing) {
    const ArgumentCase& c = GetParam();
    // SetUp has already registered a client, so the unregistered rows must undo that before they
    // call.
    if (!c.registered) ZAVIRO::resetForTests();
    setOnline(c.online);
    Outcome outcome;
    c.call(outcome);
    // Nothing has turned the run loop so far, so a count of 1 proves both that the report was
    // immediate and that it was not doubled. The ASSERT on error then guards the reads through it
    // below.
    ASSERT_EQ(outcome.reports, 1) << "reported before the call returned";
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, c.code);
    EXPECT_EQ(outcome.error->message, c.message);
    EXPECT_EQ(outcome.error->domain, kZAVIROErrorDomain);
    EXPECT_TRUE(stub->requests().empty()) << stub->describe();
}

INSTANTIATE_TEST_SUITE_P(Checks, ArgumentChecks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty client id or secret counts as set: the check passes and the service is asked.
TEST_F(AccountFixture, EmptyClientTextsCountAsSet) {
    // Replaces the registration made in SetUp with two empty texts, which differ from no
    // registration at all.
    ZAVIRO::registerAppID("", "", false);
    Outcome outcome;
    ZAVIRO::loginWithThirdToken("t", "s", outcome.success(), outcome.failure());
    // The run loop is not turned, so no answer has been delivered yet; the count below shows that
    // the request itself is sent before the call returns.
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(stub->count("/v1/oauth/token"), 1u);
}

}  // namespace
