#pragma once
// A step of the headless walk after the main screen ("--pdf-reader"): asks for the sample course
// document's addresses (course 101, document 7101), downloads the PDF into the caches folder,
// opens it full screen as the downloads screen does, closes the first-reading notice (drawn), turns
// a page with a tap at the right edge, draws it, leaves with the back button, then shows it
// embedded in a strip over the main screen as the course page's panel does and draws that too.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct PdfReaderWalkResult {
    bool shown = false;
    std::vector<std::string> shots;  // file names
    std::string failure;
};

PdfReaderWalkResult walkToPdfReader(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                    const std::filesystem::path& shots, double limitSeconds = 20);
