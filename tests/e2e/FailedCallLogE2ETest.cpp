// End to end: the failed-call log delivers its stored records to the devserver's log, one per
// pass, and drops each one the server accepted.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/service/log/ApiFailedInfo.h"
#include "app/service/log/ApiFailedLogModel.h"
#include "app/service/log/ApiFailedManage.h"
#include "app/service/config/AppConfig.h"
#include "devserver/src/DevServer.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Reachability.h"
#include "tests/support/TestEnv.h"

namespace {

// Sockets need the real loop clock; every other test program stays on the manual one.
class FailedCallLogE2E : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(false);
        pf::fw::MessageEngine::shared().resetForTests();
        pf::net::HttpClient::setShared(client);
        pf::AppPaths::setRoot(root.path());
        pf::UserDefaults::resetForTests();
        pf::net::Reachability::shared().setStatusForTests(2);
        server.start();
        setenv("TC_SERVER", server.baseUrl().c_str(), 1);
        AppConfig::resetForTests();
        ApiFailedManage::resetForTests();
    }
    void TearDown() override {
        ApiFailedManage::resetForTests();
        pf::fw::MessageEngine::shared().resetForTests();
        server.stop();
        unsetenv("TC_SERVER");
        AppConfig::resetForTests();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        pf::UserDefaults::resetForTests();
        pf::AppPaths::resetForTests();
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(true);
    }
    bool deliveredCount(std::size_t count) {
        return pf::RunLoop::main().runUntil(
            [&] { return ApiFailedManage::sharedInstance()->apiFailedInfoCount() == count; }, 20);
    }

    tc::test::TempDir root;
    devserver::DevServer server;
    std::shared_ptr<pf::net::CurlHttpClient> client = std::make_shared<pf::net::CurlHttpClient>();
};

TEST_F(FailedCallLogE2E, RecordsReachTheServerLogMaskedAndOneAtATime) {
    auto first = ApiFailedInfo::apiFailedInfoWithUrl("http://x/a?accessToken=T0KEN", "timeout", "-2");
    auto second = ApiFailedInfo::apiFailedInfoWithUrl("http://x/b", "bad", "0");
    pf::net::Reachability::shared().setStatusForTests(0);
    ApiFailedManage::addApiFailedInfo(first);
    ApiFailedManage::addApiFailedInfo(second);
    pf::net::Reachability::shared().setStatusForTests(2);

    ApiFailedManage::saveApiFailedLog();
    ASSERT_TRUE(deliveredCount(1));
    ApiFailedManage::saveApiFailedLog();
    ASSERT_TRUE(deliveredCount(0));

    auto received = server.receivedAt(ApiFailedLogModel::kPath);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].formValue("Exception"), second->getFormattingApiFailedInfo());
    EXPECT_EQ(received[1].formValue("Exception"), first->getFormattingApiFailedInfo());
    EXPECT_EQ(received[1].formValue("LogLevel"), "4");
    EXPECT_EQ(received[1].formValue("Exception")->find("T0KEN"), std::string::npos);
}

}  // namespace
