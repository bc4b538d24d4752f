#pragma once

class IRenderDevice;

// The OpenGL render device drawing into an offscreen surface of the given size, on a hidden
// window of its own (SDL's offscreen video driver when SDL video is not running yet).
// Null when no GL 3.3 core context can be created.
IRenderDevice* MakeOffscreenRenderDevice(int width, int height);
