#pragma once
// Readers of the question and display maps: a missing key, a null or a value of another kind
// reads as 0, an empty text or an empty list.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace QuestionValues {

std::int64_t integer(const pf::Value& map, std::string_view key);
std::string text(const pf::Value& value);
std::string text(const pf::Value& map, std::string_view key);
const pf::ValueList& list(const pf::Value& map, std::string_view key);
std::vector<std::string> texts(const pf::Value& map, std::string_view key);

// For a set (its "questionType" is 50) the map at the index of its "option" list, an empty map
// beyond it; for any other question the map itself.
pf::Value subMapAt(const pf::Value& map, std::int64_t index);
// Every sub-question map of a set, or the map itself for a plain question.
std::vector<pf::Value*> subMaps(pf::Value& map);
std::vector<const pf::Value*> subMaps(const pf::Value& map);

// What grading every sub-question gave: each one's verdict, its upload text and its ticked tags.
struct GradedAnswers {
    pf::ValueList verdicts, uploads, ticks;
};
// Grades sub-questions 1..count with `grade` and writes each verdict, answer block and current
// answer into that sub-question's display map.
GradedAnswers gradeSubQuestions(pf::Value& display, std::int64_t count,
                                const std::function<pf::Value(std::int64_t)>& grade);

}  // namespace QuestionValues
