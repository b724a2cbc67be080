/*
 * Checks when a screen is due for a refresh: at once if no time is stored, otherwise from 300
 * seconds after the stored time. A time is kept either under a class name for the signed-in
 * account, or under one of two keys common to all accounts. The fixture sets the clock and signs
 * in "alice", and advancing the loop moves that clock, so the limit can be met to the second.
 */
#include <gtest/gtest.h>

#include "app/service/model/RefreshConfig.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

class RefreshConfigTest : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The fraction shows that storing cuts the time to whole seconds: rounding would give
        // 1500000001, but 1500000000 is expected.
        pf::WallClock::set(1500000000.7);
        signInAs("alice");
    }
    void TearDown() override {
        pf::WallClock::useSystem();
        ModelFixture::TearDown();
    }
    static void wait(double seconds) { pf::RunLoop::main().advance(seconds); }
};

TEST_F(RefreshConfigTest, AScreenRefreshesAgainFrom300SecondsAfterItsStoredTime) {
    RefreshConfig config;
    config.setClassName("DiscussListViewController");
    EXPECT_EQ(config.getCacheKey(), "BA43985B7C4248BD69A475AB2CA11776");
    EXPECT_TRUE(config.isRefresh());

    config.saveTimeToUserDefault();
    EXPECT_EQ(config.getTimeFromUserDefault(), 1500000000);
    wait(299);
    EXPECT_FALSE(config.isRefresh());
    // Brings the total to exactly 300 seconds, and the limit itself already counts as due.
    wait(1);
    EXPECT_TRUE(config.isRefresh());
}

TEST_F(RefreshConfigTest, TheStoredTimeBelongsToTheAccountSignedInAtEachCall) {
    RefreshConfig config;
    config.setClassName("DiscussListViewController");
    config.saveTimeToUserDefault();
    signInAs("bob");
    // The config object is the same as before, so the account must be looked up in the call and
    // not kept from setClassName.
    EXPECT_FALSE(config.getTimeFromUserDefault());
    EXPECT_TRUE(config.isRefresh());
    signInAs("alice");
    EXPECT_FALSE(config.isRefresh());
}

TEST_F(RefreshConfigTest, TheFlagFormsKeepOneTimeEachForTheWholeApplication) {
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "part");
        // The pass before stored a time under one of these keys. Left there, it would make the
        // check of the other flag below fail.
        pf::UserDefaults::standard().remove(RefreshConfig::kFullKey);
        pf::UserDefaults::standard().remove(RefreshConfig::kPartKey);
        RefreshConfig config;
        EXPECT_TRUE(config.isRefresh(full));
        config.saveTimeToUserDefault(full);
        const char* key = full ? "REFRESH_TIMEOUT_USERDEFAULT_FULL" : "REFRESH_TIMEOUT_USERDEFAULT";
        EXPECT_EQ(pf::UserDefaults::standard().integer(key), config.getTimeFromUserDefault(full));
        // Storing under one flag must not hold back the refresh of the other.
        EXPECT_TRUE(config.isRefresh(!full));
        // A change of account must make no difference here: the time alice stored still blocks bob
        // until 300 seconds have passed.
        signInAs("bob");
        wait(299);
        EXPECT_FALSE(config.isRefresh(full));
        wait(1);
        EXPECT_TRUE(config.isRefresh(full));
        signInAs("alice");
    }
}

}  // namespace
