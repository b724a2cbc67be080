// The in-video question request and its device-wide cache, and the in-video answer as the server
// receives it; an in-video answer and an exercise answer batch sent together both go out.
#include <gtest/gtest.h>

#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/question/SaveVideoAnswerModel.h"
#include "app/question/exercise/SaveAnswerModel.h"
#include "platform/foundation/Device.h"
#include "tests/app/question/exercise/ExerciseFixture.h"

using namespace exercise_test;
using Fields = std::vector<std::string>;

namespace {

// Builds one entry of the reply list. The id sits on the outer object and the body on its single
// sub-question, so tests tell questions apart by questionId or by subQquestions.front()->body.
Value questionJson(std::int64_t id, const char* body) {
    return Value::object({{"Id", id}, {"BaseQuestionType", 10},
                          {"SubQuestions", Value::list({Value::object({{"BaseQuestionType", 10}, {"Body", body},
                                                                       {"Options", Value::list({"是", "否"})},
                                                                       {"Answer", "A"}})})}});
}

// The 101 in both paths is the courseId that the two builders set; change one and the stub rules
// no longer match the requests. A test that checks the cache builds a second model and calls
// loadCache() on it, so the question it finds cannot be left over from the model that made the
// request.
class VideoQuestions : public ExerciseFixture {
protected:
    const std::string questionAt = path("101/video/videoquestionlist");
    const std::string answerAt = path("101/video/savevideoanswer");

