#pragma once
// A desktop window (SDL2) showing one toolkit window at its device size. Each turn handles the
// pending desktop events (DesktopInput: the mouse is a finger, the wheel scrolls, keys type, Ctrl+R
// turns the device), turns the main run loop once and redraws when the tree changed
// (View::changeStamp), following the device screen's size when it turns.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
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
