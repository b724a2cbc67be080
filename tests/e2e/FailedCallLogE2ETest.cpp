// End to end: the failed-call log delivers its stored records to the devserver's log, one per
// pass, and drops each one the server accepted.
#include <gtest/gtest.h>

#include "app/service/log/ApiFailedInfo.h"
#include "app/service/log/ApiFailedLogModel.h"
#include "app/service/log/ApiFailedManage.h"
#include "platform/net/Reachability.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Two records are stored while the network counts as unreachable, then each call of
// saveApiFailedLog is followed by a wait until the store is one record smaller. The second pass
// starts only after the first has been confirmed. The received forms are then compared with the
// records' own formatted text.
class FailedCallLogE2E : public tc::test::LoopbackWorld {
protected:
    // The count is the number of records still stored, not the number delivered.
    static bool deliveredCount(std::size_t count) {
        return waitFor([&] { return ApiFailedManage::sharedInstance()->apiFailedInfoCount() == count; });
    }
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
    // The record added last is delivered first, so the one with the token in its address is at
    // index 1.
    EXPECT_EQ(received[0].formValue("Exception"), second->getFormattingApiFailedInfo());
    EXPECT_EQ(received[1].formValue("Exception"), first->getFormattingApiFailedInfo());
    EXPECT_EQ(received[1].formValue("LogLevel"), "4");
    EXPECT_EQ(received[1].formValue("Exception")->find("T0KEN"), std::string::npos);
}

}  // namespace
