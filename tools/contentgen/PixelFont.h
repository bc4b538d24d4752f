#pragma once
#include "Canvas.h"

#include <string>

// A 5 x 7 capital-letter font drawn as soft rounded pixels.
class PixelFont {
public:
    // Width in pixels of the text at the given pixel size (one glyph cell is 6 pixels wide).
    static float TextWidth(const std::string& text, float pixel);
    // Draws the text with its top-left corner at (x, y).
    static void Draw(Canvas& canvas, const std::string& text, float x, float y, float pixel, Color c);
    // Draws the text centred horizontally on cx, its top at y.
    static void DrawCentred(Canvas& canvas, const std::string& text, float cx, float y, float pixel, Color c);
};
