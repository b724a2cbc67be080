// The question requests in batches of at most 100 ids, the questions in arrival order and the
// cache per account and id list, written only once every batch of a loading has come in.
#include <gtest/gtest.h>

#include "app/question/exercise/GetQuestionModel.h"
#include "app/question/exercise/SaveAnswerModel.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/app/question/exercise/ExerciseFixture.h"

using namespace exercise_test;

namespace {

// Ids "1" up to count as text. For 0 the loop does not run and the list is empty.
std::vector<std::string> idRange(int count) {
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i) ids.push_back(std::to_string(i));
    return ids;
}

// The samples are put into the answer in the order given, so a test decides the order within a
// batch. The delay runs on the clock that settle() moves forward.
StubAnswer questionsAnswer(std::initializer_list<std::int64_t> ids, double delay = 0) {
    pf::ValueList list;
    for (auto id : ids) list.push_back(tc::test::sampleQuestionJson(id));
    StubAnswer answer = StubAnswer::envelope(Value(std::move(list)));
    answer.delay = delay;
    return answer;
}

class QuestionList : public ExerciseFixture {
protected:
    const std::string at = path("101/exercise/questionlist");

    // The course id has to be the 101 in the path above: the stub's records are looked up by that
    // path, and another course would leave them empty.
    std::shared_ptr<GetQuestionModel> questionModel(std::vector<std::string> ids) {
        auto questions = model<GetQuestionModel>();
        questions->courseId = 101;
        questions->qIds = std::move(ids);
        return questions;
    }
    std::vector<std::int64_t> idsOf(const GetQuestionModel& questions) const {
        std::vector<std::int64_t> out;
        for (const auto& q : questions.questionsDataArray) out.push_back(q->questionId);
        return out;
    }
    // The ids each request asked for, in sending order.
    std::vector<std::size_t> batchSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& request : stub->requestsTo(at)) {
            std::size_t n = 0;
            // The ids repeat under one name, so counting the pairs called "qIds" gives the batch
            // size and leaves the token pair out.
            for (const auto& [name, value] : request.query) n += name == "qIds";
            sizes.push_back(n);
        }
        return sizes;
    }
};

TEST_F(QuestionList, IdsGoInBatchesOfAtMostAHundred) {
    stub->setFallback(questionsAnswer({}));
    // The counts sit around the limit: 100 ids still fit one request, 101 split into 100 and 1,
    // and 250 into 100, 100 and 50. With no ids no request is expected.
    const std::pair<int, std::vector<std::size_t>> cases[] = {
        {0, {}}, {1, {1}}, {99, {99}}, {100, {100}}, {101, {100, 1}}, {250, {100, 100, 50}}};
    for (const auto& [count, sizes] : cases) {
        // Without clearing, the requests of the earlier counts would be added to this one's sizes.
        stub->clearRecord();
        auto questions = questionModel(idRange(count));
        questions->firstPage();
        settle();
        EXPECT_EQ(batchSizes(), sizes) << count << " ids";
    }
}

TEST_F(QuestionList, ABatchCarriesTheTokenAndItsIdsInOrderEncodedOneByOneWithNoForm) {
    // The token and the last id contain "&" and "=". Joined raw, "7&qIds=8" would reach the server
    // as the two ids 7 and 8.
    signIn("li", "t&k=1");
    stub->setFallback(questionsAnswer({}));
    auto questions = questionModel({"9001", "9002", "7&qIds=8"});
    questions->firstPage();
    settle();
    const auto& request = stub->last(at);
    EXPECT_TRUE(request.form.empty());
    // The whole list of pairs is compared, so an extra, missing or reordered parameter fails too.
    const pf::QueryPairs expected{{"accessToken", "t&k=1"}, {"qIds", "9001"}, {"qIds", "9002"}, {"qIds", "7&qIds=8"}};
    EXPECT_EQ(request.query, expected);
}

