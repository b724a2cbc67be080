#pragma once
// Readers of the question and display maps: a missing key, a null or a value of another kind
// reads as 0, an empty text or an empty list.
#include <cstdint>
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

}  // namespace QuestionValues
