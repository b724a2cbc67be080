/*
 * Makes SDL_Event values by hand, so a test can act out a mouse, wheel, text or key event without
 * a real device. Each builder zeroes the whole event, sets its type, and then fills in the part of
 * the union that belongs to that type, so fields left unset read as zero. Nothing is put on SDL's
 * queue: the caller gets the event by value and passes it on.
 */
#pragma once
// Desktop events as SDL hands them over, for the tests of the window and of its input.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>

namespace sdl_events {

inline SDL_Event button(Uint32 type, std::uint32_t window, int x, int y, Uint32 ms = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.timestamp = ms;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    // Only a button-down type reads as pressed; another type gets SDL_RELEASED.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event motion(std::uint32_t window, int x, int y, Uint32 ms) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = ms;
    e.motion.windowID = window;
    // The left button is reported as held, so the motion reads as a drag.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event wheel(std::uint32_t window, int x, int y, int atX, int atY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.mouseX = atX;
    e.wheel.mouseY = atY;
    return e;
}

// SDL_TEXTINPUT (committed text) or SDL_TEXTEDITING (an input method's composition).
inline SDL_Event text(Uint32 type, std::uint32_t window, const char* typed) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
        e.text.windowID = window;
        // Text longer than the event's fixed array is cut by bytes, with its ending null kept.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
    } else {
        e.edit.windowID = window;
        std::snprintf(e.edit.text, sizeof e.edit.text, "%s", typed);
    }
    return e;
}

inline SDL_Event key(std::uint32_t window, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

}  // namespace sdl_events
