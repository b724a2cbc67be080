#pragma once
// Regular expressions on ICU with UTF-16 semantics: ranges count UTF-16 units, \w and \d are
// Unicode-aware, lookahead works. A pattern that does not compile matches nothing, and replacing
// with it changes nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class Regex {
public:
    enum class Option { None, CaseInsensitive };

    struct Match {
        std::size_t location = 0;  // UTF-16 units
        std::size_t length = 0;
        std::string text;
        std::vector<std::string> groups;  // capture groups 1..n; a group that took no part is empty
    };

    explicit Regex(std::string_view pattern, Option option = Option::None);

    bool isValid() const { return pattern_ != nullptr; }
    // At least one hit anywhere in the text.
    bool search(std::string_view text) const;
    // The whole text is one match.
    bool matchesWhole(std::string_view text) const;
    std::vector<Match> matches(std::string_view text) const;
    std::size_t countMatches(std::string_view text) const { return matches(text).size(); }
    // Every hit replaced by the template, where $0 is the hit, $1.. its groups and "\$" a dollar.
    // A template that does not apply leaves the text unchanged.
    std::string replaceAll(std::string_view text, std::string_view templ) const;

private:
    struct Pattern;
    std::shared_ptr<const Pattern> pattern_;
};

}  // namespace pf
