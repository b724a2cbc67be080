#include "platform/render/DesktopWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/RunLoop.h"
#include "platform/render/FrameSurface.h"
#include "platform/render/Paint.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"

namespace pf::render {

using ui::Point;

struct DesktopWindow::State {
    State(ui::Window& w, Options o) : window(w), options(std::move(o)) {}

    ui::Window& window;
    Options options;
    double scale = 1;
    bool videoStarted = false;
    SDL_Window* sdl = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    std::string error;
    std::uint64_t drawnStamp = 0;
    int frames = 0;
    SurfacePtr frame;  // kept while the size stays
    std::unique_ptr<ui::TouchSimulator> finger;

    bool startVideo();
    bool open();
    void close();
    void handle(const SDL_Event& e);
    void redraw();
    bool ownsWindow(std::uint32_t id) const { return sdl && id == SDL_GetWindowID(sdl); }
    Point pointAt(int x, int y) const { return {x / scale, y / scale}; }
    // Touches go where a finger would land: the frontmost window (an alert's, while one shows).
    ui::View& touchRoot() const {
        ui::Window* front = ui::Window::frontmostWindow();
        return front ? static_cast<ui::View&>(*front) : window;
    }
    void press(Point p);
    void scroll(Point at, double dx, double dy);
    void key(SDL_Keycode code);
};

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool showsNoWindow(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

// Where no display is, SDL falls back on its offscreen driver, whose window no one sees: the
// client would wait on it for touches. SDL's look for a named display also fails now and then
// (about one start in twenty against Xvfb) and falls back the same way, so it is asked again.
bool DesktopWindow::State::startVideo() {
    const bool driverAsked = named("SDL_VIDEODRIVER");
    if (!driverAsked && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        error = "no display";
        return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (driverAsked || !showsNoWindow(SDL_GetCurrentVideoDriver())) {
            videoStarted = true;
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    error = "no display: SDL found only drivers that show no window";
    return false;
}

bool DesktopWindow::State::open() {
    if (!startVideo()) return false;
    scale = Renderer::resolveScale(options.scale);
    ui::Size size = window.bounds().size;
    int w = static_cast<int>(std::ceil(size.width * scale)), h = static_cast<int>(std::ceil(size.height * scale));
    sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (sdl) renderer = SDL_CreateRenderer(sdl, -1, 0);
    if (sdl && !renderer) renderer = SDL_CreateRenderer(sdl, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl || !renderer) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void DesktopWindow::State::close() {
    finger.reset();
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (sdl) {
        SDL_StopTextInput();
        SDL_DestroyWindow(sdl);
    }
    texture = nullptr;
    renderer = nullptr;
    sdl = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

void DesktopWindow::State::press(Point p) {
    finger = std::make_unique<ui::TouchSimulator>(touchRoot());
    finger->down(p);
}

void DesktopWindow::State::scroll(Point at, double dx, double dy) {
    ui::View* hit = touchRoot().hitTest(at);
    for (ui::View* v = hit; v; v = v->superview()) {
        auto* scrollView = dynamic_cast<ui::ScrollView*>(v);
        if (!scrollView || !scrollView->scrollEnabled) continue;
        Point offset = scrollView->contentOffset();
        scrollView->setContentOffset(scrollView->clampedOffset({offset.x + dx, offset.y + dy}));
        return;
    }
}

void DesktopWindow::State::key(SDL_Keycode code) {
    ui::TextInput* input = ui::Keyboard::shared().focusedInput();
    if (!input) return;
    if (code == SDLK_BACKSPACE) input->deleteBackward();
    else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) input->pressReturn();
}

void DesktopWindow::State::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: close(); return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && ownsWindow(e.window.windowID)) close();
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) drawnStamp = 0;
        return;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && ownsWindow(e.button.windowID)) press(pointAt(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (finger && ownsWindow(e.motion.windowID)) finger->move(pointAt(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEBUTTONUP:
        if (finger && e.button.button == SDL_BUTTON_LEFT) {
            finger->move(pointAt(e.button.x, e.button.y));
            finger->up();
            finger.reset();
        }
        return;
    case SDL_MOUSEWHEEL:
        // A wheel turned away from the learner shows what is above, as a finger pulling down does.
        if (ownsWindow(e.wheel.windowID))
            scroll(pointAt(e.wheel.mouseX, e.wheel.mouseY), -e.wheel.x * options.wheelStep, -e.wheel.y * options.wheelStep);
        return;
    case SDL_TEXTINPUT:
        if (ui::TextInput* input = ui::Keyboard::shared().focusedInput()) ui::typeText(*input, e.text.text);
        return;
    case SDL_KEYDOWN: key(e.key.keysym.sym); return;
    default: return;
    }
}

void DesktopWindow::State::redraw() {
    ui::Size size = window.bounds().size;
    int w = static_cast<int>(std::ceil(size.width * scale - 1e-9)), h = static_cast<int>(std::ceil(size.height * scale - 1e-9));
    if (!frame || cairo_image_surface_get_width(frame.get()) != w || cairo_image_surface_get_height(frame.get()) != h)
        frame = frameSurface(w, h);
    Renderer::renderScreenIntoSurface(window, scale, frame.get());
    if (!texture || w != textureWidth || h != textureHeight) {
        if (texture) SDL_DestroyTexture(texture);
        SDL_SetWindowSize(sdl, w, h);
        // cairo's 32-bit ARGB in native byte order, which the texture takes as it is.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth = w;
        textureHeight = h;
    }
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(frame.get()), cairo_image_surface_get_stride(frame.get()));
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    ++frames;
}

DesktopWindow::DesktopWindow(ui::Window& window) : DesktopWindow(window, Options{}) {}

DesktopWindow::DesktopWindow(ui::Window& window, Options options)
    : state_(std::make_unique<State>(window, std::move(options))) {
    if (!state_->open()) return;
    state_->redraw();
    state_->drawnStamp = ui::View::changeStamp();
}

DesktopWindow::~DesktopWindow() { state_->close(); }

bool DesktopWindow::isOpen() const { return state_->sdl != nullptr; }
const std::string& DesktopWindow::error() const { return state_->error; }
std::uint32_t DesktopWindow::windowId() const { return state_->sdl ? SDL_GetWindowID(state_->sdl) : 0; }
int DesktopWindow::framesDrawn() const { return state_->frames; }
std::shared_ptr<ui::Image> DesktopWindow::lastFrame() const {
    return state_->frame ? imageFromSurface(state_->frame.get(), state_->scale) : nullptr;
}
void DesktopWindow::close() { state_->close(); }

bool DesktopWindow::turn(double maxWait) {
    if (!isOpen()) return false;
    SDL_Event e;
    while (isOpen() && SDL_PollEvent(&e)) state_->handle(e);
    if (!isOpen()) return false;
    RunLoop::main().runOnce(maxWait);
    if (ui::View::changeStamp() != state_->drawnStamp) {
        // The layout pass before drawing is part of this frame, not a change after it.
        state_->redraw();
        state_->drawnStamp = ui::View::changeStamp();
    }
    return isOpen();
}

void DesktopWindow::run() {
    while (turn(1.0 / 60)) {
    }
}

}  // namespace pf::render
