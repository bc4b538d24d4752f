#pragma once

class IRenderDevice;
class IWindow;

// The render device of the headless backend (talve-sim, tests): records what it is asked to draw, or, when
// rendering is asked for, draws with OpenGL into an offscreen surface.
IRenderDevice* MakeHeadlessRenderDevice(IWindow* window, bool render);
