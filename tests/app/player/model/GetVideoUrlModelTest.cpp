// The address request as the server receives it, what it keeps of the answer, superseding an
// earlier request, and the two caches of the video record: one per video for every account, the
// answers per account.
#include <gtest/gtest.h>

#include "app/player/model/GetVideoUrlModel.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/ObjectStore.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;

namespace {

// The tests hand one canned record to the stubbed server, let the request finish with settle(),
// and compare what went over the wire, what the model holds in videoData and what lies in the
// store. request() goes through the server, while cached() fills a new model from stored values
// alone, so it finds a video once an earlier request for it has been answered. The record is built
// to be telling: a slides file between two media files, one host with a closing slash and one
// without, and an answer that must end up apart from the rest.
Value serverRecord() {
    return Value::object(
        {{"Hosts", Value::list({"http://h1/v", "http://h2/v/"})},
         {"Files", Value::list({Value::object({{"Quality", 2}, {"Urls", "c/a_2.MP4"}, {"Size", 30}}),
                                Value::object({{"Quality", 1}, {"Urls", "c/slides.pdf"}}),
                                Value::object({{"Quality", 1}, {"Urls", "c/a_1.ts"}})})},
         {"Questions", Value::list({Value::object({{"QuestionInTime", 1}, {"QuestionIds", Value::list({9001})}})})},
         {"SerialId", "VQ-1"},
         {"Answers", Value::list({Value::object({{"QuestionId", 9001}, {"LastResult", "A"}})})},
         {"LinkDocument", 7001}});
}

class GetVideoUrlModelTest : public VideoFixture {
protected:
    // Returns as soon as the request is started. videoData is filled when the caller runs
    // settle(), so a test can have two of these under way at once.
    std::shared_ptr<GetVideoUrlModel> request(std::int64_t videoId = 5001) {
        auto m = model<GetVideoUrlModel>();
        m->videoId = videoId;
        m->courseId = 101;
        m->catalogId = 3;
        m->unitId = 4;
        m->videoTitle = "安全帽";
        m->firstPage();
        return m;
    }
    // The video id is enough here: the record's key is made from the type name and the video, and
    // the answers' key adds the signed-in account. Course, catalogue and unit play no part in the
    // lookup.
    std::shared_ptr<GetVideoUrlModel> cached(std::int64_t videoId = 5001) {
        auto m = model<GetVideoUrlModel>();
        m->videoId = videoId;
        m->loadCache();
        return m;
    }
    static std::optional<Value> stored(const std::string& key) { return pf::UserDefaults::standard().object(key); }
};

TEST_F(GetVideoUrlModelTest, SendsTheVideoToTheCoursesPathAndKeepsOnlyTheMediaFilesRewritten) {
    stub->setFallback(StubAnswer::envelope(serverRecord()));
    auto m = request();
    settle();
    EXPECT_EQ(stub->last(path("101/video/getvideourl")).method, "POST");
    // The course travels in the path, so the form is left with the token and the video. Catalogue,
    // unit and title are set on the model but must not appear.
    EXPECT_EQ(fields(path("101/video/getvideourl")), (Fields{"accessToken=tok", "videoId=5001"}));
    ASSERT_TRUE(m->videoData && m->videoData->Files);
    const Value files = pf::fw::Object(*m->videoData->Files).toJson();
    const Value hosts = Value::list({"http://h1/v", "http://h2/v/"});
    // An entry's relative path moves to FileName and Urls becomes the whole host list, unchanged
    // even where a host ends in a slash. So "c/a_2.MP4" stays, whatever the case of its ending,
    // with its Size of 30, and "c/slides.pdf" is gone.
    EXPECT_EQ(files, Value::list({Value::object({{"Quality", 2}, {"Urls", hosts}, {"Size", 30}, {"FileName", "c/a_2.MP4"}}),
                                  Value::object({{"Quality", 1}, {"Urls", hosts}, {"FileName", "c/a_1.ts"}})}));
    // These five values are not in the server's answer. The model copies them from its own fields
    // onto the record, while SerialId comes from the answer.
    EXPECT_EQ(m->videoData->videoId, 5001);
    EXPECT_EQ(m->videoData->courseId, 101);
    EXPECT_EQ(m->videoData->catalogId, 3);
    EXPECT_EQ(m->videoData->unitId, 4);
    EXPECT_EQ(m->videoData->videoTitle, "安全帽");
    EXPECT_EQ(m->videoData->SerialId, "VQ-1");
}

TEST_F(GetVideoUrlModelTest, TheDownloadFlagReachesTheObserverInTheParametersButNotTheWire) {
    stub->setFallback(StubAnswer::envelope(serverRecord()));
    for (bool download : {true, false}) {
        // Empties the log so that heard.back() below belongs to this round and not to the one
        // before.
        observer->heard.clear();
        auto m = model<GetVideoUrlModel>();
        m->videoId = 5001;
        m->courseId = 101;
        m->isDownloadTaskRequest = download;
        m->firstPage();
        settle();
        EXPECT_FALSE(stub->last(path("101/video/getvideourl")).formValue("isDownloadTaskRequest"));
        ASSERT_EQ(observer->states().back(), MessageState::Succeeded);
        // The flag has to be present even when it is false, so its presence is asserted before its
        // value is compared.
        const Value* flag = observer->heard.back().params.find("isDownloadTaskRequest");
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag->toBool(), download);
    }
}

