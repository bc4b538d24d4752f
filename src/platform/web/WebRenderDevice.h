#pragma once

class IRenderDevice;
class IWindow;

// The shared OpenGL render device on the page's canvas (WebGL 2 as OpenGL ES 3.0), with a back
// buffer of the view's size. Null when there is no window or the browser has no WebGL 2.
IRenderDevice* MakeWebRenderDevice(IWindow* window);
