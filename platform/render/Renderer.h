#pragma once
// Draws the headless toolkit's view trees with cairo and Pango: a view on its own, or a screen (a
// window, the visible windows above it such as the alert window, and the status bar). Output is
// an RGBA image at the device profile's scale (or a chosen one), or a PNG file. Drawing never
// changes behaviour: it only reads the tree, after the layout pass the platform runs before it
// draws.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

// cairo's own surface type, as cairo.h names it.
typedef struct _cairo_surface cairo_surface_t;

namespace pf::render {

class Renderer {
public:
    // A scale of 0 means the device profile's screen scale.
    static double resolveScale(double scale);

    // The view's bounds, transparent where nothing is drawn.
    static std::shared_ptr<ui::Image> renderView(ui::View& view, double scale = 0);
    // What the screen shows over `window`: on black, the window, every visible window of the same
    // or a higher level made after it, and the status bar unless it is hidden.
    static std::shared_ptr<ui::Image> renderScreen(ui::Window& window, double scale = 0);
    // The same into an image of the screen's pixel size, at its scale (a frame buffer kept between frames).
    static void renderScreenInto(ui::Window& window, ui::Image& into);
    // The same into a cairo image surface of the screen's pixel size (32-bit premultiplied ARGB in
    // native byte order), whose pixels go to a window or a PNG file as they are.
    static void renderScreenIntoSurface(ui::Window& window, double scale, cairo_surface_t* into);
    // The screen for a window, the view alone for any other view.
    static std::shared_ptr<ui::Image> render(ui::View& root, double scale = 0);

    // Writes a PNG; answers an error text, empty on success.
    static std::string writePng(const ui::Image& image, const std::filesystem::path& file);
    static std::string renderToPng(ui::View& root, const std::filesystem::path& file, double scale = 0);

    // Installs the renderer as the automation script's "shot" hook and as the pixel source of
    // view snapshots. Safe to call again.
    static void installHooks();
};

}  // namespace pf::render
