#pragma once
// Unpacking a ZIP archive (minizip) into a folder, overwriting files that are there. Archives come
// from the network, so an archive with an absolute entry name, a ".." component or a symbolic link
// is refused as a whole before anything is written, and no entry is written through a symbolic
// link already in the folder.
#include <filesystem>

#include "platform/foundation/FileManager.h"

namespace pf {

class ZipArchive {
public:
    static FileResult unpack(const std::filesystem::path& archive, const std::filesystem::path& folder);
};

}  // namespace pf
