/*
 * Scans from index 1, past the program's name; the argument after a bare name is taken as its
 * value whatever it looks like, and a bare name at the end gives nothing.
 */
#include "platform/foundation/CommandLine.h"

namespace pf {

std::optional<std::string> commandLineOption(int argc, const char* const* argv, std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == name && i + 1 < argc) return std::string(argv[i + 1]);
        if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')
            return std::string(arg.substr(name.size() + 1));
    }
    return std::nullopt;
}

}  // namespace pf
