// The question records as the server's JSON gives them, in the exercise and the exam form, and
// their archive round trip.
#include <gtest/gtest.h>

#include "app/question/record/CQuestion.h"
#include "platform/foundation/KeyedArchive.h"
#include "tests/app/question/QuestionSamples.h"

namespace {

using pf::Value;
using Options = std::vector<std::string>;

// Question records are parsed from JSON values by two factories, one for the exercise form and one
// for the exam form, and then sent through the archive and compared. These lists are the possible
// outcomes for a sub-question's options: two fixed pairs that depend on its type, or what the
// server sent. Samples from the shared helper cover well-formed questions, and maps built in place
// cover damaged ones.
const Options kSelfAssessment{"这题我会，对下答案", "这题不会，看下答案"};
const Options kTrueFalse{"对", "错"};
// Has to match the "Options" list in subQuestion() below, since the cases use it to mean that the
// server's options were kept.
const Options kServerOptions{"甲", "乙"};

// Server options are present whatever the type, so a fixed pair in the result proves that the
// parser overrode them and didn't just fill a gap.
Value subQuestion(int type) {
    return Value::object({{"BaseQuestionType", type}, {"Body", "题干"}, {"Options", Value::list({"甲", "乙"})},
                          {"Answer", "A"}, {"Explanation", "解析"}});
}

struct FormCase {
    int type;
    bool isExam;
    Options options;
};

TEST(CSubQuestionParse, OptionsFollowTheTypeAndTheForm) {
    // Type 25 is the one listed in both forms with different outcomes: the exercise form gives the
    // self-assessment pair, the exam form keeps 甲 and 乙. Types 20 and 30 replace the server's
    // options in both forms, and types 10, 15, 18 and 40 keep them where listed.
    const FormCase cases[] = {
        {10, false, kServerOptions}, {10, true, kServerOptions},   {15, false, kServerOptions},
        {18, true, kServerOptions},  {20, false, kSelfAssessment}, {20, true, kSelfAssessment},
        {25, false, kSelfAssessment}, {25, true, kServerOptions},  {30, false, kTrueFalse},
        {30, true, kTrueFalse},      {40, false, kServerOptions},
    };
    for (const auto& c : cases) {
        const Value json = subQuestion(c.type);
        auto sub = c.isExam ? CSubQuestion::objectWithDictionary_isExam(&json) : CSubQuestion::objectWithDictionary(&json);
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->options, c.options) << "type " << c.type << (c.isExam ? " exam" : " exercise");
        EXPECT_EQ(sub->questionType, c.type);
        EXPECT_EQ(sub->answer, "A");
        EXPECT_EQ(sub->explanation, "解析");
    }
    // Null JSON gives a null record from either factory, so callers have to test the pointer
    // before using it.
    EXPECT_FALSE(CSubQuestion::objectWithDictionary(nullptr));
    EXPECT_FALSE(CQuestion::objectWithDictionary_isExam(nullptr));
}

TEST(CQuestionParse, ASetKeepsItsOrderAndItsAnswersAligned) {
    auto set = tc::test::sampleQuestion(9007);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->questionId, 9007);
    EXPECT_EQ(set->questionType, 50);
    ASSERT_EQ(set->subQquestions.size(), 3u);
    EXPECT_EQ(set->subQquestions[0]->questionType, 10);
    EXPECT_EQ(set->subQquestions[1]->questionType, 15);
    EXPECT_EQ(set->subQquestions[2]->options, kTrueFalse);  // true/false without "Options" in the JSON
    // The answers are gathered from the sub-questions in order, so answers[i] belongs to
    // subQquestions[i]; other code can pair them by index only while both lists have the same
    // length.
    EXPECT_EQ(set->answers, (Options{"B", "ABC", "错"}));
    EXPECT_EQ(set->scores, (pf::ValueList{2, 2, 1}));
    EXPECT_TRUE(set->explanation.empty());
}

