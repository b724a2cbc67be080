// The subtitle list request: its path without a course, the list it keeps and its caches.
#include <gtest/gtest.h>

#include "app/player/model/GetVideoSubtitleModel.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/ObjectStore.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;

namespace {

// Sends the subtitle request to a stubbed server and follows the answer into the model's list and
// its caches. firstPage only starts the request; the loop has to advance before the list is filled
// and stored. A second model with the same video id then reads the caches back through loadCache.
// The signed-in learner is shared state that decides which cached list is found.
class GetVideoSubtitleModelTest : public VideoFixture {
protected:
    // The id goes into both the form and the cache key, so it is set before any use. Being the
    // same each time, it lets one model read what another stored.
    std::shared_ptr<GetVideoSubtitleModel> subtitles() {
        auto m = model<GetVideoSubtitleModel>();
        m->videoId = 5001;
        return m;
    }
};

// The second subtitle lacks two of the fields, which shows that an entry need not be complete to
// be kept.
TEST_F(GetVideoSubtitleModelTest, TheListIsReadInOrderAndCachedForTheLearner) {
    stub->setFallback(StubAnswer::envelope(Value::object(
        {{"Subtitle", Value::list({Value::object({{"Title", "中文"}, {"IsDefault", 1}, {"Url", "http://h/zh.srt"}, {"Size", 123},
                                                  {"StoreObjecctId", 88001}}),
                                   Value::object({{"Title", "English"}, {"IsDefault", 0}, {"Url", "http://h/en.srt"}})})}})));
    auto m = subtitles();
    m->firstPage();
    settle();
    EXPECT_EQ(fields(path("course/getvideosubtitle")), (Fields{"accessToken=tok", "videoId=5001"}));
    ASSERT_EQ(m->saveSubtitleDataArr.size(), 2u);
    EXPECT_EQ(m->saveSubtitleDataArr[0]->Title, "中文");
    EXPECT_EQ(m->saveSubtitleDataArr[0]->IsDefault, 1);
    EXPECT_EQ(m->saveSubtitleDataArr[0]->StoreObjecctId, 88001);
    EXPECT_EQ(m->saveSubtitleDataArr[1]->Url, "http://h/en.srt");
    // The answer fills the list and leaves the single record unset.
    EXPECT_FALSE(m->saveSubtitleData);
    EXPECT_EQ(m->saveSubtitleDataArr[0]->getVideoPlayInfo(), Value::object({}));
    // The key is made of the class name and video id and has no account in it, so the separation
    // of learners checked below does not come from this key.
    EXPECT_EQ(m->getCacheKey(), pf::md5Upper("GetVideoSubtitleModel&5001"));
    EXPECT_TRUE(pf::fw::ObjectStore::shared().contains(VideoSubtitleData::staticClass(), m->getCacheKey()));

    auto reread = subtitles();
    reread->loadCache();
    ASSERT_EQ(reread->saveSubtitleDataArr.size(), 2u);
    EXPECT_EQ(reread->saveSubtitleDataArr[1]->Title, "English");
    signIn("wang", "tok2");
    // Reading the cache for a learner who has none clears the two entries already held, so one
    // learner's list does not stay visible to the next.
    reread->loadCache();
    EXPECT_TRUE(reread->saveSubtitleDataArr.empty());
}

// The first answer fills the list and cache so that the second, without subtitles, has something
// to overwrite.
TEST_F(GetVideoSubtitleModelTest, AnAnswerWithoutSubtitlesCachesAnEmptyList) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"Subtitle", Value::list({Value::object({{"Title", "x"}})})}})));
    auto m = subtitles();
    m->firstPage();
    settle();
    ASSERT_EQ(m->saveSubtitleDataArr.size(), 1u);
    stub->setFallback(StubAnswer::envelope(Value::object({})));
    m->firstPage();
    settle();
    EXPECT_TRUE(m->saveSubtitleDataArr.empty());
    auto reread = subtitles();
    reread->loadCache();
    EXPECT_TRUE(reread->saveSubtitleDataArr.empty());
    // The empty result is stored as the text [], so an old list cannot come back from the cache.
    EXPECT_EQ(pf::UserDefaults::standard().object(m->getUserAnswerSaveKey()), Value("[]"));
}

TEST_F(GetVideoSubtitleModelTest, ANewRequestDoesNotCancelOneUnderWay) {
    // Each answer takes a second, so the first request is still open when the second starts;
    // settling for two seconds covers both.
    stub->setFallback(StubAnswer::envelope(Value::object({})).after(1));
    auto first = subtitles();
    auto second = subtitles();
    first->firstPage();
    second->firstPage();
    settle(2);
    std::size_t succeeded = 0;
    for (const auto& state : observer->states()) succeeded += state == MessageState::Succeeded;
    EXPECT_EQ(succeeded, 2u);
}

}  // namespace
