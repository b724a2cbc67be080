// Unpacking archives from the network: whatever the bytes, nothing lands outside the folder it
// is unpacked into and no symbolic link is made.
#include <fstream>

#include "platform/foundation/ZipArchive.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path root = fuzz::scratchFolder() / "zip";
    const fs::path archive = root / "input.zip";
    const fs::path folder = root / "unpacked" / "here";
    fs::remove_all(root);
    fs::create_directories(folder);
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    pf::ZipArchive::unpack(archive, folder);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        fuzz::check(!entry.is_symlink(), "no symbolic link is made");
        bool inside = path == archive || path == root / "unpacked" || path == folder ||
                      path.lexically_relative(folder).native().rfind("..", 0) != 0;
        fuzz::check(inside, "every entry lands inside its folder");
    }
    return 0;
}