TEST_F(QuestionList, AnswersArrivingInAnyOrderAreKeptInArrivalOrderAndCachedWhenAllCame) {
    // 150 ids make two batches. The first is answered after 0.5 seconds and the second after 0.1,
    // so the answers come in the reverse of the sending order.
    stub->onSequence("POST", at, {questionsAnswer({9001}, 0.5), questionsAnswer({9002, 9003}, 0.1)});
    auto questions = questionModel(idRange(150));
    questions->firstPage();
    settle(0.3);
    EXPECT_EQ(idsOf(*questions), (std::vector<std::int64_t>{9002, 9003}));
    // A second model with the same ids shares the cache key but not the memory of the first, so it
    // shows what was really stored.
    auto reader = questionModel(idRange(150));
    reader->loadCache();
    EXPECT_TRUE(reader->questionsDataArray.empty()) << "one batch still on its way";
    // Now 0.8 seconds have passed in all, and the slow first batch has been added behind the
    // second.
    settle(0.5);
    EXPECT_EQ(idsOf(*questions), (std::vector<std::int64_t>{9002, 9003, 9001}));
    EXPECT_EQ(questions->questionArr.size(), 1u) << "the latest answer's maps";
    reader->loadCache();
    EXPECT_EQ(idsOf(*reader), (std::vector<std::int64_t>{9002, 9003, 9001}));
}

TEST_F(QuestionList, ALostBatchKeepsTheOthersInTheModelButCachesNothing) {
    // 250 ids make three batches, and the middle one is answered with the error code 2.
    stub->onSequence("POST", at, {questionsAnswer({9001}), StubAnswer::envelope(Value(), 2, "出错"), questionsAnswer({9002})});
    auto questions = questionModel(idRange(250));
    questions->firstPage();
    settle();
    EXPECT_EQ(idsOf(*questions), (std::vector<std::int64_t>{9001, 9002}));
    auto reader = questionModel(idRange(250));
    // The key stands for all 250 ids, so a stored partial list would later be read as the complete
    // one.
    reader->loadCache();
    EXPECT_TRUE(reader->questionsDataArray.empty());
}

TEST_F(QuestionList, TheCacheBelongsToTheAccountAndTheWholeList) {
    stub->setFallback(questionsAnswer({9001, 9007}));
    auto questions = questionModel({"9001", "9007"});
    questions->firstPage();
    settle();
    auto same = questionModel({"9001", "9007"});
    same->loadCache();
    ASSERT_EQ(idsOf(*same), (std::vector<std::int64_t>{9001, 9007}));
    EXPECT_EQ(same->questionsDataArray[1]->subQquestions.size(), 3u) << "a question set comes back whole";
    // The key is built from the ids in their order, so the same two ids the other way round are a
    // different entry.
    auto reordered = questionModel({"9007", "9001"});
    reordered->loadCache();
    EXPECT_TRUE(reordered->questionsDataArray.empty());
    signIn("wang", "tok2");
    auto other = questionModel({"9001", "9007"});
    other->loadCache();
    EXPECT_TRUE(other->questionsDataArray.empty());
}

TEST_F(QuestionList, APackageDownloadSavesItsOwnQuestions) {
    // No request is sent here. The list is filled by hand and saved directly, under the key made
    // from qIds, so qIds must name the questions that are put in.
    auto package = questionModel({"9004"});
    package->questionsDataArray = {tc::test::sampleQuestion(9004)};
    package->saveCache();
    auto reader = questionModel({"9004"});
    reader->loadCache();
    EXPECT_EQ(idsOf(*reader), (std::vector<std::int64_t>{9004}));
}

// The token stands in the query of these requests; the debug lines of the models and of the
// request layer show it masked, also percent-encoded.
TEST_F(QuestionList, NoDebugLineCarriesTheTokenOfTheQuery) {
    // The "/" and "+" make the encoded token differ from the plain one, which lets the search
    // below cover both spellings.
    signIn("li", "secret/tok+1");
    stub->setFallback(questionsAnswer({9001}));
    // The capture has to be in place before the requests go out, or their lines would be missed.
    pf::DebugSinkCapture capture;
    auto questions = questionModel({"9001"});
    questions->firstPage();
    auto save = model<SaveAnswerModel>();
    save->serialId = "S1";
    save->firstPage();
    settle();
    EXPECT_EQ(stub->last(at).queryValue("accessToken"), "secret/tok+1");
    // With no lines captured, the search below would pass without having checked anything.
    EXPECT_FALSE(capture.lines().empty());
    // "secret" reads the same plain or encoded, and "tok%2B1" finds an encoded tail left behind
    // when just the front is masked.
    for (const char* shown : {"secret", "tok%2B1"}) EXPECT_EQ(capture.text().find(shown), std::string::npos) << capture.text();
}

}  // namespace
