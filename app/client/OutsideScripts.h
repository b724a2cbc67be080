#pragma once
// The scripts of the outside services' stand-ins, from the client option `--outside-scripts DIR`:
// each stand-in reads its file of that folder when there is one (analytics.json, feedback.json,
// push.json, share.json, open_platform.json), so a demo run shows scripted update offers and
// feedback replies.
#include <filesystem>
#include <string>
#include <vector>

struct OutsideScriptsResult {
    std::vector<std::string> loaded;  // the files read, in order
    std::vector<std::string> refused;  // files there that were no script of their stand-in
};

OutsideScriptsResult loadOutsideScripts(const std::filesystem::path& folder);
