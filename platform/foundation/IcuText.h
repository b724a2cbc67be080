#pragma once
// The bridge between the platform's UTF-8 texts and ICU's UTF-16 strings, for the foundation
// files that hand text to ICU (case mapping, regular expressions, date formats). Not a public
// header: nothing above foundation sees ICU.
#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace pf {

icu::UnicodeString icuText(std::string_view text);
std::string fromIcu(const icu::UnicodeString& text);

}  // namespace pf
