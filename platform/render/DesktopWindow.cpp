#include "platform/render/DesktopWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/DesktopInput.h"
#include "platform/render/FrameSurface.h"
#include "platform/render/Paint.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace pf::render {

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
    int shownWidth = 0, shownHeight = 0;  // the SDL window's size
    int turn = 0;
    std::string error;
    std::uint64_t drawnStamp = 0;
    int frames = 0;
    SurfacePtr frame;  // kept while the size stays
    std::unique_ptr<DesktopInput> input;
    SDL_Rect inputRect{};

    bool startVideo();
    bool open();
    double fitScale(int display, ui::Size borders) const;
    void fitToDisplay();
    void close();
    void handle(const SDL_Event& e);
    void placeInputMethod();
    void redraw();
    void showTurned(ui::Size size, int w, int h);
    void writeTree() const;
    bool ownsWindow(std::uint32_t id) const { return sdl && id == SDL_GetWindowID(sdl); }
    int pixels(double points) const { return static_cast<int>(std::ceil(points * scale - 1e-9)); }
};

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool showsNoWindow(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Set by the signal, read and cleared by the window's turn.
std::atomic<bool> treeAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void askForTree(int) { treeAsked.store(true); }

bool fits(ui::Size screen, ui::Size usable, double scale) {
    return screen.width * scale <= usable.width && screen.height * scale <= usable.height;
}

}  // namespace

int DesktopWindow::quarterTurns(ui::InterfaceOrientation orientation, ui::Size screen) {
    if (!ui::isLandscape(orientation) || screen.width >= screen.height) return 0;
    return orientation == ui::InterfaceOrientation::LandscapeRight ? 1 : -1;
}

double DesktopWindow::fittingScale(ui::Size screen, ui::Size usable, double preferred) {
    if (screen.width <= 0 || screen.height <= 0) return preferred;
    // The device turns: the window must fit held upright and on its side.
    const ui::Size turned{screen.height, screen.width};
    for (double scale : {preferred, 1.0})
        if (scale <= preferred && fits(screen, usable, scale) && fits(turned, usable, scale)) return scale;
    const double longest = std::max(screen.width, screen.height);
    return std::min(usable.width, usable.height) / longest;
}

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

double DesktopWindow::State::fitScale(int display, ui::Size borders) const {
    const double preferred = Renderer::resolveScale(options.scale);
    SDL_Rect usable{};
    if (options.scale > 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return preferred;
    return fittingScale(window.bounds().size, {usable.w - borders.width, usable.h - borders.height}, preferred);
}

// The window's frame is known only once it is on its display: the scale is chosen again with it.
void DesktopWindow::State::fitToDisplay() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl));
    const double fitted = fitScale(display, {double(left + right), double(top + bottom)});
    if (fitted == scale) return;
    scale = fitted;
    ui::Size size = window.bounds().size;
    SDL_SetWindowSize(sdl, pixels(size.width), pixels(size.height));
    SDL_SetWindowPosition(sdl, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

bool DesktopWindow::State::open() {
    if (!startVideo()) return false;
    // Before the window shows: whoever finds it may ask for its tree at once, and the signal's
    // default action would end the client.
    if (!options.treeFile.empty()) std::signal(SIGUSR1, askForTree);
    scale = fitScale(0, {});
    ui::Size size = window.bounds().size;
    sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels(size.width),
                           pixels(size.height), SDL_WINDOW_SHOWN);
    if (sdl) renderer = SDL_CreateRenderer(sdl, -1, 0);
    if (sdl && !renderer) renderer = SDL_CreateRenderer(sdl, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl || !renderer) {
        error = SDL_GetError();
        close();
        return false;
    }
    fitToDisplay();
    input = std::make_unique<DesktopInput>(window, scale, SDL_GetWindowID(sdl));
    SDL_GetWindowSize(sdl, &shownWidth, &shownHeight);
    // The toolkit draws no composition of its own: the input method shows it in its own window.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_StartTextInput();
    return true;
}

void DesktopWindow::State::close() {
    input.reset();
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

void DesktopWindow::State::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return close();
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && ownsWindow(e.window.windowID)) close();
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) drawnStamp = 0;
        return;
    }
    input->handle(e);
}

// The input method's candidates show beside the focused field.
void DesktopWindow::State::placeInputMethod() {
    ui::TextInput* focused = ui::Keyboard::shared().focusedInput();
    if (!focused) return;
    ui::View& field = focused->inputView();
    ui::Rect r = field.convertRectTo(field.bounds(), nullptr);
    SDL_Rect rect{pixels(r.x()), pixels(r.y()), pixels(r.width()), pixels(r.height())};
    if (SDL_RectEquals(&rect, &inputRect)) return;
    inputRect = rect;
    SDL_SetTextInputRect(&rect);
}

// The device or the screen turned: the window turns with it and stays on its display.
void DesktopWindow::State::showTurned(ui::Size size, int w, int h) {
    // A view turned back upright over the turned screen (the in-video questions of a portrait
    // question point) is shown as it stands.
    turn = window.showsTurnedScreen() ? quarterTurns(ui::Application::shared().statusBar().orientation, size) : 0;
    input->setQuarterTurns(turn);
    const int shownW = turn ? h : w, shownH = turn ? w : h;
    if (shownW == shownWidth && shownH == shownHeight) return;
    shownWidth = shownW;
    shownHeight = shownH;
    SDL_SetWindowSize(sdl, shownW, shownH);
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl));
    SDL_SetWindowPosition(sdl, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void DesktopWindow::State::redraw() {
    ui::Size size = window.bounds().size;
    int w = pixels(size.width), h = pixels(size.height);
    if (!frame || cairo_image_surface_get_width(frame.get()) != w || cairo_image_surface_get_height(frame.get()) != h)
        frame = frameSurface(w, h);
    Renderer::renderScreenIntoSurface(window, scale, frame.get());
    if (!texture || w != textureWidth || h != textureHeight) {
        if (texture) SDL_DestroyTexture(texture);
        // cairo's 32-bit ARGB in native byte order, which the texture takes as it is.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth = w;
        textureHeight = h;
    }
    if (!texture) return;
    showTurned(size, w, h);
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(frame.get()), cairo_image_surface_get_stride(frame.get()));
    SDL_RenderClear(renderer);
    // Turned about the middle of a rectangle of the frame's size centred in the window.
    const SDL_Rect to{(shownWidth - w) / 2, (shownHeight - h) / 2, w, h};
    SDL_RenderCopyEx(renderer, texture, nullptr, &to, -90.0 * turn, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(renderer);
    placeInputMethod();
    ++frames;
}

void DesktopWindow::State::writeTree() const {
    pf::Value windows = pf::Value::list({});
    for (ui::Window* w : ui::Window::windows())
        if (!w->hidden()) windows.append(ui::dumpTree(*w, ui::Visibility::VisibleOnly));
    pf::Value shown = pf::Value::object({{"windows", windows}, {"scale", pf::Value(scale)}, {"turn", pf::Value(turn)}});
    auto written = FileManager::writeAtomically(options.treeFile, writeJson(shown));
    if (!written) std::fprintf(stderr, "the window's tree was not written to %s\n", options.treeFile.c_str());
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
double DesktopWindow::scale() const { return state_->scale; }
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
    if (!state_->options.treeFile.empty() && treeAsked.exchange(false)) state_->writeTree();
    return isOpen();
}

void DesktopWindow::run() {
    while (turn(1.0 / 60)) {
    }
}

}  // namespace pf::render
