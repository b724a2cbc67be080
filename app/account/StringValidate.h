#pragma once
// The account client's two presence tests on texts. "Blank" is: absent, empty, or only white
// space and line breaks.
#include <optional>
#include <string>
#include <string_view>

bool isNotEmpty(const std::optional<std::string>& text);
bool isNotBlank(const std::optional<std::string>& text);
bool isNotBlank(std::string_view text);
