#pragma once

class IRenderDevice;
class IWindow;

// The OpenGL render device on the SDL window that IWindow::NativeHandle() returns (made with
// SDL_WINDOW_OPENGL); swap interval 1. Null when there is no window or no GL 3.3 core context.
IRenderDevice* MakeSdlRenderDevice(IWindow* window);

// The OpenGL render device drawing into an offscreen surface of the given size, on a hidden
// window of its own (SDL's offscreen video driver when SDL video is not running yet).
// Null when no GL 3.3 core context can be created.
IRenderDevice* MakeOffscreenRenderDevice(int width, int height);
