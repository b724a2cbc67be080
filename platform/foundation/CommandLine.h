#pragma once
// Options of the program's command line, as "--name value" or "--name=value".
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// The value of the first occurrence of the option, if any.
std::optional<std::string> commandLineOption(int argc, const char* const* argv, std::string_view name);

}  // namespace pf
