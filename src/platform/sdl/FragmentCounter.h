#pragma once
#include "platform/sdl/PixelRect.h"

// Counts the fragments a frame asks the rasteriser for: the pixel area of each triangle inside
// the rectangle it is drawn through (its scissor), summed. The figure depends only on what is
// drawn, not on how busy the machine is.
class FragmentCounter {
public:
    struct Point {
        float x, y; // framebuffer pixels
    };
    // The area of triangle abc inside `clip`, in pixels.
    static double ClippedArea(Point a, Point b, Point c, const PixelRect& clip);

    void Add(double fragments) { current += fragments; }
    // Ends a frame: its count becomes the last frame's.
    void EndFrame() {
        last = current;
        current = 0;
    }
    double LastFrame() const { return last; }
    double Current() const { return current; }

private:
    double current = 0, last = 0;
};
