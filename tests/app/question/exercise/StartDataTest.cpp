// What the answering screen is handed of a start record: the ids in paper order, a new answer card
// and the answer-info map; and the documented keys of the exercise caches.
#include <gtest/gtest.h>

#include "app/question/exercise/BestResultModel.h"
#include "app/question/exercise/ExerciseFinishModel.h"
#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/exercise/GetExerciseStatusModel.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "app/question/record/CQuestionCard.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/ObjectStore.h"
#include "tests/app/question/exercise/ExerciseFixture.h"

using namespace exercise_test;
using Texts = std::vector<std::string>;

namespace {

// The record is built straight from JSON, with no model or request involved. Fields that a request
// would add are therefore unset until a test sets them.
std::shared_ptr<ExerciseStartData> startRecord(const Value& json) { return pf::fw::fromJson<ExerciseStartData>(json); }

// Three numeric ids over two parts: 11 and 12 under "A", 13 under "B". There is no Summary, title
// or course, which the tests below rely on.
Value twoParts() {
    return Value::object({{"SerialId", "S9"},
                          {"PaperPart", Value::list({Value::object({{"Title", "A"}, {"QuestionIds", Value::list({11, 12})}}),
                                                     Value::object({{"Title", "B"}, {"QuestionIds", Value::list({13})}})})}});
}

using StartData = ExerciseFixture;

TEST_F(StartData, TheIdsFollowThePaperAndTheCardHasOneNewEntryPerQuestion) {
    auto record = startRecord(twoParts());
    // The parts are joined in paper order, and the numbers come out as text.
    EXPECT_EQ(record->getQuestionIdArr(), (Texts{"11", "12", "13"}));
    auto card = record->getQuestionCardArray();
    ASSERT_EQ(card.size(), 2u);
    EXPECT_EQ(card[0]->Title, "A");
    EXPECT_EQ(card[1]->Title, "B");
    EXPECT_FALSE(card[0]->Summary);
    Texts ids;
    for (const auto& part : card)
        for (const auto& entry : *part->QuestionIds) {
            // In the card the bare ids have been replaced by CQuestionCard objects, with the id as
            // text in sub_id.
            auto question = entry.as<CQuestionCard>();
            ASSERT_TRUE(question);
            EXPECT_EQ(question->status, 0);
            ids.push_back(question->sub_id.value_or(""));
        }
    EXPECT_EQ(ids, (Texts{"11", "12", "13"}));
    // The card is changed and then asked for again. If the record handed out a shared card, the
    // second call would show "changed".
    card[0]->Title = "changed";
    EXPECT_EQ(record->getQuestionCardArray()[0]->Title, "A") << "each card is new";
    // Building the card turns ids into objects. Were that done on the record's own part, its first
    // entry would no longer hold a plain value here.
    EXPECT_TRUE((*record->PaperPart)[0].as<CPaperPart>()->QuestionIds->front().value()) << "the record keeps its ids";
}

TEST_F(StartData, TheAnswerInfoCarriesTheHandOver) {
    auto record = startRecord(twoParts());
    // The paper JSON lacks these four fields, so they are set by hand before the map is built.
    record->courseId = 101;
    record->catalogId = 7;
    record->unitResourceId = 5101;
    record->exerciseType = 4;
    auto info = record->getAnswerInfo();
    EXPECT_EQ(info.at("courseId").value()->toInt(), 101);
    EXPECT_EQ(info.at("catalogId").value()->toInt(), 7);
    // Some names change on the way: unitResourceId is handed over as resourceId, and SerialId as
    // examId.
    EXPECT_EQ(info.at("resourceId").value()->toInt(), 5101);
    EXPECT_EQ(info.at("examId").value()->toText(), "S9");
    EXPECT_EQ(info.at("examType").value()->toInt(), 4);
    EXPECT_EQ(info.at("questionMode").value()->toInt(), 4);
    // The ids travel as a plain value list and the cards as a list of objects, hence the two ways
    // of reading them. Three ids lie in two parts.
    EXPECT_EQ(info.at("questionIds").value()->listValue()->size(), 3u);
    EXPECT_EQ(info.at("questionCardArr").list()->size(), 2u);
    for (const char* never : {"answerTotalSecond", "answerHadCostTime", "isHideAskAndNoteBtn"}) EXPECT_FALSE(info.count(never));
}

TEST_F(StartData, AMissingTitleOrSummaryBecomesEmptyInTheRecordAndNoSerialMeansNoExamId) {
    // An empty paper with nothing else set, to show which keys of the map can be missing.
    auto record = startRecord(Value::object({{"PaperPart", Value::list({})}}));
    auto info = record->getAnswerInfo();
    // The two texts are present but empty, while examId and courseId below are left out
    // altogether. Code that reads the map must check for those two keys first.
    EXPECT_EQ(info.at("examTitle").value()->toText(), "");
    EXPECT_EQ(info.at("examInfo").value()->toText(), "");
    EXPECT_EQ(record->exerciseTitle, "");
    EXPECT_EQ(record->Summary, "");
    EXPECT_FALSE(info.count("examId"));
    EXPECT_FALSE(info.count("courseId"));
    EXPECT_TRUE(info.at("questionIds").value()->listValue()->empty()) << "an empty paper still hands both lists";
    EXPECT_TRUE(info.at("questionCardArr").list()->empty());
}

TEST_F(StartData, ASavedCardIsRemovedByItsKey) {
    CPaperPart card;
    card.Title = "A";
    // One card is stored twice under different keys, so the check on "OTHER" shows that removal
    // goes by key and does not empty the class.
    pf::fw::ObjectStore::shared().save(card, std::string("CARDKEY"));
    pf::fw::ObjectStore::shared().save(card, std::string("OTHER"));
    CPaperPart::removeObjectForKey("CARDKEY");
    EXPECT_FALSE(pf::fw::ObjectStore::shared().contains(CPaperPart::staticClass(), std::string("CARDKEY")));
    EXPECT_TRUE(pf::fw::ObjectStore::shared().contains(CPaperPart::staticClass(), std::string("OTHER")));
}

// Other parts of the client and earlier installs read these entries: their keys do not move.
TEST_F(StartData, TheCachesLieUnderTheirDocumentedKeys) {
    auto status = model<GetExerciseStatusModel>();
    auto start = model<ExerciseStartModel>();
    auto finish = model<ExerciseFinishModel>();
    auto best = model<BestResultModel>();
    auto questions = model<GetQuestionModel>();
    // One unit for the four models, so their keys differ just by prefix and account part.
    status->unitResourceId = start->unitResourceId = finish->unitResourceId = best->unitResourceId = 5101;
    questions->qIds = {"11", "12"};
    // A key is the upper-case MD5 of a prefix and its parts joined by "&". The best score has no
    // account part, so accounts on one device share that entry. The id list is written with
    // brackets and a comma plus space, and a change in that spacing would orphan the stored
    // questions.
    const std::pair<std::string, const char*> cases[] = {
        {status->getCacheKey(), "GetExerciseStatusModel&li&5101"},
        {status->getFirstStudyStatusKey(), "ExerciseFirstStudyStatus&li&5101"},
        {start->getCacheKey(), "ExerciseStartModel&li&5101"},
        {finish->getSaveBestScoreKey(), "ExerciseBestScore&5101"},
        {best->getCacheKey(), "BestResultModel&li&5101"},
        {questions->getCacheKey(), "GetQuestionModel&li&(11, 12)"},
    };
    // The readable text is printed on failure, since two hashes alone would not tell which key
    // moved.
    for (const auto& [key, text] : cases) EXPECT_EQ(key, pf::md5Upper(text)) << text;
}

}  // namespace
