// The answer batch as the server receives it, the finish with the device's best score, and the
// best result merged with the account's cache count by count.
#include <gtest/gtest.h>

#include "app/question/exercise/BestResultModel.h"
#include "app/question/exercise/ExerciseFinishModel.h"
#include "app/question/exercise/SaveAnswerModel.h"
#include "tests/app/question/exercise/ExerciseFixture.h"

using namespace exercise_test;
using Fields = std::vector<std::string>;

namespace {

// The order is total, done, correct: counts(10, 9, 8) is 8 right among 9 done out of 10.
Value counts(std::int64_t total, std::int64_t done, std::int64_t correct) {
    return Value::object({{"TotalCount", total}, {"DoneCount", done}, {"CorrectCount", correct}});
}

// Fixture whose helpers make a new model for each exchange, so whatever carries over from one call
// to the next must come from a store and not from the object.
class AnswerFinishBest : public ExerciseFixture {
protected:
    // The three addresses contain the course id 101, which the helpers also set on their models;
    // the two must change together.
    const std::string saveAt = path("101/exercise/savebatch");
    const std::string finishAt = path("101/exercise/finish");
    const std::string bestAt = path("101/exercise/getbestresult");

    // The serial id holds a slash and an ampersand to test the query encoding. The 30 seconds are
    // expected again on each question of the body, not divided among them.
    std::shared_ptr<SaveAnswerModel> answerModel(pf::ValueObject answers) {
        auto save = model<SaveAnswerModel>();
        save->courseId = 101;
        save->serialId = "S/1&x";
        save->costSeconds = 30;
        save->answers = std::move(answers);
        return save;
    }
    // Runs one whole finish against the given answer. The rule is cleared afterwards, so the next
    // call meets only its own answer.
    void finishWith(std::int64_t unit, const Value& answered) {
        stub->on("POST", finishAt, StubAnswer::envelope(answered));
        auto finish = model<ExerciseFinishModel>();
        finish->courseId = 101;
        finish->unitResourceId = unit;
        finish->serialId = "S1";
        finish->firstPage();
        settle();
        stub->clearRules();
    }
    // Returns the model after the answer has been merged, so its bestResultData is the merged
    // result and not simply what the server sent.
    std::shared_ptr<BestResultModel> bestFrom(const Value& answered) {
        stub->on("POST", bestAt, StubAnswer::envelope(answered));
        auto best = model<BestResultModel>();
        best->courseId = 101;
        best->unitResourceId = 5101;
        best->exerciseType = 3;
        best->firstPage();
        settle();
        stub->clearRules();
        return best;
    }
    // Reads the stored score through a model that sends nothing and has no observer. The unit id
    // selects the record; the result is null when that unit has none.
    static std::shared_ptr<ExerciseFinishData> stored(std::int64_t unit) {
        auto reader = pf::fw::Model::modelWithObserver<ExerciseFinishModel>(nullptr);
        reader->unitResourceId = unit;
        return reader->getBestScore();
    }
};

TEST_F(AnswerFinishBest, TheBatchBodyHoldsOneObjectPerQuestionWithTheTextsAtEvenPositions) {
    pf::ValueObject answers;
    answers.set("101", Value::list({"A", 1}));
    // A value alternates a text with a number, so the texts stand at positions 0 and 2 and the
    // body holds "B" and "对".
    answers.set("102", Value::list({"B", 2, "对", 1}));
    // A last text without a number after it is left out: here only "C" is sent, and for 104
    // nothing, though its question still appears with an empty list. The empty text of 105 does
    // have its number and is kept.
    answers.set("103", Value::list({"C", 1, "D"}));
    answers.set("104", Value::list({"E"}));
    answers.set("105", Value::list({"", 2}));
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    auto save = answerModel(answers);
    save->firstPage();
    settle();
    const auto& sent = stub->last(saveAt);
    ASSERT_TRUE(bodyJson(sent));
    const Value expected = Value::list({
        Value::object({{"questionId", "101"}, {"costSecond", 30}, {"answers", Value::list({"A"})}}),
        Value::object({{"questionId", "102"}, {"costSecond", 30}, {"answers", Value::list({"B", "对"})}}),
        Value::object({{"questionId", "103"}, {"costSecond", 30}, {"answers", Value::list({"C"})}}),
        Value::object({{"questionId", "104"}, {"costSecond", 30}, {"answers", Value::list({})}}),
        Value::object({{"questionId", "105"}, {"costSecond", 30}, {"answers", Value::list({""})}}),
    });
    EXPECT_EQ(*bodyJson(sent), expected);
    EXPECT_EQ(sent.header("Content-Type"), "application/json;encoding=utf-8");
    EXPECT_EQ(sent.header("Accept"), "application/json");
    // The answers travel as a JSON body, so no form fields may be sent beside it.
    EXPECT_TRUE(sent.form.empty());
}

TEST_F(AnswerFinishBest, AnEmptyMapSendsAnEmptyArrayAndTheSerialIdIsTheLastQueryValue) {
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    auto save = answerModel({});
    save->firstPage();
    settle();
    const auto& sent = stub->last(saveAt);
    EXPECT_EQ(bodyJson(sent), Value::list({}));
    const pf::net::Pairs expected{{"accessToken", "tok"}, {"serialId", "S/1&x"}};
    // These are the decoded values; the two checks below look at the raw address.
    EXPECT_EQ(sent.query, expected);
    // Unencoded, the ampersand would end the value at "S/1" and start another parameter named x.
    EXPECT_NE(sent.url.rfind("&serialId=S%2F1%26x"), std::string::npos) << sent.url;
    EXPECT_EQ(sent.url.substr(sent.url.size() - std::string("serialId=S%2F1%26x").size()), "serialId=S%2F1%26x");
}

TEST_F(AnswerFinishBest, TheFinishSendsTheTokenSerialAndTerminalTypeOnly) {
    finishWith(5101, counts(5, 4, 3));
    // The course id is in the address only, and neither the unit id nor any count is sent.
    EXPECT_EQ(fields(finishAt), (Fields{"accessToken=tok", "serialId=S1", "terminalType=2"}));
}

// The score is judged by the correct count alone. After 8 right with 10 done, 8 right with 9 done
// changes nothing, 9 right replaces the record, and 2 right leaves the 9. The tie is played after
// another account signs in, which shows that both use one record.
TEST_F(AnswerFinishBest, TheDeviceBestScoreKeepsATieTakesABetterOneAndIsSharedByAccounts) {
    finishWith(5101, counts(10, 10, 8));
    ASSERT_TRUE(stored(5101));
    EXPECT_EQ(stored(5101)->DoneCount, 10);
    signIn("wang", "tok2");
    finishWith(5101, counts(10, 9, 8));
    EXPECT_EQ(stored(5101)->DoneCount, 10) << "a tie keeps the older record";
    finishWith(5101, counts(10, 9, 9));
    EXPECT_EQ(stored(5101)->CorrectCount, 9);
    finishWith(5101, counts(10, 10, 2));
    EXPECT_EQ(stored(5101)->CorrectCount, 9);
    EXPECT_FALSE(stored(5102));
}

TEST_F(AnswerFinishBest, TheFinishAnswerReplacesTheModelsCounts) {
    stub->on("POST", finishAt, StubAnswer::envelope(counts(5, 5, 4)));
    auto finish = model<ExerciseFinishModel>();
    finish->unitResourceId = 5101;
    finish->courseId = 101;
    // Starts one higher than the server's 4, so a model that kept the larger count would fail.
    finish->exerciseFinishData = pf::fw::fromJson<ExerciseFinishData>(counts(5, 5, 5));
    finish->firstPage();
    settle();
    ASSERT_TRUE(finish->exerciseFinishData);
    EXPECT_EQ(finish->exerciseFinishData->CorrectCount, 4);
}

TEST_F(AnswerFinishBest, TheBestResultMergesWithTheCacheCountByCountPerAccount) {
    auto first = bestFrom(counts(20, 10, 7));
    EXPECT_EQ(fields(bestAt), (Fields{"accessToken=tok", "exerciseType=3", "unitResourceId=5101"}));
    ASSERT_TRUE(first->bestResultData);
    EXPECT_EQ(first->bestResultData->CorrectCount, 7) << "nothing cached: the server's as it comes";

    auto merged = bestFrom(counts(25, 12, 5));
    // Correct and done each take the larger value: 7 cached beats 5, and 12 from the server beats
    // 10. The parts of one merged result can therefore stem from different attempts.
    EXPECT_EQ(merged->bestResultData->CorrectCount, 7);
    EXPECT_EQ(merged->bestResultData->DoneCount, 12);
    EXPECT_EQ(merged->bestResultData->TotalCount, 25);

    auto countless = bestFrom(Value::object({}));
    EXPECT_EQ(countless->bestResultData->CorrectCount, 7);
    EXPECT_EQ(countless->bestResultData->DoneCount, 12);
    // The total is not filled from the cache: when the server leaves it out, it stays unset,
    // unlike the other two.
    EXPECT_FALSE(countless->bestResultData->TotalCount);

    signIn("wang", "tok2");
    auto other = bestFrom(counts(20, 3, 1));
    EXPECT_EQ(other->bestResultData->CorrectCount, 1) << "another account's cache is its own";
}

TEST_F(AnswerFinishBest, AFailedBestResultChangesNoStore) {
    bestFrom(counts(20, 10, 7));
    // An error code with counts higher than the cached ones, so a store that took them anyway
    // would show 30 instead of 7.
    stub->on("POST", bestAt, StubAnswer::envelope(counts(30, 30, 30), 9, "错"));
    auto failed = model<BestResultModel>();
    failed->unitResourceId = 5101;
    failed->firstPage();
    settle();
    EXPECT_TRUE(observer->heardFinal(MessageState::Failed));
    // Reads through a new model and only from the cache, so the 7 cannot come from the failed
    // model. The unit id is set before loading.
    auto reader = model<BestResultModel>();
    reader->unitResourceId = 5101;
    reader->loadCache();
    ASSERT_TRUE(reader->bestResultData);
    EXPECT_EQ(reader->bestResultData->CorrectCount, 7);
    auto fresh = model<BestResultModel>();
    ASSERT_TRUE(fresh->bestResultData) << "a new model starts with an empty best result";
    // The object exists from the start but its counts are unset, so callers must check the count
    // and not just the pointer.
    EXPECT_FALSE(fresh->bestResultData->CorrectCount);
}

}  // namespace
