// Watch time kept on the device until it is sent: per account, across processes, handed from an
// owner that goes to the next sender; and what a later run sends of it, answered or queued.
#include <gtest/gtest.h>

#include "app/player/model/LeftoverWatchTime.h"
#include "app/player/model/UnsentWatchTime.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/ProtectedStore.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;

namespace unsent_watch_test {

const int kScreen = 0, kOtherScreen = 0;

WatchedInterval watched(const char* video, std::int64_t start, std::int64_t end) {
    return {.videoId = video, .courseId = 101, .catalogId = 3, .unitId = 4, .startSecond = start, .endSecond = end};
}

class UnsentWatchTimeTest : public VideoFixture {
protected:
    // What a new run of the client finds: only what the device keeps.
    static void newProcess() {
        LeftoverWatchTime::resetForTests();
        UnsentWatchTime::resetForTests();
        OfflineDataManage::resetForTests();
    }
    static UnsentWatchTime& unsent() { return UnsentWatchTime::shared(); }
};

TEST_F(UnsentWatchTimeTest, WhatAnOwnerKeepsOutlivesTheProcessForItsAccountOnly) {
    using Intervals = UnsentWatchTime::Intervals;
    ASSERT_TRUE(unsent().keep(&kScreen, {watched("5001", 0, 10), watched("5002", 30, 40)}));
    ASSERT_TRUE(unsent().keep(&kScreen, {watched("5001", 0, 20), watched("5002", 30, 40)}));
    // What another owner of this process keeps belongs to it, not to no one.
    EXPECT_EQ(unsent().adopt(&kOtherScreen), Intervals{});

    newProcess();
    signIn("wang", "tok-w");
    EXPECT_EQ(unsent().adopt(&kOtherScreen), Intervals{});
    signIn("li", "tok");
    EXPECT_EQ(unsent().adopt(&kOtherScreen), (Intervals{watched("5001", 0, 20), watched("5002", 30, 40)}));
    // Adopted, it is the new owner's: still stored, and no one else's.
    EXPECT_EQ(unsent().adopt(&kScreen), Intervals{});
    newProcess();
    EXPECT_EQ(unsent().adopt(&kScreen).size(), 2u);

    // Nothing held leaves nothing stored.
    ASSERT_TRUE(unsent().keep(&kScreen, {}));
    newProcess();
    EXPECT_EQ(unsent().adopt(&kScreen), Intervals{});

    // An owner that goes leaves its intervals to the next who adopts them, in this process too.
    ASSERT_TRUE(unsent().keep(&kScreen, {watched("5003", 5, 9)}));
    unsent().abandon(&kScreen);
    EXPECT_EQ(unsent().adopt(&kOtherScreen), Intervals{watched("5003", 5, 9)});
}

// A store that refuses writes while the disk is full.
class FullDiskStore final : public pf::SecureStore {
public:
    bool full = false;
    std::optional<pf::Bytes> read(std::string_view item) override { return kept.read(item); }
    bool write(std::string_view item, const pf::Bytes& bytes) override { return !full && kept.write(item, bytes); }
    bool remove(std::string_view item) override { return !full && kept.remove(item); }
    std::optional<std::vector<pf::Bytes>> readJournal(std::string_view item) override { return kept.readJournal(item); }
    bool appendToJournal(std::string_view item, const pf::Bytes& record, bool durable) override {
        return !full && kept.appendToJournal(item, record, durable);
    }
    bool replaceJournal(std::string_view item, const std::vector<pf::Bytes>& records) override {
        return !full && kept.replaceJournal(item, records);
    }

private:
    pf::InMemorySecureStore kept;
};

TEST_F(UnsentWatchTimeTest, WhatAFullDiskRefusedIsWrittenAtTheNextKeepEvenUnchanged) {
    auto store = std::make_shared<FullDiskStore>();
    pf::SecureStore::setStandardForTests(store);
    store->full = true;
    EXPECT_FALSE(unsent().keep(&kScreen, {watched("5001", 0, 10)}));
    store->full = false;
    EXPECT_TRUE(unsent().keep(&kScreen, {watched("5001", 0, 10)}));
    newProcess();
    EXPECT_EQ(unsent().adopt(&kOtherScreen), UnsentWatchTime::Intervals{watched("5001", 0, 10)});
}

TEST_F(UnsentWatchTimeTest, AnItemThatIsNoWatchTimeReadsAsNone) {
    for (const char* stored : {"not json", "{\"start\":1}", "[{\"start\":\"a\",\"end\":2}, 7, null]"}) {
        newProcess();
        ASSERT_TRUE(pf::SecureStore::standard().writeText(UnsentWatchTime::storeKey("li"), stored));
        EXPECT_EQ(unsent().adopt(&kScreen), UnsentWatchTime::Intervals{}) << stored;
    }
}

// A later run sends what was left, each report in order; an answered one leaves the device, a
// failed one waits in the offline queue first.
struct LeftoverCase {
    const char* name;
    bool fails;
    int queued;
};

class LeftoverSendTest : public UnsentWatchTimeTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverSendTest, WhatWasLeftIsSentAndLeavesTheDeviceOnceAnsweredOrQueued) {
    ASSERT_TRUE(unsent().keep(&kScreen, {watched("5001", 0, 20), watched("5002", 30, 40)}));
    newProcess();
    stub->setFallback(GetParam().fails ? StubAnswer::failure()
                                       : StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})));
    LeftoverWatchTime::shared()->send();
    settle();
    std::vector<std::string> sent;
    for (const auto& request : stub->requests()) sent.push_back(request.formValue("vs").value_or(""));
    EXPECT_EQ(sent, (std::vector<std::string>{SaveVideoStatModel::encryptVideoId(5001, 101, 0, 20),
                                              SaveVideoStatModel::encryptVideoId(5002, 101, 30, 40)}));
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), GetParam().queued);
    newProcess();
    EXPECT_EQ(unsent().adopt(&kScreen), UnsentWatchTime::Intervals{});
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), GetParam().queued);
}

INSTANTIATE_TEST_SUITE_P(Answers, LeftoverSendTest,
                         ::testing::Values(LeftoverCase{"Answered", false, 0}, LeftoverCase{"Failed", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace unsent_watch_test
