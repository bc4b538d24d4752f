#pragma once
#include <string>

struct SDL_Window;

// The OpenGL version a plain context on this window gets ("4.5 (Core Profile) Mesa ..."), for
// telling the user why the game cannot draw; "none" when no context can be made at all.
std::string ProbeGlVersion(SDL_Window* window);
