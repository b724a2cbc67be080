// The password form: "<password>:<milliseconds>" and one zero byte, RSA PKCS#1 v1.5 with the
// service's key from the bundle, Base64 on one line.
#include <gtest/gtest.h>

#include "app/account/YOAError.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/account/AccountTestSupport.h"

namespace {

using account_test::AccountFixture;
using account_test::decryptWithDevserverKey;
using account_test::Outcome;
using pf::net::StubAnswer;

// Checks the encrypted password form from both ends: what the conversion yields, and what a
// sign-in really sends. The form is decrypted with the devserver's key and compared with the
// expected text, to which withZero adds the closing zero byte. The time inside comes from the
// caller, from the device clock on first use, or from the service's answer, so the tests fix the
// clock or the stub first. The last two tests cover the parsing of the service's date text and the
// clean-up of values.
std::string withZero(std::string text) {
    text.push_back('\0');
    return text;
}

TEST_F(AccountFixture, PasswordFormDecryptsWithTheDevserverKey) {
    auto form = ZAVIRO::rsaPasswordConvert_withServerTime("pw", 1500000000000);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(decryptWithDevserverKey(*form), withZero("pw:1500000000000"));
    // Encrypting the same input twice must give different forms, so forms can't be compared with
    // each other; the tests compare the decrypted text instead.
    EXPECT_NE(ZAVIRO::rsaPasswordConvert_withServerTime("pw", 1500000000000), form) << "padding is random";
}

TEST_F(AccountFixture, PasswordFormWithoutServerTimeTakesTheDeviceTimeOnceAndKeepsIt) {
    // The fraction is dropped: 1500000000.75 s becomes 1500000000000 ms, not 1500000000750.
    pf::WallClock::set(1500000000.75);
    auto first = ZAVIRO::rsaPasswordConvert("密码");
    // The clock moves on by 100 s, yet the second form must still carry the first time, since the
    // device time is taken once and then kept.
    pf::WallClock::set(1500000100);
    auto second = ZAVIRO::rsaPasswordConvert("密码");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(decryptWithDevserverKey(*first), withZero("密码:1500000000000"));
    EXPECT_EQ(decryptWithDevserverKey(*second), withZero("密码:1500000000000"));
}

TEST_F(AccountFixture, PasswordTooLongForOneBlockIsRefusedWithoutSending) {
    // With ":1" and the zero byte the text is 253 bytes, and PKCS#1 v1.5 padding needs at least 11
    // more. The test thus rests on a key block shorter than 264 bytes.
    const std::string tooLong(250, 'x');
    EXPECT_FALSE(ZAVIRO::rsaPasswordConvert_withServerTime(tooLong, 1));
    Outcome outcome;
    ZAVIRO::changePassword("old", tooLong, std::nullopt, outcome.success(), outcome.failure());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, yoa_errors::kPasswordNotEncrypted);
    EXPECT_TRUE(stub->requests().empty());
}

// The sign-in encrypts with the service's time, rounded down to the whole second.
TEST_F(AccountFixture, SignInEncryptsWithTheServiceTime) {
    stub->on("GET", "/v1/oauth/servertime",
             StubAnswer::envelope(pf::Value::object({{"Now", "/Date(1600000000987+0800)/"}})));
    // A refusal is enough here: the password has been sent by then, and the sign-in ends without a
    // user record.
    stub->on("POST", "/v1/oauth/token", StubAnswer::envelope(pf::Value(), 400002, "wrong"));
    Outcome outcome;
    ZAVIRO::loginWithUserName("learner", "pw", std::nullopt, outcome.success(), outcome.failure());
    // The time request has to be answered before the token request can be made, so the loop runs
    // until both are through.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(decryptWithDevserverKey(stub->last("/v1/oauth/token").formValue("password").value_or("")),
              withZero("pw:1600000000000"));
    EXPECT_EQ(ZAVIRO::lastServerTime(), 1600000000000);
}

TEST(ZAVIROTimeText, ReadsTheMillisecondsBetweenParentheses) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Milliseconds are cut, not rounded: 1500000000999 still gives 1500000000, and 42 gives 0. The
    // zone after the plus sign changes nothing. Without parentheses, or with nothing between them,
    // there is no date.
    const Case cases[] = {
        {"/Date(1500000000123+0800)/", 1500000000},
        {"/Date(1500000000999)/", 1500000000},
        {"(42)", 0},
        {"/Date()/", std::nullopt},
        {"1500000000000", std::nullopt},
    };
    for (const Case& c : cases) {
        auto date = ZAVIRO::getLongTimeStr(c.text);
        EXPECT_EQ(date ? std::optional<double>(date->seconds) : std::nullopt, c.seconds) << c.text;
    }
}

TEST(ZAVIRORetString, BlankAndNullBecomeEmptyText) {
    EXPECT_EQ(ZAVIRO::retString(std::nullopt), pf::Value(""));
    EXPECT_EQ(ZAVIRO::retString(pf::Value()), pf::Value(""));
    EXPECT_EQ(ZAVIRO::retString(pf::Value(" \n")), pf::Value(""));
    EXPECT_EQ(ZAVIRO::retString(pf::Value(" a ")), pf::Value(" a "));
    // Values that are not text pass through unchanged; just absent, null and blank ones turn into
    // "".
    EXPECT_EQ(ZAVIRO::retString(pf::Value(7)), pf::Value(7));
}

}  // namespace
