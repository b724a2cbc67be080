// The attempt's progress on the device: its keys per account, exam and paper, the card status of
// every kind of answer, the three filtered cards and what clearing an attempt leaves.
#include <gtest/gtest.h>

#include "app/exam/store/ExamAnswerStore.h"
#include "platform/foundation/Digest.h"
#include "tests/app/exam/ExamFixture.h"

using namespace exam_test;

namespace {

// The tests here count on SetUp having signed in "li", since the account is part of the keys
// checked below.
class ExamStore : public ExamFixture {
protected:
    // Builds a card from nested braces: the outer list is the parts, and each tuple gives a
    // question's id, status and mark. For example {{{"1", 3, false}, {"2", 0, true}}} is one part
    // with two questions, the second marked.
    static ExamPaperCard card(const std::vector<std::vector<std::tuple<const char*, int, bool>>>& parts) {
        ExamPaperCard out;
        for (const auto& entries : parts) {
            auto part = std::make_shared<CPaperPart>();
            part->Title = std::string("部分");
            pf::fw::ObjectList list;
            for (const auto& [id, status, marked] : entries) {
                auto entry = std::make_shared<CQuestionCard>();
                entry->sub_id = std::string(id);
                entry->status = status;
                entry->hasMarked = marked ? 1 : 0;
                list.emplace_back(entry);
            }
            part->QuestionIds = std::move(list);
            out.push_back(part);
        }
        return out;
    }
    // Flattens the card in order, so the part boundaries are lost. That is why the filter test
    // compares size() as well. QuestionIds and sub_id are dereferenced unchecked, so both must be
    // set.
    static std::vector<std::string> ids(const ExamPaperCard& card) {
        std::vector<std::string> out;
        for (const auto& part : card)
            for (const auto& element : *part->QuestionIds) out.push_back(*element.as<CQuestionCard>()->sub_id);
        return out;
    }
};

TEST_F(ExamStore, KeysArePerAccountExamAndPaper) {
    const ExamAnswerStore store(std::string("88"), 9001);
    EXPECT_EQ(store.keyText(ExamAnswerStore::kUserAnswer), "ExamCtrlUserAnswer&li&88&9001");
    EXPECT_EQ(store.getSaveUserAnswerKey(), pf::md5Upper("ExamCtrlUserAnswer&li&88&9001"));
    // An attempt without a paper number still gets a key, with "(null)" in the paper's place.
    EXPECT_EQ(ExamAnswerStore(std::string("88"), std::nullopt).keyText(ExamAnswerStore::kLastQuestionIndex),
              "ExamCtrlLastQuestionIndex&li&88&(null)");
    // The account is read when the key is made and not when the store is built: the same object
    // now gives "(null)" where it gave "li" above.
    pf::UserDefaults::standard().remove("lastLoginAccount");
    EXPECT_EQ(store.keyText(ExamAnswerStore::kAnswerHadCostSecond), "ExamCtrlAnswerHadCostSecond&(null)&88&9001");
}

TEST_F(ExamStore, TwoAccountsKeepTheirOwnProgress) {
    const ExamAnswerStore store(std::string("88"), 9001);
    store.saveUserAnswerDic(pf::ValueObject{{"7101", Value::list({"A", 1})}});
    store.saveLastQuestionIndex(3);
    pf::UserDefaults::standard().set("lastLoginAccount", Value("wang"));
    // One store object serves both accounts. For "wang" the answers come back as an empty optional
    // and the index as 0, which is also what a learner with nothing saved gets.
    EXPECT_FALSE(store.getUserAnswerDic());
    EXPECT_EQ(store.getLastQuestionIndex(), 0);
    pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
    EXPECT_EQ(store.getUserAnswerDic()->size(), 1u);
    EXPECT_EQ(store.getLastQuestionIndex(), 3);
}

// An answer list holds pairs of answer text and kind, and the status comes from the kind: 1 gives
// 3, 2 gives 2, 7 gives 7 and 5 gives 12. A list without a full pair, or with kind 0, counts as
// not answered.
TEST_F(ExamStore, TheCardStatusFollowsTheKindOfTheAnswer) {
    auto single = sampleExamQuestion(7101);
    auto set = sampleExamQuestion(7106);
    struct Case {
        const char* name;
        Value answers;
        bool isSet;
        std::int64_t status;
    };
    // The typed row gives its kind as the text "7", so kinds must be read from strings as well as
    // numbers. In a set, one answered pair is enough for 12: {"", 0, "B", 2} is 12 although its
    // first pair is blank, while two blank pairs stay at 0.
    const Case cases[] = {
        {"nothing", Value::list({}), false, 0},
        {"one element", Value::list({"A"}), false, 0},
        {"kind 0", Value::list({"A", 0}), false, 0},
        {"right", Value::list({"A", 1}), false, 3},
        {"wrong", Value::list({"B", 2}), false, 2},
        {"typed", Value::list({"abc", "7"}), false, 7},
        {"another kind", Value::list({"A", 5}), false, 12},
        {"a set answered", Value::list({"A", 1, "B", 2}), true, 12},
        {"a set half answered", Value::list({"", 0, "B", 2}), true, 12},
        {"a set untouched", Value::list({"", 0, "", 0}), true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExamAnswerStore::cardStatus(*c.answers.listValue(), c.isSet ? *set : *single), c.status) << c.name;
}

TEST_F(ExamStore, TheFilteredCardsDropPartsLeftEmpty) {
    // Each filter empties a different part. Done keeps 1 and 4 and drops the second part; undone
    // keeps 2 and 3 and drops the third; unsure goes by the mark whatever the status, so it keeps
    // 2 and 4 and drops the second.
    const auto full = card({{{"1", 3, false}, {"2", 0, true}}, {{"3", 0, false}}, {{"4", 7, true}}});
    EXPECT_EQ(ids(ExamAnswerStore::resetDoneQuestionCardArray(full)), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(ExamAnswerStore::resetDoneQuestionCardArray(full).size(), 2u);
    EXPECT_EQ(ids(ExamAnswerStore::resetUndoQuestionCardArray(full)), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(ExamAnswerStore::resetUndoQuestionCardArray(full).size(), 2u);
    EXPECT_EQ(ids(ExamAnswerStore::resetUnSureQuestionCardArray(full)), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(ExamAnswerStore::resetUnSureQuestionCardArray(full).size(), 2u);
}

TEST_F(ExamStore, TheCardComesBackAsCardRecords) {
    const ExamAnswerStore store(std::string("88"), 9001);
    EXPECT_FALSE(store.getLastQuestionCardData());
    store.saveLastQuestionCardData(card({{{"1", 3, true}}}));
    auto back = store.getLastQuestionCardData();
    ASSERT_TRUE(back);
    // The cast yields a record only if the stored elements were rebuilt as CQuestionCard, so a
    // card that came back as plain values would stop here.
    auto entry = (*(*back)[0]->QuestionIds)[0].as<CQuestionCard>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->status, 3);
    EXPECT_EQ(entry->hasMarked, 1);
}

TEST_F(ExamStore, ClearingAnAttemptRemovesItsItemsAndResetsTheScreen) {
    stub->setFallback(StubAnswer::silence());
    auto data = attempt({{7101, 7102}});
    // Opened as a resumed attempt, so the clearing under test is the explicit call below and not
    // the one open() makes for a new attempt.
    open(data, false);
    const ExamAnswerStore store = kept();
    store.saveUserAnswerDic(pf::ValueObject{{"7101", Value::list({"A", 1})}});
    store.saveUserCurAnswerDic(pf::ValueObject{{"7101", Value::list({"A", 1})}});
    store.saveAnswerHadCostSecond(125);
    store.saveLastQuestionIndex(1);
    screen->updateQuestionCardArr(*sampleExamQuestion(7101));
    screen->answerCount = 1;
    screen->lastSec = 40;
    screen->cleanUserExamData();
    EXPECT_FALSE(store.getLastQuestionCardData());
    EXPECT_FALSE(store.getUserAnswerDic());
    EXPECT_FALSE(store.getUserCurAnswerDic());
    // The index is written back as "0" and not removed. The raw string is checked because
    // getLastQuestionIndex() also answers 0 when nothing is stored.
    EXPECT_EQ(pf::UserDefaults::standard().string(store.getSaveLastQuestionIndexKey()), "0");
    EXPECT_EQ(store.getAnswerHadCostSecond(), 0) << "the seconds of a cleared attempt are not the next one's";
    EXPECT_EQ(screen->lastSec, 0);
    EXPECT_EQ(screen->answerCount, 0);
    // cardStatus() gives -1 for an id that is not on the card, so 0 also shows that the question
    // is still there and just its status was reset.
    EXPECT_EQ(cardStatus("7101"), 0);
    for (const auto& part : screen->questionCardArr)
        for (const auto& element : *part->QuestionIds) EXPECT_EQ(element.as<CQuestionCard>()->hasMarked, 0);
}

}  // namespace
