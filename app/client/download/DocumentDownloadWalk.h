#pragma once
// A step of the headless walk after the main screen ("--document-download"): the course page's
// road to a PDF that is not on the device yet. The sample document's addresses are asked for (the
// record the reader opens from), the download manager keeps the file from the devserver's paced
// download area, the download screen follows it (drawn half way), opens the reader once the file
// is there (drawn) and closes with it; each picture in the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct DocumentDownloadWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;             // what did not come, when the walk stopped early
};

DocumentDownloadWalkResult walkDocumentDownload(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                const std::filesystem::path& shots, double limitSeconds = 40);
