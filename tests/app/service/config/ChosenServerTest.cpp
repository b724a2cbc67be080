// Addresses of the shipped configuration follow the servers chosen at start-up: AppConfig.plist,
// UrlConfig.plist and what the server stored into the URL configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/service/config/AppConfig.h"
#include "app/account/ChosenServer.h"
#include "app/service/config/UrlConfig.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;

TEST(ChosenServerRebase, OnlyAWholeShippedBaseIsReplaced) {
    struct Case {
        const char* address;
        const char* expected;
    };
    for (const Case& c : {Case{"http://h:8090/pages/a.html", "http://c:1/pages/a.html"}, Case{"http://h:8090", "http://c:1"},
                          Case{"http://h:8090?x=1", "http://c:1?x=1"}, Case{"http://h:80901/a", "http://h:80901/a"},
                          Case{"http://other/a", "http://other/a"}, Case{"", ""}, Case{"https://h:8090/a", "https://h:8090/a"}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ChosenServer::rebase(c.address, "http://h:8090/", "http://c:1/"), c.expected);
    }
    // Any text starts with an empty string, so an empty shipped base has to mean "nothing to
    // replace"; otherwise the chosen server would be put in front of a complete address.
    EXPECT_EQ(ChosenServer::rebase("http://h/a", "", "http://c"), "http://h/a");
}

// Each of the two address files mixes addresses on the training base, on the account base and on a
// foreign host. RankRuleUrl and PointRuleUrl swap roles between AppConfig.plist and the URL file,
// so a value read from the wrong file shows up in the expectations.
class ChosenServers : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // A value inherited from the shell would move the account addresses in the tests that
        // expect them as shipped.
        unsetenv("TC_ACCOUNT_SERVER");
        AppConfig::resetForTests();
        UrlConfig::resetForTests();
        bundle->writeAppConfig(Value::object({{"HTTP_Url_Base", "http://shipped:8090"},
                                              {"PassWordUrl", "http://account:7000/pages/password.html"},
                                              {"RankRuleUrl", "http://shipped:8090/pages/rankrule.html"},
                                              {"PointRuleUrl", "http://elsewhere/pointrule.html"},
                                              {"socialShareURL", "http://shipped:8090/share"}}));
        writePlist("YOAConfig.plist", Value::object({{"AccountServer", "http://account:7000"}}));
        writePlist(UrlConfig::kBundleFile, Value::object({{"PassWordUrl", "http://account:7000/pages/password.html"},
                                                          {"PointRuleUrl", "http://shipped:8090/pages/pointrule.html"},
                                                          {"RankRuleUrl", "http://elsewhere/rankrule.html"}}));
    }
    void TearDown() override {
        // Environment variables last as long as the process, so a choice made in one test would
        // reach the next one.
        unsetenv("TC_SERVER");
        unsetenv("TC_ACCOUNT_SERVER");
        AppConfig::resetForTests();
        UrlConfig::resetForTests();
        ModelFixture::TearDown();
    }
    void writePlist(const char* name, const Value& dictionary) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the configuration reads it.
        std::ofstream(bundle->folder() / name) << service_test::plistText(dictionary);
    }
    static void chooseServer(const char* address) {
        const char* argv[] = {"training_client", "--server", address};
        AppConfig::configure(3, argv);
    }
};

TEST_F(ChosenServers, WithoutAChoiceEveryAddressStaysAsShipped) {
    AppConfig& config = AppConfig::shareInstance();
    UrlConfig::seedUrlConfig();
    EXPECT_EQ(config.RankRuleUrl, "http://shipped:8090/pages/rankrule.html");
    EXPECT_EQ(config.PassWordUrl, "http://account:7000/pages/password.html");
    EXPECT_EQ(UrlConfig::sharedInstance()->PointRuleUrl, "http://shipped:8090/pages/pointrule.html");
}

TEST_F(ChosenServers, AddressesOnTheShippedBasesFollowTheChosenServers) {
    // Both choices are made before the test first asks for a shared configuration object, as at a
    // real start.
    chooseServer("http://127.0.0.1:4711");
    setenv("TC_ACCOUNT_SERVER", "http://127.0.0.1:4712", 1);
    AppConfig& config = AppConfig::shareInstance();
    EXPECT_EQ(config.httpUrlBase, "http://127.0.0.1:4711");
    EXPECT_EQ(config.RankRuleUrl, "http://127.0.0.1:4711/pages/rankrule.html");
    EXPECT_EQ(config.socialShareURL, "http://127.0.0.1:4711/share");
    // This address lies on the AccountServer of YOAConfig.plist, so port 7000 becomes 4712 from
    // TC_ACCOUNT_SERVER and not 4711 from the command line.
    EXPECT_EQ(config.PassWordUrl, "http://127.0.0.1:4712/pages/password.html");
    EXPECT_EQ(config.PointRuleUrl, "http://elsewhere/pointrule.html");

    UrlConfig::seedUrlConfig();
    auto urls = UrlConfig::sharedInstance();
    EXPECT_EQ(urls->PointRuleUrl, "http://127.0.0.1:4711/pages/pointrule.html");
    EXPECT_EQ(urls->PassWordUrl, "http://127.0.0.1:4712/pages/password.html");
    EXPECT_EQ(urls->RankRuleUrl, "http://elsewhere/rankrule.html");
    // The stored dictionary keeps the shipped text: a later launch may choose another server.
    auto stored = pf::UserDefaults::standard().dictionary(UrlConfig::kStoreKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("PointRuleUrl")->textOr(), "http://shipped:8090/pages/pointrule.html");
}

TEST_F(ChosenServers, TheEnvironmentChoosesTheTrainingServerToo) {
    // The trailing slash must not double the one that starts the path: the result is "4713/pages",
    // not "4713//pages". With no account server chosen, PassWordUrl keeps its shipped host.
    setenv("TC_SERVER", "http://127.0.0.1:4713/", 1);
    EXPECT_EQ(AppConfig::shareInstance().RankRuleUrl, "http://127.0.0.1:4713/pages/rankrule.html");
    EXPECT_EQ(AppConfig::shareInstance().PassWordUrl, "http://account:7000/pages/password.html");
}

}  // namespace
