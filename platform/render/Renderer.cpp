#include "platform/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/foundation/Device.h"
#include "platform/render/FrameSurface.h"
#include "platform/render/KeyboardPainter.h"
#include "platform/render/OpaqueCover.h"
#include "platform/render/Paint.h"
#include "platform/render/Painter.h"
#include "platform/render/StatusBarPainter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScriptRunner.h"

namespace pf::render {

using ui::Image;
using ui::View;
using ui::Window;

namespace {

int pixels(double points, double scale) { return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-9))); }

// What a canvas starts as: a view is drawn on nothing, a screen on black.
enum class Backdrop { Clear, Black };

// A cairo context on a surface of `size` points at `scale`, in points. The surface of the last
// frame of that pixel size is reused: a fresh full-screen surface each frame costs more in page
// faults than the drawing itself.
class Canvas {
public:
    Canvas(ui::Size size, double scale, Backdrop backdrop)
        : Canvas(surfaceFor(pixels(size.width, scale), pixels(size.height, scale)), scale, backdrop) {}
    Canvas(cairo_surface_t* surface, double scale, Backdrop backdrop)
        : surface_(surface), scale_(scale), backdrop_(backdrop) {
        cr_ = cairo_create(surface_);
        cairo_scale(cr_, scale, scale);
    }
    ~Canvas() { cairo_destroy(cr_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double scale() const { return scale_; }

    // Fills the backdrop in one pass where `root`, drawn next at the origin, does not paint
    // every pixel opaquely itself.
    void clearUnder(const View& root) {
        cairo_save(cr_);
        OpaqueCover::ofRoot(cr_, root).clipOut(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr_, 0, 0, 0, backdrop_ == Backdrop::Black ? 1 : 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

private:
    static cairo_surface_t* surfaceFor(int w, int h) {
        thread_local SurfacePtr kept;
        if (!kept || cairo_image_surface_get_width(kept.get()) != w || cairo_image_surface_get_height(kept.get()) != h)
            kept = frameSurface(w, h);
        return kept.get();
    }

    cairo_surface_t* surface_;
    double scale_;
    Backdrop backdrop_;
    cairo_t* cr_;
};

// The windows drawn over `window`, bottom first.
std::vector<Window*> windowsAbove(const Window& window) {
    std::vector<Window*> all = Window::windows(), out;
    auto self = std::find(all.begin(), all.end(), &window);
    for (auto it = all.begin(); it != all.end(); ++it) {
        Window* w = *it;
        if (w == &window || !w->isVisible()) continue;
        bool higher = w->windowLevel > window.windowLevel;
        bool laterEqual = w->windowLevel == window.windowLevel && self != all.end() && it > self;
        if (higher || laterEqual) out.push_back(w);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Window* a, Window* b) { return static_cast<int>(a->windowLevel) < static_cast<int>(b->windowLevel); });
    return out;
}

// A screen turned to landscape by its status bar and a turned root view keeps a portrait window:
// the phone held sideways shows it upright, so the picture is the window turned to landscape.
bool turnedToLandscape(const Window& window) { return window.showsTurnedScreen(); }

ui::Size pictureSize(const Window& window) {
    const ui::Size size = window.bounds().size;
    return turnedToLandscape(window) ? ui::Size{size.height, size.width} : size;
}

// Window points to picture points. Landscape right has the interface's top at the window's
// right edge, which the turned phone holds up; landscape left, its left edge.
void turnToPicture(cairo_t* cr, const Window& window) {
    const ui::Size size = window.bounds().size;
    if (ui::Application::shared().statusBar().orientation == ui::InterfaceOrientation::LandscapeRight) {
        cairo_translate(cr, 0, size.width);
        cairo_rotate(cr, -M_PI / 2);
    } else {
        cairo_translate(cr, size.height, 0);
        cairo_rotate(cr, M_PI / 2);
    }
}

// On a black canvas: the window, the visible windows above it and the status bar, turned when the
// canvas is the landscape picture of a turned window.
void drawScreen(Window& window, Canvas& canvas) {
    double scale = canvas.scale();
    const bool turned = turnedToLandscape(window) &&
                        cairo_image_surface_get_width(canvas.surface()) > cairo_image_surface_get_height(canvas.surface());
    Painter painter(canvas.cr(), scale);
    window.layoutIfNeeded();
    cairo_save(canvas.cr());
    if (turned) turnToPicture(canvas.cr(), window);
    canvas.clearUnder(window);
    painter.drawRoot(window);
    for (Window* above : windowsAbove(window)) {
        above->layoutIfNeeded();
        painter.drawRoot(*above);
    }
    if (ui::Keyboard::shared().isVisible()) paintKeyboard(canvas.cr(), ui::Keyboard::shared().frame());
    cairo_restore(canvas.cr());
    const ui::Size size = turned ? pictureSize(window) : window.bounds().size;
    paintStatusBar(canvas.cr(), ui::Application::shared().statusBar(), size.width);
}

}  // namespace

double Renderer::resolveScale(double scale) {
    if (scale > 0) return scale;
    double device = Device::current().screenScale();
    return device > 0 ? device : 1;
}

std::shared_ptr<Image> Renderer::renderView(View& view, double scale) {
    scale = resolveScale(scale);
    view.layoutIfNeeded();
    Canvas canvas(view.bounds().size, scale, Backdrop::Clear);
    canvas.clearUnder(view);
    Painter(canvas.cr(), scale).drawRoot(view);
    return imageFromSurface(canvas.surface(), scale);
}

std::shared_ptr<Image> Renderer::renderScreen(Window& window, double scale) {
    scale = resolveScale(scale);
    ui::Size size = pictureSize(window);
    auto image = std::make_shared<Image>(pixels(size.width, scale), pixels(size.height, scale), scale);
    renderScreenInto(window, *image);
    return image;
}

void Renderer::renderScreenInto(Window& window, Image& into) {
    Canvas canvas(into.size(), into.scale(), Backdrop::Black);
    drawScreen(window, canvas);
    copySurfaceInto(canvas.surface(), into);
}

void Renderer::renderScreenIntoSurface(Window& window, double scale, cairo_surface_t* into) {
    Canvas canvas(into, scale, Backdrop::Black);
    drawScreen(window, canvas);
    cairo_surface_flush(into);
}


std::shared_ptr<Image> Renderer::render(View& root, double scale) {
    if (Window* window = root.asWindow()) return renderScreen(*window, scale);
    return renderView(root, scale);
}

std::string Renderer::writePng(const Image& image, const std::filesystem::path& file) {
    pf::Bytes png = image.pngData();
    if (png.empty()) return "could not encode the image as PNG";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file.string();
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

std::string Renderer::renderToPng(View& root, const std::filesystem::path& file, double scale) {
    Window* window = root.asWindow();
    if (!window) return writePng(*render(root, scale), file);
    scale = resolveScale(scale);
    Canvas canvas(pictureSize(*window), scale, Backdrop::Black);
    drawScreen(*window, canvas);
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png(canvas.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) return "cannot write " + file.string();
    return {};
}

void Renderer::installHooks() {
    ui::ScriptRunner::setShotHook([](View& root, const std::string& file, bool) { return renderToPng(root, file); });
    Image::setSnapshotRenderer([](const View& view, Image& into) {
        Canvas canvas(view.bounds().size, into.scale(), Backdrop::Clear);
        canvas.clearUnder(view);
        Painter(canvas.cr(), into.scale()).drawRoot(view);
        copySurfaceInto(canvas.surface(), into);
    });
}

}  // namespace pf::render
