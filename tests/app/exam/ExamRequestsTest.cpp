// The five exam requests as the server sees them (paths, forms, queries, headers, the upload's
// body), what each answer leaves in its model and cache, the best-score rule and the hand-over of
// a start record.
#include <gtest/gtest.h>

#include "app/exam/model/ExamFinishModel.h"
#include "app/exam/model/ExamInfoModel.h"
#include "app/exam/model/ExamStartModel.h"
#include "app/exam/model/GetExamModel.h"
#include "app/exam/model/SaveExamAnswerModel.h"
#include "platform/framework/ObjectStore.h"
#include "tests/app/exam/ExamFixture.h"

using namespace exam_test;

namespace {

// The request tests set a model's fields, send it with firstPage(), call settle() to let the
// answer come in, and then read what the stub recorded for the path. Cache tests build a second
// model, so that they see what was stored and not what the first one still holds.
class ExamRequests : public ExamFixture {
protected:
    // The observer is null, so results have to be read from the model's fields, the cache or the
    // stub. A test that needs the reported state builds its model with an observer of its own.
    template <class T>
    static std::shared_ptr<T> model() {
        return pf::fw::Model::modelWithObserver<T>(nullptr);
    }
};

TEST_F(ExamRequests, StartAndEndSendTheirFormsToTheExamArea) {
    auto start = model<ExamStartModel>();
    start->examId = std::string("88");
    start->firstPage();
    auto end = model<ExamFinishModel>();
    end->examId = std::string("88");
    end->firstPage();
    settle();
    const auto& started = stub->last(path("start"));
    EXPECT_EQ(started.formValue("accessToken"), "tok");
    EXPECT_EQ(started.formValue("examId"), "88");
    const auto& ended = stub->last(path("end"));
    EXPECT_EQ(ended.formValue("examId"), "88");
    EXPECT_FALSE(ended.formValue("unitId")) << "absent values are not sent";
    EXPECT_FALSE(ended.formValue("targetExamId"));
}

TEST_F(ExamRequests, QuestionIdsGoIntoTheQueryLastFirstAndEncoded) {
    EXPECT_EQ(GetExamModel::idPart({"11", "12", "13"}), "&questionIds=13&questionIds=12&questionIds=11");
    EXPECT_EQ(GetExamModel::idPart({}), "");
    auto fetch = model<GetExamModel>();
    // The ampersand and the space below would each break a request if they were sent raw. The
    // space has to appear as %20 in the url, and the exam id has to come back whole from the form.
    fetch->examId = std::string("8&8");
    fetch->questionIds = std::vector<std::string>{"11", "1 2"};
    fetch->firstPage();
    settle();
    const auto& sent = stub->last(path("getquestions"));
    EXPECT_NE(sent.url.find("?accessToken=tok&questionIds=1%202&questionIds=11"), std::string::npos) << sent.url;
    EXPECT_EQ(sent.formValue("examId"), "8&8") << "the exam id goes in the form";
    EXPECT_FALSE(sent.formValue("accessToken"));

    // Without question ids nothing is left for the query, and the access token moves from the
    // query into the form.
    auto whole = model<GetExamModel>();
    whole->examId = std::string("88");
    whole->firstPage();
    settle();
    const auto& form = stub->last(path("getquestions"));
    EXPECT_TRUE(form.query.empty());
    EXPECT_EQ(form.formValue("accessToken"), "tok");
    EXPECT_FALSE(form.formValue("questionIds"));
}

TEST_F(ExamRequests, QuestionsAreKeptByTheirExact64BitIdsAndAnEmptyListFailsWithoutCaching) {
    Value big = sampleQuestion(7101);
    // This id is 2^53 + 1, the first whole number a double cannot hold. Passed through a double it
    // would turn into 9007199254740992, and the lookup by text below would miss it.
    big.set("Id", std::int64_t{9007199254740993});
    serve(path("getquestions"), StubAnswer::envelope(Value::list({big})));
    auto fetch = model<GetExamModel>();
    fetch->examId = std::string("88");
    fetch->questionIds = std::vector<std::string>{"9007199254740993"};
    fetch->firstPage();
    settle();
    ASSERT_EQ(fetch->questionDic.count("9007199254740993"), 1u);

    // The second answer holds no questions. If it were stored like the first, it would replace the
    // question kept above, so the check goes through a fresh model that has only the cache to read
    // from.
    serve(path("getquestions"), StubAnswer::envelope(Value::list({})));
    fetch->firstPage();
    settle();
    auto again = model<GetExamModel>();
    again->examId = std::string("88");
    again->loadCache();
    EXPECT_EQ(again->questionDic.count("9007199254740993"), 1u) << "the stored questions stay";
}

TEST_F(ExamRequests, AnEmptyQuestionListReachesTheObserverAsAFailure) {
    // Only finished states are recorded, so progress reports cannot overwrite the outcome.
    // Starting from Created keeps a request that never finishes from passing as Failed.
    struct Observer : pf::fw::Responder {
        Observer() { registerHandler(&Observer::on); }
        void on(ApiRoutine& routine) {
            if (routine.isFinished()) last = routine.state();
        }
        pf::fw::MessageState last = pf::fw::MessageState::Created;
    };
    auto observer = std::make_shared<Observer>();
    serve(path("getquestions"), StubAnswer::envelope(Value::list({})));
    auto fetch = pf::fw::Model::modelWithObserver<GetExamModel>(observer);
    fetch->examId = std::string("88");
    fetch->firstPage();
    settle();
    EXPECT_EQ(observer->last, pf::fw::MessageState::Failed);
}

TEST_F(ExamRequests, TheUploadSendsTheAnswerTextsOfEveryQuestion) {
    // A kept answer is a flat list of pairs, a text followed by a number. The upload takes the
    // text of each full pair: {"A", 1, "C", 2} gives A and C, a lone "A" without its number gives
    // nothing, and a first element that is not text gives an empty string.
    struct Case {
        const char* name;
        Value list;
        Value texts;
    };
    const Case cases[] = {
        {"pairs", Value::list({"A", 1, "C", 2}), Value::list({"A", "C"})},
        {"an empty answer", Value::list({"", 2}), Value::list({""})},
        {"a single element", Value::list({"A"}), Value::list({})},
        {"a non-text element", Value::list({7, 1}), Value::list({""})},
    };
    for (const auto& c : cases) {
        auto upload = model<SaveExamAnswerModel>();
        upload->answersDic = pf::ValueObject{{"5101", c.list}};
        // The seconds are keyed by question id just as the answers are, and the two are joined
        // into one element of the body.
        upload->answersSeconds = pf::ValueObject{{"5101", Value(12)}};
        const Value body = upload->answerBody();
        // Both sides are written as JSON, so one comparison covers the nesting, the key names and
        // the difference between the number 12 and a text.
        EXPECT_EQ(pf::writeJson(body), pf::writeJson(Value::list({Value::object({{"questionId", "5101"}, {"costSecond", 12}, {"answers", c.texts}})})))
            << c.name;
    }
}

TEST_F(ExamRequests, AnAnswerWithoutSecondsStillCarriesItsTexts) {
    auto upload = model<SaveExamAnswerModel>();
    upload->examId = std::string("8 8");
    upload->paperId = std::string("9001");
    // No seconds are set for this question, so costSecond must be missing from its element, not
    // sent as zero. The ids travel in the query, since the body is the JSON list of answers alone.
    upload->answersDic = pf::ValueObject{{"5101", Value::list({"B", 1})}};
    upload->firstPage();
    settle();
    const auto& sent = stub->last(path("saveanswers"));
    EXPECT_NE(sent.url.find("?accessToken=tok&examId=8%208&paperId=9001"), std::string::npos) << sent.url;
    EXPECT_EQ(sent.header("Content-Type"), "application/json;encoding=utf-8");
    EXPECT_EQ(sent.header("Accept"), "application/json");
    auto body = pf::parseJson(sent.body);
    ASSERT_TRUE(body);
    EXPECT_EQ(pf::writeJson(*body), pf::writeJson(Value::list({Value::object({{"questionId", "5101"}, {"answers", Value::list({"B"})}})})));
}

TEST_F(ExamRequests, TheBestResultIsReplacedOnlyByAHigherWholeScore) {
    struct Case {
        double kept, fresh, stays;
    };
    // Scores are compared by their whole part. 81 replaces 80.5 because 81 is above 80, while 80.9
    // does not, as both count as 80 and the kept 80.5 stays.
    for (const Case& c : {Case{75, 75, 75}, Case{75, 76, 76}, Case{80.5, 81, 81}, Case{80.5, 80.9, 80.5}}) {
        auto end = model<ExamFinishModel>();
        end->examId = std::string("88");
        // The rounds share one store and one key. Without this removal the 81 left by the third
        // case would outlast the 80.5 saved in the fourth, which would then read 81.
        pf::fw::ObjectStore::shared().remove(ExamFinishData::staticClass(), end->getSaveBestScoreKey());
        end->examFinishData = std::make_shared<ExamFinishData>();
        end->examFinishData->CurrentScore = c.kept;
        end->saveBestScore();
        // The second score goes into a new object, so setting it cannot alter the result that was
        // saved first.
        end->examFinishData = std::make_shared<ExamFinishData>();
        end->examFinishData->CurrentScore = c.fresh;
        end->saveBestScore();
        EXPECT_EQ(end->getBestScore()->CurrentScore, c.stays) << c.kept << " then " << c.fresh;
    }
}

TEST_F(ExamRequests, TheStartRecordIsKeptPerAccountAndExam) {
    serve(path("start"), StubAnswer::envelope(startAnswer(attempt({{7101, 7102}}))));
    auto start = model<ExamStartModel>();
    start->examId = std::string("88");
    start->firstPage();
    settle();
    ASSERT_TRUE(start->examStartData);
    EXPECT_EQ(start->examStartData->examId, "88");
    auto cached = model<ExamStartModel>();
    cached->examId = std::string("88");
    cached->loadCache();
    ASSERT_TRUE(cached->examStartData);
    EXPECT_EQ(cached->examStartData->getExamIdArr(), (std::vector<std::string>{"7101", "7102"}));
    // The stored record belongs to the account as well as to the exam. After the switch,
    // loadCache() finds nothing for exam 88 and must also drop the record this model already held,
    // or the second account would see the first one's attempt.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("wang"));
    cached->loadCache();
    EXPECT_FALSE(cached->examStartData);
}

TEST_F(ExamRequests, TheHandOverOfAStartRecord) {
    auto data = attempt({{7101, 7102}, {7107}});
    data->Summary.reset();
    auto info = data->getExamInfo();
    EXPECT_EQ(info["examInfo"].value()->toText(), "") << "no summary: empty instructions";
    EXPECT_EQ(info["PaperId"].value()->toInt(), 9001);
    // The ids of both parts are joined into one list, two and one making three, while
    // questionCardArr keeps the division into parts.
    EXPECT_EQ(info["questionIds"].value()->listValue()->size(), 3u);
    ASSERT_TRUE(info["questionCardArr"].list());
    // 7107 is therefore the first entry of the second part, and its card entry starts with status
    // 0 and no mark.
    auto second = (*info["questionCardArr"].list())[1].as<CPaperPart>();
    auto entry = (*second->QuestionIds)[0].as<CQuestionCard>();
    EXPECT_EQ(entry->sub_id, "7107");
    EXPECT_EQ(entry->status, 0);
    EXPECT_EQ(entry->hasMarked, 0);
    // Values the record does not have are left out of the map altogether, so a reader must test
    // for the key.
    EXPECT_EQ(info.count("targetExamId"), 0u);
    EXPECT_EQ(info.count("answerTotalSecond"), 0u);

    auto bare = attempt({});
    // Without any parts the PaperPart key is missing, but the id list and the card are still there
    // and empty, so a reader can walk through them without a check.
    bare->PaperPart.reset();
    auto none = bare->getExamInfo();
    EXPECT_EQ(none.count("PaperPart"), 0u);
    EXPECT_TRUE(none["questionIds"].value()->listValue()->empty());
    EXPECT_TRUE(none["questionCardArr"].list()->empty());
}

TEST_F(ExamRequests, TheInformationIsTheFirstRecordOfTheProjectAnswer) {
    // The answer is a single object and not a list, and it becomes the model's entity. Mode
    // arrives as true and must read as 1.
    serve(path("getexaminfo"), StubAnswer::envelope(Value::object({{"Title", "安全考试"}, {"UserStatus", 1}, {"Mode", true}})));
    auto info = ZTDataModel::modelWithObserver<ExamInfoModel>(nullptr);
    // This model is sent by getExamInfo() itself, which takes the exam id; no firstPage() is
    // needed, and no page index goes out.
    info->getExamInfo("88");
    settle();
    const auto& sent = stub->last(path("getexaminfo"));
    EXPECT_EQ(sent.formValue("examId"), "88");
    EXPECT_EQ(sent.formValue("accessToken"), "tok");
    EXPECT_TRUE(sent.formValue("version"));
    EXPECT_FALSE(sent.formValue("pageIndex"));
    ASSERT_TRUE(info->entity);
    EXPECT_EQ(info->entity->Title, "安全考试");
    EXPECT_EQ(info->entity->Mode, 1);
}

}  // namespace
