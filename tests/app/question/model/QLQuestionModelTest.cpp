// Loading a question with the learner's answer into the question model, and its events.
#include "tests/app/question/model/ModelFixture.h"

namespace {

using pf::Value;
using tc::test::answerOf;
using tc::test::sampleQuestion;

// The tests load a question record together with an answer record, or null for none, and read the
// merged result from questionData or, by index, from getQuestionData(). The last two tests go the
// other way: one writes a list of answers back into a record, the other checks the events posted
// to the shared notification center. The fixture adds nothing of its own; it only groups these
// tests under a name.
class QuestionLoading : public tc::test::ModelFixture {};

TEST_F(QuestionLoading, TypeTitlesFallBackToTheFixedTitleOfKnownTypes) {
    struct Case {
        std::int64_t id;
        int type;
        std::optional<std::string> title;
    };
    // The type is overwritten on each sample, so 9002 and 9003, which come without a title, take
    // the fixed title of the new type: 9002 as type 50 gives 套题. Type 40 has no fixed title.
    const Case cases[] = {{9001, 10, "单选题"}, {9002, 15, "多选题"}, {9003, 18, "不定项选择题"},
                          {9002, 40, std::nullopt}, {9003, 20, "填空题"}, {9002, 50, "套题"}};
    for (const auto& c : cases) {
        auto question = sampleQuestion(c.id);
        question->questionType = c.type;
        model().loadQuestionData_UserArray(question, nullptr);
        const Value* title = model().questionData.get("typeTitle");
        // An absent key becomes nullopt, so the type 40 row would fail if the model stored an
        // empty title instead of leaving the key out.
        EXPECT_EQ(title ? std::optional<std::string>(title->textOr()) : std::nullopt, c.title) << c.id << "/" << c.type;
    }
}

TEST_F(QuestionLoading, APlainQuestionCarriesItsSubQuestionAndTheAnswer) {
    model().loadQuestionData_UserArray(sampleQuestion(9001), answerOf({{"C", 2}}, 2));
    const Value& data = model().questionData;
    EXPECT_EQ(data.get("questionType")->toInt(), 10);
    EXPECT_EQ(data.get("answerResult")->toInt(), 2);
    EXPECT_EQ(data.get("currentAnswer")->textOr(), "C");
    EXPECT_EQ(data.get("rightAnswer")->textOr(), "B");
    EXPECT_EQ(data.get("option")->size(), 4u);
    EXPECT_EQ(data.get("fontSize")->toInt(), 15);
    EXPECT_EQ(data.get("questionTypeFontSize")->toInt(), 15);

    // Loading again on the same model must drop the previous answer: the C from above may not
    // survive, and the result returns to 0.
    model().loadQuestionData_UserArray(sampleQuestion(9001), nullptr);
    EXPECT_EQ(model().questionData.get("answerResult")->toInt(), 0);
    EXPECT_FALSE(model().questionData.get("currentAnswer"));
    // An entry with empty text and result 0 counts as no answer, the same as a null record.
    model().loadQuestionData_UserArray(sampleQuestion(9001), answerOf({{"", 0}}, 0));
    EXPECT_FALSE(model().questionData.get("currentAnswer"));
}

TEST_F(QuestionLoading, ASetWithFewerAnswersLeavesTheRestUnanswered) {
    // These two lines plant leftovers of an earlier question, so the checks after loading prove
    // that the load clears them.
    model().curAlreadySelectDictionary.set("1", Value::list({"2"}));
    model().isFinishSingleAnswer = true;
    model().loadQuestionData_UserArray(sampleQuestion(9007), answerOf({{"B", 1}, {"AC", 2}}, 2));
    EXPECT_FALSE(model().getAnswerAlreadyRecord());
    EXPECT_FALSE(model().isFinishSingleAnswer);
    const Value& data = model().questionData;
    EXPECT_EQ(data.get("answerResult")->toInt(), 2);
    ASSERT_EQ(data.get("option")->size(), 3u);
    const Value third = model().getQuestionData(2);
    // The third part has no matching entry and gets result 0 with no answer key, while the set as
    // a whole keeps the record's result 2.
    EXPECT_EQ(third.get("answerResult")->toInt(), 0);
    EXPECT_FALSE(third.get("currentAnswer"));
    EXPECT_EQ(third.get("questionType")->toInt(), 30);
    EXPECT_EQ(model().getQuestionData(1).get("currentAnswer")->textOr(), "AC");
    // An index past the end or below zero gives an empty map, so callers can look up keys without
    // a range check.
    EXPECT_EQ(model().getQuestionData(3), Value(pf::ValueObject{}));
    EXPECT_EQ(model().getQuestionData(-1), Value(pf::ValueObject{}));
}

TEST_F(QuestionLoading, APlainQuestionAnswersWithTheWholeMapAtAnyIndex) {
    show(9001, 4);
    // A plain question has no parts to choose from, so the index is ignored: 7 returns the whole
    // map, where a set would return an empty one.
    EXPECT_EQ(model().getQuestionDisplayData(7), model().questionDisplayData);
    EXPECT_EQ(model().getQuestionData(7), model().questionData);
    EXPECT_EQ(model().getDisplayMode(), 4);
}

TEST_F(QuestionLoading, AnswerListsIntoARecord) {
    struct Case {
        const char* name;
        int entries;
        pf::ValueList answers;
        int result;
        std::int64_t costSec;
        std::vector<std::string> stored;
    };
    // Answers come as a flat list of text and result in turn, so two entries need four values. One
    // wrong result makes the record 2 even beside a right one; otherwise one right result makes it
    // 1. If nothing was answered, the texts are stored but result and time stay. A list of the
    // wrong length changes nothing, and a record without entries gets new ones.
    const Case cases[] = {
        {"one right one unanswered", 2, {"A", 1, "", 0}, 1, 42, {"A", ""}},
        {"one wrong", 2, {"A", 2, "B", 1}, 2, 42, {"A", "B"}},
        {"nothing answered", 2, {"A", 0, "B", 0}, 9, 5, {"A", "B"}},
        {"mismatched length", 2, {"A", 1}, 9, 5, {"x", "x"}},
        {"new entries", 0, {"对", 1}, 1, 42, {"对"}},
        {"no entries, no pairs", 0, {}, 9, 5, {}},
    };
    // The model's elapsed time, 42, reaches the record only in the cases that also set a result.
    model().answerQuestionSec = 42;
    for (const auto& c : cases) {
        auto record = std::make_shared<CAnwers>();
        // 9 and 5 are marks that no case computes, so finding them afterwards means the fields
        // were left alone.
        record->result = 9;
        record->costSec = 5;
        for (int i = 0; i < c.entries; ++i) record->answersArray.push_back(std::make_shared<CAnwersObj>(CAnwersObj{"x", 0}));
        model().setCAnswerInfo_curUserAnswers(record, c.answers);
        std::vector<std::string> stored;
        for (const auto& e : record->answersArray) stored.push_back(e->answer);
        EXPECT_EQ(record->result, c.result) << c.name;
        EXPECT_EQ(record->costSec, c.costSec) << c.name;
        EXPECT_EQ(stored, c.stored) << c.name;
    }
    // No assertion follows: the test passes if a null record is simply tolerated.
    model().setCAnswerInfo_curUserAnswers(nullptr, {"A", 1});
}

TEST_F(QuestionLoading, EventsCarryTheirParametersAndPostOnlyWhatIsThere) {
    model().viewControllerUploadAnswer_answer(pf::ValueList{"A"}, 12);
    model().viewControllerUploadAnswer_answer(std::nullopt, 12);
    model().viewControllerUpdateRightAnswer(pf::ValueList{});
    model().viewControllerUpdateCurrentAnswer(std::nullopt);
    model().viewControllerUpdateTime();
    model().viewControllerShowTextWiatView(std::string());
    model().viewControllerShowTextWiatView(std::nullopt);
    model().viewControllerShowTextWiatView(std::string("稍等"));
    model().viewControllerShowWiatView();
    // Nine calls leave five events. A missing answer list, an empty text and a missing text post
    // nothing. The order matters because the checks below pick events by position, which also
    // needs the center to be empty when the test starts.
    EXPECT_EQ(events(), (std::vector<std::string>{"updateAnswer", "selectAnswerUpdate", "updateTime", "showWaitView",
                                                  "showWaitView"}));
    const auto& recorded = pf::NotificationCenter::defaultCenter().recorded();
    EXPECT_EQ(recorded[0].userInfo, Value::object({{"eventName", "updateAnswer"},
                                                   {"eventParameter1", Value::list({"A"})},
                                                   {"eventParameter2", 12}}));
    // An event without parameters carries its name alone; the parameter keys are absent, not null.
    EXPECT_EQ(recorded[2].userInfo, Value::object({{"eventName", "updateTime"}}));
    EXPECT_EQ(recorded[3].userInfo.get("eventParameter2")->textOr(), "稍等");
    // The wait view without a text sends false as its first parameter and has no second one, which
    // is where the text goes in the event before it.
    EXPECT_EQ(recorded[4].userInfo, Value::object({{"eventName", "showWaitView"}, {"eventParameter1", false}}));
    EXPECT_EQ(recorded[0].object, nullptr);
}

}  // namespace
