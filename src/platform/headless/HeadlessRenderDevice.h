#pragma once

class IRenderDevice;
class IWindow;

// The headless render device: records what it is asked to draw, or, when rendering is
// asked for, draws with OpenGL into an offscreen surface.
IRenderDevice* MakeHeadlessRenderDevice(IWindow* window, bool render);
