#pragma once

struct SDL_Window;

// The GL context of the game's window and the showing of its frames: an OpenGL 3.3 core context
// of an SDL window on the desktop, the canvas's WebGL 2 context in a browser (where the window
// handle only names the page's one canvas). The render device reaches its surface only here.
class GlSurface {
public:
    // A new context made current, or null when the window cannot have a GL 3.3 core (WebGL 2)
    // context. With vsync, showing a frame waits for the display.
    static void* CreateContext(SDL_Window* window, bool vsync);
    static void DeleteContext(void* context);
    static bool MakeCurrent(SDL_Window* window, void* context);
    // The window's drawable (its default framebuffer) in pixels.
    static void DrawableSize(SDL_Window* window, int& width, int& height);
    // Shows the frame drawn into the window's default framebuffer.
    static void Swap(SDL_Window* window);
    static void DestroyWindow(SDL_Window* window);
};
