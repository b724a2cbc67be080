/*
 * Creates the scratch folder on the first call; later calls return the same path.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <string>

namespace fuzz {

std::filesystem::path scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tc-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so the pattern must be writable.
        const char* made = ::mkdtemp(pattern.data());
        check(made != nullptr, "a scratch folder can be made");
        return std::filesystem::path(made);
    }();
    return folder;
}

}  // namespace fuzz
