#pragma once
// A desktop window (SDL2) showing one toolkit window at its device size. Each turn handles the
// pending desktop events (DesktopInput: the mouse is a finger, the wheel scrolls, keys type, Ctrl+R
// turns the device), turns the main run loop once and redraws when the tree changed
// (View::changeStamp), following the device screen's size when it turns, and showing a screen that
// turned its own view on its side upright (quarterTurns).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Orientation.h"
#include "platform/ui/Window.h"

namespace pf::render {

class DesktopWindow {
public:
    struct Options {
        std::string title = "Training client";
        // Pixels per point; 0: the device profile's scale where the device screen, held either
        // way, fits the display the window opens on, else 1, else whatever makes it fit.
        double scale = 0;
        // When set, each SIGUSR1 has the window write what it shows to this file (atomically): a
        // JSON object with "windows", the visible tree of every window, back to front, and
        // "scale". A test driving the window from outside reads its texts so.
        std::string treeFile;
    };

    // The scale for a device screen of `screen` points on a display area of `usable` pixels.
    static double fittingScale(ui::Size screen, ui::Size usable, double preferred);
    // How the window shows a screen of `screen` points whose status bar stands in `orientation`:
    // a screen that turned its own view on its side (the status bar in landscape, the screen
    // upright) is shown turned a quarter to the left (1, landscape right) or to the right (-1),
    // as the learner would hold the phone; otherwise as it is (0). The turned view then stands
    // upright from the window's top left corner, where the toolkit, which places and hit-tests
    // views by their frames alone, has it too: pointer positions need no turning.
    static int quarterTurns(ui::InterfaceOrientation orientation, ui::Size screen);

    // Opens the desktop window; isOpen() says whether the display allowed it (error() says why not).
    explicit DesktopWindow(ui::Window& window);
    DesktopWindow(ui::Window& window, Options options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool isOpen() const;
    const std::string& error() const;
    // The desktop window's id, for events addressed to it.
    std::uint32_t windowId() const;

    // One turn: events, the run loop (waiting at most maxWait seconds on the real clock), redraw.
    // Answers false once the window has closed.
    bool turn(double maxWait = 0);
    // Turns until the window closes.
    void run();
    void close();

    double scale() const;
    // Frames drawn so far, and the last one as the toolkit's image.
    int framesDrawn() const;
    std::shared_ptr<ui::Image> lastFrame() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pf::render
