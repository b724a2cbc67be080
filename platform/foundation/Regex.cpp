/*
 * Compiles a pattern once through ICU and answers each query with a fresh matcher, so the shared
 * compiled pattern is only read. Text is converted to ICU's UTF-16 strings on the way in and back
 * through fromIcu on the way out, which is why match positions count UTF-16 units. ICU errors are
 * not thrown: the yes/no queries answer false, matches stops collecting and keeps what it has, and
 * replaceAll hands back the text it was given.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>

#include "platform/foundation/IcuText.h"

namespace pf {

struct Regex::Pattern {
    std::unique_ptr<icu::RegexPattern> icu;
};

Regex::Regex(std::string_view pattern, Option option) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    uint32_t flags = option == Option::CaseInsensitive ? UREGEX_CASE_INSENSITIVE : 0;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icuText(pattern), flags, parseError, status));
    // On failure pattern_ stays null, which the queries test first. Copies of a Regex share the
    // one compiled pattern.
    if (U_SUCCESS(status) && compiled) pattern_ = std::make_shared<const Pattern>(Pattern{std::move(compiled)});
}

bool Regex::search(std::string_view text) const {
    if (!pattern_) return false;
    UErrorCode status = U_ZERO_ERROR;
    // Kept in a named variable because the matcher refers to this string instead of copying it, so
    // the string must outlive the matcher.
    icu::UnicodeString input = icuText(text);
    std::unique_ptr<icu::RegexMatcher> m(pattern_->icu->matcher(input, status));
    return U_SUCCESS(status) && m->find(status) && U_SUCCESS(status);
}

bool Regex::matchesWhole(std::string_view text) const {
    if (!pattern_) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = icuText(text);
    std::unique_ptr<icu::RegexMatcher> m(pattern_->icu->matcher(input, status));
    return U_SUCCESS(status) && m->matches(status) && U_SUCCESS(status);
}

std::vector<Regex::Match> Regex::matches(std::string_view text) const {
    std::vector<Match> out;
    if (!pattern_) return out;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = icuText(text);
    std::unique_ptr<icu::RegexMatcher> m(pattern_->icu->matcher(input, status));
    while (U_SUCCESS(status) && m->find(status) && U_SUCCESS(status)) {
        Match match;
        auto start = m->start(status);
        auto end = m->end(status);
        match.location = static_cast<std::size_t>(start);
        match.length = static_cast<std::size_t>(end - start);
        match.text = fromIcu(m->group(status));
        // Group 0 is the whole hit, already in match.text, so groups[0] holds capture group 1.
        for (int32_t g = 1; g <= m->groupCount(); ++g) match.groups.push_back(fromIcu(m->group(g, status)));
        out.push_back(std::move(match));
    }
    return out;
}

std::string Regex::replaceAll(std::string_view text, std::string_view templ) const {
    if (!pattern_) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = icuText(text);
    std::unique_ptr<icu::RegexMatcher> m(pattern_->icu->matcher(input, status));
    if (U_FAILURE(status)) return std::string(text);
    icu::UnicodeString result = m->replaceAll(icuText(templ), status);
    return U_SUCCESS(status) ? fromIcu(result) : std::string(text);
}

}  // namespace pf
