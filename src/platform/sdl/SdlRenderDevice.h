#pragma once

class IRenderDevice;
class IWindow;

// The OpenGL render device on the SDL window.
IRenderDevice* MakeSdlRenderDevice(IWindow* window);
