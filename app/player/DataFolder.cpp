/*
 * Resolves both the path and the data folder, then compares them by path components; a failure to
 * resolve either one counts as outside.
 */
#include "app/player/DataFolder.h"

#include "platform/foundation/AppPaths.h"

namespace player {

bool isInsideDataFolder(const std::filesystem::path& path) {
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
    const auto root = std::filesystem::weakly_canonical(pf::AppPaths::root(), error);
    if (error) return false;
    // For root /a/data, the path /a/data2/x becomes ../data2/x and is refused, though its text
    // begins alike. The root itself becomes "." and passes.
    const auto inside = canonical.lexically_relative(root);
    return !inside.empty() && *inside.begin() != "..";
}

}  // namespace player
