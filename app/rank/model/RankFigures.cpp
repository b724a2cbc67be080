/*
 * Rewrites figures inside a JSON row before a record is made of it. The value is first turned into
 * text, then rounded by the rate or hours rule, and last written back under the same name. A
 * missing, null or unreadable value travels through these steps as an empty optional and ends with
 * the member removed.
 */
#include "app/rank/model/RankFigures.h"

#include <cstdlib>

#include "app/service/util/StringExtension.h"

namespace rank_figures {

std::optional<std::string> rateText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return StringExtension::isRemainInt(*text, true, true, 1);
}

std::optional<std::string> hoursText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto hours = StringExtension::isRemainInt(*text, true, true, 2);
    // 12.50 becomes 12.5 and 12.05 stays. Without the test for a point, a whole 10 would lose its
    // zero and read 1.
    if (hours && hours->find('.') != std::string::npos && hours->back() == '0') hours->pop_back();
    return hours;
}

std::optional<std::string> textOf(const pf::Value* value) {
    if (!value || value->isNull()) return std::nullopt;
    return value->toText();
}

namespace {

void rewrite(pf::Value& row, const char* field, const std::optional<std::string>& text, bool asNumber) {
    if (!text) {
        // A null would read as 0 in a number field.
        if (auto* members = row.objectValue()) members->remove(field);
    } else if (asNumber) row.set(field, pf::Value(std::strtod(text->c_str(), nullptr)));
    else row.set(field, pf::Value(*text));
}

}  // namespace

void rewriteRate(pf::Value& row, const char* field) { rewrite(row, field, rateText(textOf(row.get(field))), false); }

void rewriteHours(pf::Value& row, const char* field, bool asNumber) {
    rewrite(row, field, hoursText(textOf(row.get(field))), asNumber);
}

}  // namespace rank_figures
