/*
 * Checks how failed calls are turned into text records, kept in the user defaults and delivered to
 * the log path one at a time. A record added while the network is up is sent at once; one added
 * offline waits for a later pass. A pass sends the newest stored record, and a successful answer
 * removes it, while a failed send leaves it in place. The fixture controls the network status, the
 * clock and the stubbed answer, so each test can decide when a record is stored, sent or removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/service/log/ApiFailedInfo.h"
#include "app/service/log/ApiFailedLogModel.h"
#include "app/service/log/ApiFailedManage.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;
using pf::net::StubAnswer;

// Status 2 stands for a working network here and 0 for none. The tests switch between them because
// the status decides both whether a record is sent and what message a new record gets.
class FailedCallLogTest : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // Record texts contain the time to the minute. With a set clock, two records made in one
        // test cannot differ because a minute ended between them.
        pf::WallClock::set(1'420'070'400.0);
        pf::net::Reachability::shared().setStatusForTests(2);
        ApiFailedManage::resetForTests();
        stub->on("POST", ApiFailedLogModel::kPath, StubAnswer::envelope(Value::object({{"Result", 1}})));
    }
    void TearDown() override {
        ApiFailedManage::resetForTests();
        // An empty value ends the override, so later tests do not inherit a network status.
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        ModelFixture::TearDown();
    }

    // The argument goes into address, message and code alike, so records "1" and "2" have
    // different texts and can be told apart in the requests.
    static std::shared_ptr<ApiFailedInfo> record(const std::string& n) {
        return ApiFailedInfo::apiFailedInfoWithUrl("http://server/" + n, "m" + n, "c" + n);
    }
    // Stores records without sending them (offline while they are added).
    static void storeOffline(const std::vector<std::shared_ptr<ApiFailedInfo>>& records) {
        // With the network up, adding a record would send it immediately and a test could not
        // build up a queue. Restoring the status afterwards sends nothing by itself.
        pf::net::Reachability::shared().setStatusForTests(0);
        for (const auto& r : records) ApiFailedManage::addApiFailedInfo(r);
        pf::net::Reachability::shared().setStatusForTests(2);
    }
    // One delivery round; the half second of loop time lets both the request and its answer
    // through, so the removal of the record has happened on return.
    void pass() {
        ApiFailedManage::saveApiFailedLog();
        pf::RunLoop::main().advance(0.5);
    }
    std::vector<std::string> sentRecords() const {
        std::vector<std::string> texts;
        for (const auto& request : stub->requestsTo(ApiFailedLogModel::kPath))
            texts.push_back(request.formValue("Exception").value_or("?"));
        return texts;
    }
};

TEST_F(FailedCallLogTest, RecordTextJoinsTheFieldsThatHoldSomething) {
    pf::Device::current().setModel("iPhone", "iPhone");
    auto full = ApiFailedInfo::apiFailedInfoWithUrl("u", "m", "c");
    // Time and system text are taken from the record itself, so the expected string does not
    // repeat how they are formed.
    const std::string head = *full->failedTime + ",iPhone iPhone," + *full->osInfo;
    EXPECT_EQ(full->failedTime->size(), 12u);  // yyyyMMddHHmm
    EXPECT_EQ(*full->osInfo, pf::Device::current().systemName() + " " + pf::Device::current().systemVersion());
    EXPECT_EQ(full->getFormattingApiFailedInfo(), head + ",u,m,c");
    auto noCode = ApiFailedInfo::apiFailedInfoWithUrl("u", "m", "");
    // An empty code drops its comma as well, so the text ends in "m" and not in "m,".
    EXPECT_EQ(noCode->getFormattingApiFailedInfo(), head + ",u,m");
}

TEST_F(FailedCallLogTest, OfflineRecordsSayTheNetworkFailed) {
    pf::net::Reachability::shared().setStatusForTests(0);
    // The message "x" given by the caller is replaced, since without a network the real reason is
    // already known.
    auto info = ApiFailedInfo::apiFailedInfoWithUrl("u", "x", "c");
    EXPECT_EQ(info->failedMessage, std::optional<std::string>("网络异常"));
}

TEST_F(FailedCallLogTest, CredentialsInAddressesAreMaskedBeforeStoringAndSending) {
    ApiFailedManage::addApiFailedInfo(
        ApiFailedInfo::apiFailedInfoWithUrl("http://server/a?accessToken=SECRET1&x=1", "m", "c"));
    // No pass() is needed, because adding with the network up starts the delivery itself.
    pf::RunLoop::main().advance(0.5);
    const std::string stored = pf::UserDefaults::standard().string(
                                   "APIFAILEDINFO_" + ApiFailedManage::getApiFailedInfoCacheKey()).value_or("");
    EXPECT_EQ(stored.find("SECRET1"), std::string::npos);
    ASSERT_EQ(sentRecords().size(), 1u);
    EXPECT_EQ(sentRecords()[0].find("SECRET1"), std::string::npos);
    // The parameter name has to survive: masking replaces the value and keeps the rest of the
    // address useful for finding the failed call.
    EXPECT_NE(sentRecords()[0].find("accessToken="), std::string::npos);
}

TEST_F(FailedCallLogTest, EachPassDeliversTheLastRecordAndTheAnswerRemovesIt) {
    auto first = record("1"), second = record("2"), third = record("3");
    storeOffline({first, second, third});
    EXPECT_TRUE(sentRecords().empty());

    pass();
    // Delivery runs from the newest record to the oldest: "3" goes first, then "2", and "1" is
    // still waiting at the end.
    EXPECT_EQ(sentRecords(), std::vector<std::string>{third->getFormattingApiFailedInfo()});
    EXPECT_EQ(stub->last(ApiFailedLogModel::kPath).formValue("LogLevel"), "4");
    // The count drops from three to two because the stub's answer arrived within the pass. Without
    // the removal, the next pass would send "3" again.
    EXPECT_EQ(ApiFailedManage::sharedInstance()->apiFailedInfoCount(), 2u);

    pass();
    EXPECT_EQ(sentRecords().back(), second->getFormattingApiFailedInfo());
    EXPECT_EQ(ApiFailedManage::sharedInstance()->apiFailedInfoCount(), 1u);
}

TEST_F(FailedCallLogTest, AFailedSendKeepsTheRecord) {
    stub->clearRules();
    // The request goes out but gets a server error, so one send is recorded and the record still
    // counts as waiting.
    stub->on("POST", ApiFailedLogModel::kPath, StubAnswer::text("no", 500));
    storeOffline({record("1")});
    pass();
    EXPECT_EQ(sentRecords().size(), 1u);
    EXPECT_EQ(ApiFailedManage::sharedInstance()->apiFailedInfoCount(), 1u);
}

TEST_F(FailedCallLogTest, EqualRecordsLeaveOneAtATime) {
    auto info = record("1");
    // The same record is stored twice, so both entries have equal text. Removing all equal entries
    // after one answer would leave 0 instead of 1.
    storeOffline({info, info});
    pass();
    EXPECT_EQ(ApiFailedManage::sharedInstance()->apiFailedInfoCount(), 1u);
}

TEST_F(FailedCallLogTest, RecordsSurviveARestartAndOfflinePassesSendNothing) {
    storeOffline({record("1"), record("2")});
    // Dropping the shared object acts as a restart: the count of two can then come just from the
    // stored copy.
    ApiFailedManage::resetForTests();
    EXPECT_EQ(ApiFailedManage::sharedInstance()->apiFailedInfoCount(), 2u);
    pf::net::Reachability::shared().setStatusForTests(0);
    pass();
    EXPECT_TRUE(sentRecords().empty());
    ApiFailedManage::sharedInstance()->cleanApiFailedInfo();
    // A second restart after cleaning shows that the stored copy was emptied too; otherwise both
    // records would come back.
    ApiFailedManage::resetForTests();
    EXPECT_EQ(ApiFailedManage::sharedInstance()->apiFailedInfoCount(), 0u);
}

}  // namespace
