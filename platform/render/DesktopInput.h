#pragma once
// The desktop's input as a phone's: a left-button drag is a finger (press, motion and release
// become one touch, timed by the events' own times, so the finger's speed is the mouse's); the
// wheel scrolls the scroll view under the pointer that can move that way; typed text, an input
// method's committed candidates included, goes to the focused text input, and Backspace and
// Return too unless the input method is composing (the keys are its own then); Ctrl+R turns the
// device to landscape and back. Needs no display: events come in as SDL hands them over.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

#include "platform/ui/Geometry.h"

namespace pf::ui {
class TouchSimulator;
class View;
class Window;
}  // namespace pf::ui

namespace pf::render {

class DesktopInput {
public:
    // Points the content moves per wheel step.
    static constexpr double kWheelStep = 40;
    static constexpr SDL_Keycode kTurnKey = SDLK_r;  // with Ctrl

    // `scale` is pixels per point; events of other windows than `windowId` are left alone.
    DesktopInput(ui::Window& window, double scale, std::uint32_t windowId);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    void handle(const SDL_Event& e);
    // Whether the input method shows a composition (Backspace and Return are its own then).
    bool composing() const { return composing_; }
    bool fingerDown() const { return finger_ != nullptr; }
    // The quarter turns the desktop window shows the screen with (DesktopWindow::quarterTurns):
    // the mouse's place on the turned picture is turned back onto the window.
    void setQuarterTurns(int turns) { turns_ = turns; }

private:
    ui::Point pointAt(int x, int y) const;
    // A move seen on the turned picture, as a move on the window.
    ui::Point onWindow(ui::Point seen) const;
    double timeOf(std::uint32_t ticks) const { return clockOffset_ + ticks / 1000.0; }
    ui::View& touchRoot() const;
    void press(const SDL_MouseButtonEvent& e);
    void release(const SDL_MouseButtonEvent& e);
    void wheel(const SDL_MouseWheelEvent& e);
    void key(const SDL_KeyboardEvent& e);
    bool mine(std::uint32_t id) const { return id == windowId_; }

    ui::Window& window_;
    double scale_;
    std::uint32_t windowId_;
    std::unique_ptr<ui::TouchSimulator> finger_;
    // Loop time less SDL's ticks, set when the finger goes down.
    double clockOffset_ = 0;
    bool composing_ = false;
    int turns_ = 0;
};

}  // namespace pf::render
