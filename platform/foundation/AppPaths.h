#pragma once
// The app's data root and the folders the system names inside it: Documents, Library,
// Library/Caches and tmp. The root comes from the command-line option `--data-root`, else the
// environment variable TC_DATA_ROOT, else ~/.local/share/training-client. Tests set a temporary root.
#include <filesystem>
#include <optional>
#include <string>

namespace pf {

class AppPaths {
public:
    // Reads `--data-root PATH` or `--data-root=PATH` from the arguments; without it the
    // environment and the default decide. Creates the root's folders.
    static void configure(int argc, const char* const* argv);
    static void setRoot(const std::filesystem::path& root);

    static const std::filesystem::path& root();
    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path caches();
    static std::filesystem::path tmp();

    // A path under the root as a root-relative text ("Library/Caches/x"), so a stored path
    // survives a root that differs between runs; nothing for a path outside the root.
    static std::optional<std::string> relativeToRoot(const std::filesystem::path& path);
    // The inverse; nothing for an absolute text or one that climbs out with "..".
    static std::optional<std::filesystem::path> fromRootRelative(const std::string& relative);

    // Forgets the root, so the next use reads the environment again.
    static void resetForTests();
};

}  // namespace pf
