// The watched-duration and record-token requests: their form, one cache entry per account,
// course and video, and the replay of a cached answer.
#include <gtest/gtest.h>

#include "app/player/model/UserVideoModel.h"
#include "app/player/model/VideoRecordModel.h"
#include "platform/foundation/Bundle.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;

namespace {

// Both models follow the same path: a call with video and course sends the request, the answer
// becomes entity() or record(), and a copy is stored from which loadCache() can fill another
// model. watched() builds an answer whose seconds the caller picks, so that a test can tell by the
// number which answer it is looking at. Before loadCache() the video and course ids have to be
// set, since they choose the entry.
Value watched(std::int64_t seconds) {
    return Value::object({{"Duration", 3}, {"WatchedDuration", seconds}, {"CurrentPlayPosition", seconds},
                          {"PlayedInterval", Value::list({Value::object({{"PlayedIntervalBegin", 0}, {"PlayedIntervalEnd", seconds}})})}});
}

class VideoPrjModelsTest : public VideoFixture {};

TEST_F(VideoPrjModelsTest, BothRequestsSendTheVideoTheVersionAndTheTokenOnlyWhenThereIsOne) {
    stub->setFallback(StubAnswer::envelope(watched(2)));
    // Taken from the bundle, so that a new version number does not break the expected form.
    const std::string version = "version=" + pf::Bundle::main().version();
    auto duration = model<UserVideoModel>();
    duration->getUserVideoInfo(5001, 101);
    auto token = model<VideoRecordModel>();
    token->getVideoRecord(5001, 101);
    settle();
    EXPECT_EQ(fields(path("101/video/uservideo")), (Fields{"videoId=5001", "accessToken=tok", version}));
    EXPECT_EQ(fields(path("101/video/recordVideo")), (Fields{"videoId=5001", "accessToken=tok", version}));

    // With an empty token the field is left out altogether, not sent without a value. Course 102
    // gives this request a path of its own, apart from the earlier one.
    ZAVIRO::setAccessToken(std::string(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    auto signedOut = model<UserVideoModel>();
    signedOut->getUserVideoInfo(5001, 102);
    settle();
    EXPECT_EQ(fields(path("102/video/uservideo")), (Fields{"videoId=5001", version}));
}

TEST_F(VideoPrjModelsTest, TheAnswerIsOneEntityAndOneVideoInTwoCoursesKeepsTwoEntries) {
    // The two courses answer with 2 and 1 seconds for the same video, so a mixed-up entry would
    // show in WatchedDuration.
    stub->on("POST", path("101/video/uservideo"), StubAnswer::envelope(watched(2)));
    stub->on("POST", path("102/video/uservideo"), StubAnswer::envelope(watched(1)));
    auto first = model<UserVideoModel>();
    first->getUserVideoInfo(5001, 101);
    auto second = model<UserVideoModel>();
    second->getUserVideoInfo(5001, 102);
    settle();
    ASSERT_TRUE(first->entity() && second->entity());
    EXPECT_EQ(first->entity()->WatchedDuration, 2);
    EXPECT_EQ(first->entity()->Duration, 3);
    EXPECT_EQ(first->entity()->PlayedInterval->size(), 1u);
    EXPECT_NE(first->getCacheKey(), second->getCacheKey());

    auto reread = model<UserVideoModel>();
    reread->videoId = 5001;
    reread->courseId = 101;
    // Drops the states of the two requests; what is heard from here on comes from the replay.
    observer->heard.clear();
    reread->loadCache();
    ASSERT_TRUE(reread->entity());
    EXPECT_EQ(reread->entity()->WatchedDuration, 2);
    EXPECT_EQ(observer->states(), (std::vector<MessageState>{MessageState::Succeeded}));  // replayed as a success
    // Changing the course on the same model is enough: the next load looks up the other entry and
    // its 1 second replaces the 2.
    reread->courseId = 102;
    reread->loadCache();
    EXPECT_EQ(reread->entity()->WatchedDuration, 1);
}

TEST_F(VideoPrjModelsTest, ARecordTokenCachedForOneVideoIsNotOfferedForAnother) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"Record", "R-1"}})));
    auto fetched = model<VideoRecordModel>();
    fetched->getVideoRecord(1, 101);
    settle();
    EXPECT_EQ(fetched->record(), "R-1");

    auto other = model<VideoRecordModel>();
    other->videoId = 2;
    other->courseId = 101;
    other->loadCache();
    // The token for video 1 is in the cache by now, but this model asks for video 2 and must come
    // back with none.
    EXPECT_FALSE(other->record());
    other->videoId = 1;
    other->loadCache();
    EXPECT_EQ(other->record(), "R-1");

    signIn("wang", "tok2");
    // The model still holds "R-1" from the load before. Finding no entry for the new account has
    // to clear that token, not leave it standing.
    other->loadCache();
    EXPECT_FALSE(other->record());
}

TEST_F(VideoPrjModelsTest, AFailureKeepsThePreviousResult) {
    stub->setFallback(StubAnswer::envelope(watched(2)));
    auto duration = model<UserVideoModel>();
    duration->getUserVideoInfo(5001, 101);
    settle();
    stub->setFallback(StubAnswer::failure());
    // The same model asks again, so it has a result to lose. The failure is reported, yet the 2
    // seconds of the first answer stay.
    duration->getUserVideoInfo(5001, 101);
    settle();
    EXPECT_EQ(observer->states().back(), MessageState::Failed);
    ASSERT_TRUE(duration->entity());
    EXPECT_EQ(duration->entity()->WatchedDuration, 2);
}

}  // namespace
