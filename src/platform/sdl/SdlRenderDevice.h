#pragma once

class IRenderDevice;
class IWindow;

// The OpenGL render device on the SDL window that IWindow::NativeHandle() returns (made with
// SDL_WINDOW_OPENGL); swap interval 1. Null when there is no window or no GL 3.3 core context.
IRenderDevice* MakeSdlRenderDevice(IWindow* window);
