#pragma once
// Local files the player may read from addresses it is handed: only those inside the
// application's own data folder, where downloaded copies are kept.
#include <filesystem>

namespace player {

// True when `path`, once ".." and links are resolved, lies inside the data folder.
bool isInsideDataFolder(const std::filesystem::path& path);

}  // namespace player