    std::shared_ptr<GetVideoQuestionModel> questionModel(const char* id) {
        auto question = model<GetVideoQuestionModel>();
        question->courseId = 101;
        question->qIds = id;
        return question;
    }
    // The second answer is an empty text on purpose: the body test expects it to be sent in its
    // place in the list, not dropped.
    std::shared_ptr<SaveVideoAnswerModel> answerModel() {
        auto answer = model<SaveVideoAnswerModel>();
        answer->courseId = 101;
        answer->serialId = "V-88";
        answer->questionId = "9001";
        answer->costSeconds = 12;
        answer->answers = {"B", ""};
        return answer;
    }
};

TEST_F(VideoQuestions, TheRequestSendsTokenAndIdAndCachesTheFirstQuestionForEveryLearner) {
    // The reply holds more questions than the one asked for: three land in questionArr, while
    // question is the first of them, 9001.
    stub->on("POST", questionAt,
             StubAnswer::envelope(Value::list({questionJson(9001, "第一"), questionJson(9002, "第二"), questionJson(9003, "第三")})));
    auto question = questionModel("9001");
    question->firstPage();
    settle();
    EXPECT_EQ(fields(questionAt), (Fields{"accessToken=tok", "qIds=9001"}));
    EXPECT_TRUE(observer->heardFinal(MessageState::Succeeded));
    ASSERT_TRUE(question->question);
    EXPECT_EQ(question->question->questionId, 9001);
    EXPECT_EQ(question->questionArr.size(), 3u);

    // The token changes but the id stays the same, so a hit from loadCache() shows that the cache
    // does not keep learners apart.
    signIn("wang", "tok2");
    auto other = questionModel("9001");
    other->loadCache();
    ASSERT_TRUE(other->question) << "one cache for every learner";
    EXPECT_EQ(other->question->subQquestions.front()->body, question->question->subQquestions.front()->body);
    auto second = questionModel("9002");
    second->loadCache();
    EXPECT_FALSE(second->question) << "only the first question is cached";
}

TEST_F(VideoQuestions, AnEmptyListIsAFailureThatCachesNothing) {
    // The same kind of envelope counts as a success when its list holds a question, so the failure
    // here comes from the list being empty.
    stub->on("POST", questionAt, StubAnswer::envelope(Value::list({})));
    auto question = questionModel("9001");
    question->firstPage();
    settle();
    EXPECT_TRUE(observer->heardFinal(MessageState::Failed));
    EXPECT_FALSE(question->question);
    auto reader = questionModel("9001");
    reader->loadCache();
    EXPECT_FALSE(reader->question);
}

TEST_F(VideoQuestions, AFailedRequestLeavesAnEarlierCacheInPlace) {
    // Both requests use the same id, so the refused second one (code 5, no data) is aimed at the
    // very entry that the first one cached.
    stub->onSequence("POST", questionAt,
                     {StubAnswer::envelope(Value::list({questionJson(9001, "第一")})), StubAnswer::envelope(Value(), 5, "错")});
    auto first = questionModel("9001");
    first->firstPage();
    settle();
    auto second = questionModel("9001");
    second->firstPage();
    settle();
    EXPECT_TRUE(observer->heardFinal(MessageState::Failed));
    auto reader = questionModel("9001");
    reader->loadCache();
    EXPECT_TRUE(reader->question);
}

TEST_F(VideoQuestions, SeveralQuestionRequestsMayBeUnderWayAtOnce) {
    StubAnswer slow = StubAnswer::envelope(Value::list({questionJson(9001, "第一")}));
    // The delay keeps the first request waiting while the second starts, and settle(1.0) outlasts
    // it. Both replies carry 9001, so the test checks only that each model gets a question, not
    // which one.
    slow.delay = 0.5;
    stub->on("POST", questionAt, slow);
    auto first = questionModel("9001");
    auto second = questionModel("9002");
    first->firstPage();
    second->firstPage();
    settle(1.0);
    EXPECT_TRUE(first->question);
    EXPECT_TRUE(second->question);
}

TEST_F(VideoQuestions, AnAnswerArrivingAfterTheNextRequestIsCachedUnderItsOwnId) {
    // The learner moves on to 9006 before 9001 has answered; 9006 answers first.
    stub->onSequence("POST", questionAt,
                     {StubAnswer::envelope(Value::list({questionJson(9001, "第一")})).after(0.5),
                      StubAnswer::envelope(Value::list({questionJson(9006, "第六")}))});
    auto panel = questionModel("9001");
    panel->firstPage();
    // One model makes both requests, and its qIds changes while the first is still waiting. When
    // the 9001 reply arrives after 0.5 seconds, qIds already reads "9006"; filing the reply under
    // the current qIds would overwrite the 9006 entry with question 9001.
    panel->qIds = "9006";
    panel->firstPage();
    settle(1.0);
    ASSERT_EQ(stub->count(questionAt), 2u);
    for (const char* id : {"9006", "9001"}) {
        auto reader = questionModel(id);
        reader->loadCache();
        ASSERT_TRUE(reader->question) << id;
        // Finding an entry is not enough: a reply filed under the wrong id would also load, but
        // its questionId would differ from the id asked for.
        EXPECT_EQ(std::to_string(reader->question->questionId), id);
    }
}

TEST_F(VideoQuestions, TheAnswerBodyCarriesTheSerialThePlatformCodeAndTheAnswersAsGiven) {
    stub->on("POST", answerAt,
             StubAnswer::envelope(Value::list({Value::object({{"QuestionId", 9001}, {"CostSeconds", 12}, {"AnswerTime", "2026-01-01 08:00:00"}})})));
    // The bundle's configuration names a code for each idiom.
    const std::pair<pf::InterfaceIdiom, const char*> idioms[] = {{pf::InterfaceIdiom::Phone, "corvane-phone"},
                                                                {pf::InterfaceIdiom::Tablet, "corvane-pad"}};
    for (const auto& [idiom, code] : idioms) {
        pf::Device::current().setIdiom(idiom);
        // The configuration is reset after the idiom changes, and the project id and server
        // address are set again before the model is built, so each round's platCode is worked out
        // for its own idiom.
        AppConfig::resetForTests();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        auto answer = answerModel();
        answer->firstPage();
        settle();
        const auto& sent = stub->last(answerAt);
        // Both sides are compared as parsed values, not as text. The costSeconds field goes out
        // under the key "costSecond", and questionId goes out as text although the reply carries a
        // number.
        const Value expected = Value::object(
            {{"serialId", "V-88"},
             {"platCode", code},
             {"userAnswers", Value::list({Value::object({{"questionId", "9001"}, {"costSecond", 12}, {"answers", Value::list({"B", ""})}})})}});
        EXPECT_EQ(bodyJson(sent), expected) << code;
        EXPECT_EQ(sent.header("Content-Type"), "application/json;encoding=utf-8");
        EXPECT_EQ(sent.header("Accept"), "application/json");
        // The token travels in the query; the body compared above has none.
        EXPECT_EQ(sent.query, (pf::net::Pairs{{"accessToken", "tok"}}));
        ASSERT_TRUE(answer->saveAnswerData);
        EXPECT_EQ(answer->saveAnswerData->QuestionId, 9001);
    }
}

TEST_F(VideoQuestions, AnInVideoAnswerAndAnExerciseBatchSentTogetherBothGoOut) {
    StubAnswer slow = StubAnswer::envelope(Value::list({}));
    slow.delay = 0.5;
    // The fallback answers both the batch path and the in-video path, and its delay keeps the
    // three requests under way together. If one model's request cancelled another's, the cancelled
    // flag or the counts below would show it.
    stub->setFallback(slow);
    auto batch = model<SaveAnswerModel>();
    batch->courseId = 101;
    batch->serialId = "S1";
    batch->firstPage();
    auto first = answerModel();
    first->firstPage();
    auto second = answerModel();
    second->firstPage();
    settle(1.0);
    EXPECT_EQ(stub->count(path("101/exercise/savebatch")), 1u);
    EXPECT_EQ(stub->count(answerAt), 2u);
    for (const auto& request : stub->requests()) EXPECT_FALSE(request.cancelled) << request.url;
    std::size_t succeeded = 0;
    // Each comparison adds 1 or 0, so the sum is the number of success reports: one for the batch
    // and two for the answers.
    for (const auto& report : observer->heard) succeeded += report.state == MessageState::Succeeded;
    EXPECT_EQ(succeeded, 3u);
}

}  // namespace
