#pragma once

struct SDL_Window;

// The pointer's position as the X server has it, asked of the server itself. SDL's global mouse
// state is refreshed only by raw device motion, which a warp (xdotool, a remote desktop, a
// tablet's absolute move) does not produce.
class X11Pointer {
public:
    // The pointer in the window's client pixels (outside the window too); false when the window
    // is not on X11 or the server does not answer.
    static bool Query(SDL_Window* window, int& x, int& y);
};
