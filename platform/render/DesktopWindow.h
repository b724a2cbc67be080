#pragma once
// A desktop window (SDL2) showing one toolkit window at its device size and scale. Each turn
// handles the pending desktop events, turns the main run loop once and redraws when the tree
// changed (View::changeStamp). The mouse is a finger: press, drag and release become a touch
// through the toolkit's touch simulator (into the frontmost window, so alerts take their taps);
// the wheel scrolls the scroll view under the pointer; typed text, Backspace and Return go to the
// focused text input through its rules.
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
        double scale = 0;  // 0: the device profile's screen scale
        // Points the content moves per wheel step.
        double wheelStep = 40;
    };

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

    // Frames drawn so far, and the last one as the toolkit's image.
    int framesDrawn() const;
    std::shared_ptr<ui::Image> lastFrame() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pf::render
