// The learner's answer records built from their map form, and their archive round trip.
#include <gtest/gtest.h>

#include "app/question/record/CAnwers.h"
#include "app/question/record/CQuestionCard.h"
#include "platform/foundation/KeyedArchive.h"

namespace {

using pf::Value;

// Answer records are built from maps with the server-style keys, checked field by field, then
// written to a keyed archive and read back. This helper makes one element of the "Answers" list;
// its parameters are plain Values so that a test can also pass nulls. The last test covers the
// question card, which is mapped from JSON by property name instead.
Value entry(Value answer, Value result) { return Value::object({{"Answer", std::move(answer)}, {"Result", std::move(result)}}); }

struct AnswerCase {
    const char* name;
    Value map;
    int result;
    std::vector<std::string> answers;
};

TEST(CAnwersBuild, EntriesAndTheComputedResult) {
    // Without a "Result" key the record's result is worked out from its entries: results 1 and 2
    // together give 2. A given result wins, so 1 stays although its entry is wrong. A null
    // "Result" still counts as given and reads as 0. Entry texts can be replaced too: mobile-done
    // with result 1 is stored as "1", and an empty or null answer without a right result as "2".
    const AnswerCase cases[] = {
        {"computed wrong", Value::object({{"Answers", Value::list({entry("A", 1), entry("B", 2)})}}), 2, {"A", "B"}},
        {"no entries", Value::object({{"QuestionId", 7}}), 0, {}},
        {"mobile-done right", Value::object({{"Answers", Value::list({entry("mobile-done", 1)})}}), 1, {"1"}},
        {"empty answer not right", Value::object({{"Answers", Value::list({entry("", 0)})}}), 1, {"2"}},
        {"given result kept", Value::object({{"Result", 1}, {"Answers", Value::list({entry("B", 2)})}}), 1, {"B"}},
        {"nulls", Value::object({{"Result", Value()}, {"Answers", Value::list({entry(Value(), Value())})}}), 0, {"2"}},
    };
    for (const auto& c : cases) {
        auto record = CAnwers::objectWithDictionary(&c.map);
        EXPECT_EQ(record->result, c.result) << c.name;
        std::vector<std::string> answers;
        for (const auto& e : record->answersArray) answers.push_back(e->answer);
        EXPECT_EQ(answers, c.answers) << c.name;
    }
    // A null map still yields a usable empty record, so callers needn't test the pointer; the
    // question records return null in that case.
    auto empty = CAnwers::objectWithDictionary(nullptr);
    EXPECT_EQ(empty->questionId, 0);
    EXPECT_TRUE(empty->answersArray.empty());
}

TEST(CAnwersArchive, RoundTripUnderTheRecordKeys) {
    const Value map = Value::object({{"QuestionId", 9002}, {"Result", 2}, {"CostSeconds", 31},
                                     {"Answers", Value::list({entry("AB", 2)})}});
    auto record = CAnwers::objectWithDictionary(&map);
    pf::KeyedArchive archive;
    record->encodeWithCoder(archive);
    // The key strings are the storage format. Renaming one would make archives already written
    // unreadable, and the comparison also fixes the order in which they are written.
    EXPECT_EQ(archive.fields().keys(),
              (std::vector<std::string>{"CAnswer_questionId", "CAnswer_result", "CAnswer_costSec", "CAnswer_answersArray"}));
    EXPECT_EQ(archive.value("CAnswer_answersArray")->listValue()->at(0).objectValue()->keys(),
              (std::vector<std::string>{"CAnwersObj_answer", "CAnwersObj_objResult"}));
    // This second pass goes through the archived data, so it checks that the decoder reads the
    // same keys the encoder wrote, nested entries included.
    auto back = pf::unarchive<CAnwers>(pf::archivedData(*record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->questionId, 9002);
    EXPECT_EQ(back->result, 2);
    EXPECT_EQ(back->costSec, 31);
    ASSERT_EQ(back->answersArray.size(), 1u);
    EXPECT_EQ(back->answersArray[0]->answer, "AB");
    EXPECT_EQ(back->answersArray[0]->objResult, 2);
}

TEST(CQuestionCardMap, MapsByPropertyName) {
    auto card = pf::fw::fromJson<CQuestionCard>(Value::object({{"sub_id", "9001"}, {"status", 3}, {"hasMarked", 1}}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->sub_id, std::optional<std::string>("9001"));
    EXPECT_EQ(card->status, std::optional<std::int64_t>(3));
    // Comparing the whole object shows that the three given keys return with their types, the text
    // id still text and the mark still the number 1, and that nothing else is added.
    EXPECT_EQ(card->toJson(), Value::object({{"sub_id", "9001"}, {"status", 3}, {"hasMarked", 1}}));
}

}  // namespace
