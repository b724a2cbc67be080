// End to end: under `--server`, the web pages named by the shipped configuration load from the
// devserver that was chosen, not from the shipped address.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/service/config/AppConfig.h"
#include "app/service/config/UrlConfig.h"
#include "devserver/src/DevServer.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/TestEnv.h"

namespace {

// Starts a server, hands its address to the configuration as a command line would, and fetches the
// configured pages from it over a real HTTP client. The settings live in process-wide singletons
// and environment variables, so the fixture clears them before configuring and again afterwards.
// The server has to be running before AppConfig is configured, because its base address is the
// argument.
class ConfiguredPagesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        // A real transfer takes real time, so the manual clock is off during the test; TearDown
        // turns it on again for the tests that follow.
        pf::RunLoop::main().setManualClock(false);
        pf::AppPaths::setRoot(root.path());
        pf::UserDefaults::resetForTests();
        pf::Bundle::resetForTests();
        // Values inherited from the shell are removed so that they cannot play a part in the
        // choice of server.
        unsetenv("TC_SERVER");
        unsetenv("TC_ACCOUNT_SERVER");
        AppConfig::resetForTests();
        UrlConfig::resetForTests();
        server.start();
        std::string base = server.baseUrl();
        const char* argv[] = {"training_client", "--server", base.c_str()};
        AppConfig::configure(3, argv);
        setenv("TC_ACCOUNT_SERVER", base.c_str(), 1);
    }
    void TearDown() override {
        client.reset();
        server.stop();
        unsetenv("TC_ACCOUNT_SERVER");
        AppConfig::resetForTests();
        UrlConfig::resetForTests();
        pf::UserDefaults::resetForTests();
        pf::AppPaths::resetForTests();
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(true);
    }

    // Turns the asynchronous send into a plain return value by running the loop until the callback
    // has stored a result. After 20 seconds without one it records a failure and returns a default
    // result.
    pf::net::HttpResult get(const std::string& url) {
        std::optional<pf::net::HttpResult> result;
        client->send(pf::net::HttpRequest::get(url), [&](const pf::net::HttpResult& r) { result = r; });
        EXPECT_TRUE(pf::RunLoop::main().runUntil([&] { return result.has_value(); }, 20)) << url;
        return result.value_or(pf::net::HttpResult{});
    }

    tc::test::TempDir root;
    devserver::DevServer server;
    std::unique_ptr<pf::net::CurlHttpClient> client = std::make_unique<pf::net::CurlHttpClient>();
};

TEST_F(ConfiguredPagesE2E, RulePagesAndThePasswordPageLoadFromTheChosenServer) {
    AppConfig& config = AppConfig::shareInstance();
    UrlConfig::seedUrlConfig();
    auto urls = UrlConfig::sharedInstance();
    struct Page {
        std::optional<std::string> address;
        const char* title;
    };
    // Three pages from two sources, AppConfig and the seeded UrlConfig, make six fetches. The
    // title shows that an address leads to its own page and not to one of the other two.
    for (const Page& page : {Page{config.PointRuleUrl, "积分规则"}, Page{config.RankRuleUrl, "排名规则"},
                             Page{config.PassWordUrl, "密码保护"}, Page{urls->PointRuleUrl, "积分规则"},
                             Page{urls->RankRuleUrl, "排名规则"}, Page{urls->PassWordUrl, "密码保护"}}) {
        ASSERT_TRUE(page.address);
        SCOPED_TRACE(*page.address);
        // Checked besides the fetch, because a status of 200 alone would not tell which server had
        // answered.
        EXPECT_TRUE(page.address->starts_with(server.baseUrl() + "/pages/"));
        pf::net::HttpResult result = get(*page.address);
        ASSERT_FALSE(result.transportError) << result.errorText;
        EXPECT_EQ(result.response.status, 200);
        EXPECT_NE(result.response.body.find(page.title), std::string::npos);
    }
}

}  // namespace
