#pragma once
#include <functional>
#include <string>
#include <vector>

// A colour with straight (not premultiplied) alpha, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

Color Hex(unsigned rgb, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);

// An RGBA image in floating point, y pointing down, drawn with anti-aliased shapes.
class Canvas {
public:
    using Inside = std::function<bool(float x, float y)>;

    Canvas(int width, int height, Color fill = {0, 0, 0, 0});
    int Width() const { return w; }
    int Height() const { return h; }

    // Source-over blend of c at pixel (x, y) with the given coverage.
    void Blend(int x, int y, Color c, float coverage);
    // Fills the pixels of the box [x0, x1) x [y0, y1) whose 4x4 samples fall inside the shape.
    void Shape(float x0, float y0, float x1, float y1, Color c, const Inside& inside);

    void Rect(float x0, float y0, float x1, float y1, Color c);
    void RoundRect(float x0, float y0, float x1, float y1, float radius, Color c);
    void Circle(float cx, float cy, float r, Color c);
    void Ring(float cx, float cy, float r, float thickness, Color c);
    void Capsule(float ax, float ay, float bx, float by, float r, Color c);
    void Polygon(const std::vector<float>& xy, Color c);
    // Everything below the curve y = top(x) (image coordinates) gets colour c.
    void BelowCurve(const std::function<float(float x)>& top, Color c);
    void VerticalGradient(const std::vector<Color>& stops);
    // Soft radial glow: alpha falls from c.a at the centre to 0 at radius.
    void Glow(float cx, float cy, float radius, Color c);

    // Draws src scaled, its top-left corner at (x, y), sampling the nearest source pixel.
    void Stamp(const Canvas& src, float x, float y, float scale);
    Color At(int x, int y) const { return px[size_t(y) * w + x]; }

    // The image from row firstRow down, when every pixel above it saves fully transparent;
    // otherwise an empty canvas (0 x 0), which cannot be saved.
    Canvas RowsFrom(int firstRow) const;

    bool SavePng(const std::string& path) const;

private:
    int w, h;
    std::vector<Color> px;
};