TEST_F(GetVideoUrlModelTest, ASecondRequestCancelsTheFirstWhichThenAnswersNothing) {
    // The delay of 1 keeps the first request unanswered while the second one starts, and settle(2)
    // then runs past both.
    stub->setFallback(StubAnswer::envelope(serverRecord()).after(1));
    auto first = request(5001);
    auto second = request(5002);
    settle(2);
    EXPECT_FALSE(first->videoData);
    ASSERT_TRUE(second->videoData);
    EXPECT_EQ(second->videoData->videoId, 5002);
    // Counts successes instead of comparing the whole list of states, since the cancelled request
    // may have left other states in it.
    std::size_t succeeded = 0;
    for (const auto& state : observer->states()) succeeded += state == MessageState::Succeeded;
    EXPECT_EQ(succeeded, 1u);
}

TEST_F(GetVideoUrlModelTest, AFailureLeavesTheRecordAndBothCachesAsTheyWere) {
    stub->setFallback(StubAnswer::envelope(serverRecord()));
    auto m = request();
    settle();
    const auto record = m->videoData;
    // The record is stored under a key made from its class name and the cache key; the answers lie
    // directly under their own key.
    const auto shared = stored(pf::fw::ObjectStore::storageKey("CVideoData", m->getCacheKey()));
    const auto answers = stored(m->getUserAnswerSaveKey());
    // Both entries must exist here. Two empty optionals would compare equal later and the check
    // would prove nothing.
    ASSERT_TRUE(shared && answers);
    // Three ways to fail: a well-formed envelope that carries a refusal, a failed call and a body
    // that is not JSON. The refusal brings an empty Hosts list, which would show if the model took
    // the data without looking at the outcome.
    for (const auto& failing : {StubAnswer::envelope(Value::object({{"Hosts", Value::list({})}}), 3, "无权访问"),
                                StubAnswer::failure(), StubAnswer::text("<html>busy</html>")}) {
        stub->setFallback(failing);
        m->firstPage();
        settle();
        EXPECT_EQ(observer->states().back(), MessageState::Failed);
        EXPECT_EQ(m->videoData, record);
        EXPECT_EQ(stored(pf::fw::ObjectStore::storageKey("CVideoData", m->getCacheKey())), shared);
        EXPECT_EQ(stored(m->getUserAnswerSaveKey()), answers);
    }
}

TEST_F(GetVideoUrlModelTest, TheRecordIsSharedByAccountsWhileEachReadsItsOwnAnswers) {
    stub->setFallback(StubAnswer::envelope(serverRecord()));
    auto fetched = request();
    settle();
    const auto shared = stored(pf::fw::ObjectStore::storageKey("CVideoData", cached()->getCacheKey()));
    ASSERT_TRUE(shared && shared->text());
    EXPECT_EQ(shared->text()->find("LastResult"), std::string::npos);  // the answers stay the learner's

    // The same account gets the record and its answers joined again, although they were stored
    // apart.
    auto li = cached();
    ASSERT_TRUE(li->videoData && li->videoData->Answers);
    EXPECT_EQ(pf::fw::Object(*li->videoData->Answers).toJson(),
              Value::list({Value::object({{"QuestionId", 9001}, {"LastResult", "A"}})}));
    EXPECT_EQ(li->videoData->SerialId, "VQ-1");

    signIn("wang", "tok2");
    auto wang = cached();
    ASSERT_TRUE(wang->videoData);
    EXPECT_EQ(wang->videoData->SerialId, "VQ-1");
    // Another account finds the record but no answers of its own. It gets an empty list, not a
    // missing one, so code that walks the answers has something to walk.
    EXPECT_TRUE(wang->videoData->Answers && wang->videoData->Answers->empty());

    // The first text does not parse at all; the second parses, but to an object where a list is
    // needed. Both must read as no answers and leave the record usable.
    for (const char* unreadable : {"not json", "{\"QuestionId\": 1}"}) {
        pf::UserDefaults::standard().set(wang->getUserAnswerSaveKey(), Value(unreadable));
        auto again = cached();
        ASSERT_TRUE(again->videoData && again->videoData->Answers) << unreadable;
        EXPECT_TRUE(again->videoData->Answers->empty()) << unreadable;
    }
    EXPECT_FALSE(cached(5999)->videoData);  // nothing stored: nothing set
}

TEST_F(GetVideoUrlModelTest, TheKeysAreDigestsOfTheTypeTheVideoAndTheAccount) {
    auto m = model<GetVideoUrlModel>();
    m->videoId = 5001;
    // Pins the exact text behind each key. With a different text, entries already stored on a
    // device would no longer be found.
    EXPECT_EQ(m->getCacheKey(), pf::md5Upper("GetVideoUrlModel&5001"));
    EXPECT_EQ(m->getUserAnswerSaveKey(), pf::md5Upper("GetVideoUrlModel&5001&li"));
}

}  // namespace
