// The debug log routine and the User-Agent, as they reach standard error and the wire.
#include <gtest/gtest.h>

#include "app/service/request/ApiRoutine.h"
#include "app/service/request/RequestText.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/service/ServiceTestSupport.h"

namespace {

class ZtLogPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A log line begins with the local time, so both zone and clock are set. Otherwise the
        // expected 13:10:09.007 would depend on the machine.
        pf::Locale::setTimeZone("UTC");
        pf::WallClock::set(1704114609.007);  // 2024-01-01 13:10:09.007 UTC
    }
    void TearDown() override {
        // The clock is shared by the process, so a set time would carry over into later tests.
        pf::WallClock::useSystem();
        pf::Locale::resetForTests();
    }
    // Runs write with standard error captured and returns the text. Google Test allows one such
    // capture at a time, so write must not call stderrOf itself.
    template <class F>
    std::string stderrOf(F write) {
        ::testing::internal::CaptureStderr();
        write();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(ZtLogPrintTest, CallSiteFormWritesTimeFileLineMessageAndNewline) {
    int line = 0;
    std::string out = stderrOf([&] {
        // Adding one to this line's number gives that of the ZTLOG call, which therefore has to
        // stay directly below.
        line = __LINE__ + 1;
        ZTLOG("done");
    });
    EXPECT_EQ(out, "13:10:09.007 [ZtLogPrintTest.cpp " + std::to_string(line) + "]\tdone \n");
}

TEST_F(ZtLogPrintTest, MessageTextIsNeverReadAsAFormat) {
    // The %@ of the format takes the second text. Percent signs inside that text must come out as
    // they are, since reading them as a format would ask for arguments nobody passed.
    std::string out = stderrOf([] { ZTLOG("%@", "100% of %@ and %d"); });
    EXPECT_NE(out.find("]\t100% of %@ and %d \n"), std::string::npos) << out;
}

TEST_F(ZtLogPrintTest, LevelIsIgnoredAndAnAbsentFormatWritesNothing) {
    // The clock stands at one set time for both calls, so the time prefix cannot make the outputs
    // differ and equality shows that the level has no effect.
    EXPECT_EQ(stderrOf([] { ZtLogPrint(0, "x %d", 1); }), stderrOf([] { ZtLogPrint(1, "x %d", 1); }));
    // Not even the time prefix is written when the format is null, and the result is 0.
    EXPECT_EQ(stderrOf([] { EXPECT_EQ(ZtLogPrint(1, nullptr), 0); }), "");
}

TEST_F(ZtLogPrintTest, CredentialsAreMaskedOnStandardError) {
    // Credentials arrive in three shapes: a query text, a value object and JSON text with the
    // token nested inside "Data". Masking has to recognize all three.
    std::string out = stderrOf([] {
        ZTLOG("   SENDING: %@", "http://h/v1/x?accessToken=tok123&verifyCode=9911&a=1");
        ZTLOG("     PARAM: %@", pf::Value::object({{"password", "pw-secret"}, {"smsAuthCode", "4455"}}));
        ZTLOG("  Response:%@", R"({"Data":{"token":"tk-9"}})");
    });
    for (const char* secret : {"tok123", "9911", "pw-secret", "4455", "tk-9"})
        EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in " << out;
    // The mask has six stars whatever it hides, so "tok123" and "9911" look alike and their
    // lengths do not show. Other parameters such as a=1 stay readable.
    EXPECT_NE(out.find("accessToken=******&verifyCode=******&a=1"), std::string::npos) << out;
}

struct AgentCase {
    pf::Value info;
    const char* identifier;
    const char* expected;
};

TEST(UserAgentTest, BundleVersionDeviceAndLocale) {
    auto& device = pf::Device::current();
    device.setModel("iPad", "iPad");
    device.setSystem("iOS", "9.3");
    pf::Locale::setIdentifier("en_US");
    // The short version is preferred, and "rv:" follows when the build number differs: 3.2.0 with
    // 320 gives "rv:320", while 3.2 with 3.2 gives none. Without a short version the build number
    // 77 takes its place.
    const AgentCase cases[] = {
        {pf::Value::object({{"CFBundleShortVersionString", "3.2.0"}, {"CFBundleVersion", "320"}}), "com.corvane.p37",
         "corvane_com.corvane.p37/3.2.0 rv:320 (iPad; iOS 9.3; en_US)"},
        {pf::Value::object({{"CFBundleShortVersionString", "3.2"}, {"CFBundleVersion", "3.2"}}), "com.corvane.p37",
         "corvane_com.corvane.p37/3.2 (iPad; iOS 9.3; en_US)"},
        {pf::Value::object({{"CFBundleVersion", "77"}, {"CFBundleName", "Trainer"}}), "",
         "corvane_Trainer/77 (iPad; iOS 9.3; en_US)"},
    };
    for (const auto& c : cases) {
        service_test::TestBundle bundle(c.identifier, c.info);
        EXPECT_EQ(trainingUserAgentText(), c.expected);
    }
    // This test has no fixture to clean up after it. The check in the loop does not end the test
    // on failure, so these resets are reached anyway.
    device.resetForTests();
    pf::Locale::resetForTests();
}

class UserAgentRequestTest : public service_test::RoutineFixture {};

TEST_F(UserAgentRequestTest, EveryRequestCarriesTheLaunchUserAgent) {
    // Answers whatever path is asked, so the test depends on the header alone.
    stub->setFallback(pf::net::StubAnswer::json(pf::Value::object({{"Code", 0}})));
    auto routine = std::make_shared<ApiRoutine>();
    routine->httpBaseUrl = "http://server";
    routine->send_url("v1/a", pf::fw::TextRef("ResponeActiveObject"));
    // Sending puts the request in a queue. The loop has to run before the stub has a request to
    // show.
    pf::RunLoop::main().advance(1);
    auto agent = stub->last().header("User-Agent");
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->rfind("corvane_", 0), 0u) << *agent;
    // Compared with the shared client's own text, so the header must be the one agent string that
    // the client holds.
    EXPECT_EQ(*agent, pf::net::HttpClient::shared().userAgent());
}

}  // namespace
