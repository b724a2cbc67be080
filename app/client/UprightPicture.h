#pragma once
// The screen drawn as a person holding the device sees it: a screen whose interface is turned to
// landscape (the status bar's orientation) is drawn upright, wider than high.
#include <filesystem>
#include <string>

namespace pf::ui {
class Window;
}  // namespace pf::ui

// Draws the window (with the alerts above it) into a PNG; answers an error text, empty on success.
std::string drawUpright(pf::ui::Window& window, const std::filesystem::path& file);
