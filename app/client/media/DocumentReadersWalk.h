#pragma once
// A step of the headless walk after the main screen ("--doc-readers"): asks for the sample
// course's image-group, three-screen and html documents (course 101, documents 7102, 7103, 7104)
// and opens each as the course page does: the image group full screen with its bars (the
// first-reading alert closed, a page swiped, left with the back button), the same pictures as an
// article screen shows them (a picture turned with the rotate button), the three-screen page in
// the web reader and the html document in the text reader, each drawn.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct DocumentReadersWalkResult {
    bool shown = false;
    std::vector<std::string> shots;  // file names
    std::string failure;
};

DocumentReadersWalkResult walkDocumentReaders(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                              const std::filesystem::path& shots, double limitSeconds = 60);