TEST(CQuestionParse, MissingAndNullFieldsReadAsMissing) {
    auto missingTitle = tc::test::sampleQuestion(9002);
    EXPECT_FALSE(missingTitle->questionTypeTitle);
    auto nullTitle = tc::test::sampleQuestion(9003);
    EXPECT_FALSE(nullTitle->questionTypeTitle);
    EXPECT_TRUE(nullTitle->scores.empty());  // "Scores": null
    EXPECT_TRUE(tc::test::sampleQuestion(9004)->scores.empty());  // no "Scores"

    // Each field is damaged in its own way: a null id reads as 0, the text "15" as the number 15,
    // a null body as an empty string, and scores given as text as an empty list. One bad field
    // doesn't reject the question.
    const Value damaged = Value::object({{"Id", Value()},
                                         {"BaseQuestionType", "15"},
                                         {"ComplexBody", Value()},
                                         {"Scores", "3"},
                                         {"SubQuestions", Value::list({Value(), "x", Value::object({{"Body", "b"}}),
                                                                        Value::object({{"Answer", "C"}, {"Options", Value()}})})}});
    auto question = CQuestion::objectWithDictionary(&damaged);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->questionId, 0);
    EXPECT_EQ(question->questionType, 15);  // numeric text
    EXPECT_EQ(question->body, "");
    EXPECT_TRUE(question->scores.empty());
    // Asserted, not expected, because the index 1 used below would be out of range with fewer
    // entries.
    ASSERT_EQ(question->subQquestions.size(), 2u);  // the null and the text are skipped
    EXPECT_EQ(question->answers, (Options{"", "C"}));  // a sub-question without "Answer" keeps its place
    EXPECT_TRUE(question->subQquestions[1]->options.empty());

    const Value noSubs = Value::object({{"Id", 5}});
    // A question without "SubQuestions" is still a record, with both lists empty, in contrast to
    // the null returned for null JSON.
    auto bare = CQuestion::objectWithDictionary(&noSubs);
    EXPECT_TRUE(bare->subQquestions.empty());
    EXPECT_TRUE(bare->answers.empty());
}

TEST(CQuestionArchive, RoundTripKeepsTheArchivedFieldsOnly) {
    auto question = tc::test::sampleQuestion(9007);
    // One field that isn't archived and one that is get a value here. Left empty, the first would
    // come back empty either way and prove nothing.
    question->compleExplanation = "不存";
    question->explanation = "整体解析";
    auto back = pf::unarchive<CQuestion>(pf::archivedData(*question));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->questionId, 9007);
    EXPECT_EQ(back->body, question->body);
    EXPECT_EQ(back->explanation, "整体解析");
    EXPECT_EQ(back->questionType, 50);
    EXPECT_EQ(back->questionTypeTitle, std::optional<std::string>("套题"));
    EXPECT_EQ(back->answers, question->answers);
    ASSERT_EQ(back->subQquestions.size(), 3u);
    EXPECT_EQ(back->subQquestions[1]->options, question->subQquestions[1]->options);
    EXPECT_EQ(back->subQquestions[1]->explanation, question->subQquestions[1]->explanation);
    EXPECT_EQ(back->compleExplanation, "");
    // The sample had scores 2, 2 and 1 before archiving, so the empty list shows that scores are
    // dropped and have to come from the server's JSON again.
    EXPECT_TRUE(back->scores.empty());
}

TEST(CQuestionArchive, WritesExactlyTheRecordKeys) {
    auto question = tc::test::sampleQuestion(9002);  // no type title
    pf::KeyedArchive archive;
    question->encodeWithCoder(archive);
    // The list is complete and ordered, so adding, renaming or moving an archived field fails
    // here. The missing type title leaves its key out instead of writing a null.
    EXPECT_EQ(archive.fields().keys(),
              (Options{"CQuestion_questionId", "CQuestion_body", "CQuestion_explanation", "CQuestion_questionType",
                       "CQuestion_completionSeconds", "CQuestion_subQquestions", "CQuestion_answers"}));
    auto sub = archive.value("CQuestion_subQquestions")->listValue()->at(0);
    EXPECT_EQ(sub.objectValue()->keys(),
              (Options{"CSubQuestion_body", "CSubQuestion_explanation", "CSubQuestion_options",
                       "CSubQuestion_questionType", "CSubQuestion_answer"}));
    // The type must be stored as an integer, not as numeric text, even though the JSON parser
    // would accept both.
    EXPECT_TRUE(archive.value("CQuestion_questionType")->isInt());

    // The untitled question goes first and the titled one second, so finding 单选题 at index 1 shows
    // that the order holds and that one element's missing title doesn't affect the next.
    auto list = pf::unarchiveList<CQuestion>(pf::archivedList(std::vector{question, tc::test::sampleQuestion(9001)}));
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[1]->questionTypeTitle, std::optional<std::string>("单选题"));
}

}  // namespace
