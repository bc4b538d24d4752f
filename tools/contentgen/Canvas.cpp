/*
 * Draws anti-aliased shapes into an array of floating-point pixels and turns the result into an
 * 8-bit PNG. Most shapes are only a test for a point, which Shape samples 16 times in a pixel to
 * get a coverage; BelowCurve and Glow work out their coverage themselves, and Stamp takes pixels
 * from another canvas. All of these end in Blend, which clips to the image and composites over
 * what is there, so the order of the calls is the order of the layers. VerticalGradient goes round
 * Blend and overwrites the whole image, so it has to come before other drawing.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A channel as the saved file holds it.
uint8_t ToByte(float v) {
    // The clamp comes before the cast, which would wrap a value above 255. Rounding turns 0.5 into
    // 128, and an alpha below about 0.002 into 0.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

// Red comes from bits 16 to 23, green from 8 to 15, blue from the lowest 8: 0xD9C6AA gives 217,
// 198 and 170, each divided by 255.
Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

Canvas::Canvas(int width, int height, Color fill) : w(width), h(height), px(size_t(width) * height, fill) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0)
        return;
    Color& d = px[size_t(y) * w + x];
    const float sa = c.a * std::min(coverage, 1.0f);
    const float oa = sa + d.a * (1 - sa);
    // Both layers are clear here, and the divisions below would be by zero.
    if (oa <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    // Stored colours are not multiplied by alpha, so each layer is weighted by its share and the
    // sum divided by the new alpha. An opaque colour at coverage 0.5 over a clear pixel thus keeps
    // its own r, g and b and gets alpha 0.5.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Canvas::Shape(float x0, float y0, float x1, float y1, Color c, const Inside& inside) {
    // Rounding outwards keeps the pixels that the box only partly touches; the limits then cut the
    // box to the image.
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(w, int(std::ceil(x1))), iy1 = std::min(h, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4)
                                ? 1
                                : 0;
            // The samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel each way. A rectangle
            // starting at x = 10.5 takes two of the four columns in pixel 10, so 8 hits give
            // coverage 0.5.
            Blend(x, y, c, static_cast<float>(hits) / 16.0f);
        }
}

void Canvas::Rect(float x0, float y0, float x1, float y1, Color c) {
    // The far edges are left out, so two rectangles sharing an edge never both claim a sample on
    // it.
    Shape(x0, y0, x1, y1, c, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
}

void Canvas::RoundRect(float x0, float y0, float x1, float y1, float radius, Color c) {
    Shape(x0, y0, x1, y1, c, [=](float x, float y) {
        // The nearest point of the box shrunk by radius: beside a straight edge the distance runs
        // along one axis, and only near a corner does it become a circle.
        const float cx = std::clamp(x, x0 + radius, x1 - radius),
                    cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= x0 && x < x1 && y >= y0 &&
               y < y1;
    });
}

void Canvas::Circle(float cx, float cy, float r, Color c) {
    Shape(cx - r, cy - r, cx + r, cy + r, c,
          [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void Canvas::Ring(float cx, float cy, float r, float thickness, Color c) {
    const float ri = r - thickness;
    Shape(cx - r, cy - r, cx + r, cy + r, c, [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r * r && d >= ri * ri;
    });
}

void Canvas::Capsule(float ax, float ay, float bx, float by, float r, Color c) {
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    Shape(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, c,
          [=](float x, float y) {
              // The sample's place along the segment, held to its ends, gives the round caps. From
              // (0, 0) to (10, 0), the sample (12, 1) has t = 1.2, becomes 1 and is measured from
              // (10, 0). Equal ends give a circle.
              float t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
              t = std::clamp(t, 0.0f, 1.0f);
              const float qx = ax + dx * t - x, qy = ay + dy * t - y;
              return qx * qx + qy * qy <= r * r;
          });
}

void Canvas::Polygon(const std::vector<float>& xy, Color c) {
    // With no points the box stays inside out, so Shape visits no pixel and the test below never
    // runs.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]), x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]), y1 = std::max(y1, xy[i + 1]);
    }
    const size_t n = xy.size() / 2;
    Shape(x0, y0, x1, y1, c, [&xy, n](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Each edge crossed to the right of the sample flips the answer. A horizontal edge
            // fails the first condition, so the division never has yj equal to yi.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    });
}

void Canvas::BelowCurve(const std::function<float(float)>& top, Color c) {
    for (int x = 0; x < w; ++x) {
        float tops[4];
        for (int s = 0; s < 4; ++s)
            tops[s] = top(static_cast<float>(x) + (static_cast<float>(s) + 0.5f) / 4);
        for (int y = 0; y < h; ++y) {
            // Each of the four columns adds the exact part of this pixel under the curve: a top at
            // 10.25 gives pixel 10 a share of 0.75 and the pixels below it 1.
            float cov = 0;
            for (float t : tops)
                cov += std::clamp(float(y + 1) - t, 0.0f, 1.0f);
            Blend(x, y, c, cov / 4);
        }
    }
}

void Canvas::VerticalGradient(const std::vector<Color>& stops) {
    for (int y = 0; y < h; ++y) {
        const float t =
            (h > 1 ? float(y) / static_cast<float>(h - 1) : 0) * static_cast<float>(stops.size() - 1);
        // Needs at least two stops. With four, the last row has t = 3; the index is held at 2, so
        // the fraction becomes 1 and the row gets the last stop exactly.
        const size_t i = std::min(size_t(t), stops.size() - 2);
        const Color c = Mix(stops[i], stops[i + 1], t - static_cast<float>(i));
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = c;
    }
}

void Canvas::Glow(float cx, float cy, float radius, Color c) {
    const int x0 = std::max(0, int(cx - radius)), x1 = std::min(w, int(cx + radius) + 1);
    const int y0 = std::max(0, int(cy - radius)), y1 = std::min(h, int(cy + radius) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Distance from the pixel's centre as a part of the radius. The fall-off is squared,
            // so halfway out a quarter of c's alpha is left.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / radius;
            if (d < 1)
                Blend(x, y, c, (1 - d) * (1 - d));
        }
}

void Canvas::Stamp(const Canvas& src, float x, float y, float scale) {
    const int dw = int(static_cast<float>(src.Width()) * scale),
              dh = int(static_cast<float>(src.Height()) * scale);
    for (int dy = 0; dy < dh; ++dy)
        for (int dx = 0; dx < dw; ++dx) {
            // Maps the centre of the target pixel back: at scale 0.5, columns 0 and 1 read source
            // columns 1 and 3. The limit guards against rounding past the last column.
            const int sx = std::min(src.Width() - 1, int((static_cast<float>(dx) + 0.5f) / scale));
            const int sy = std::min(src.Height() - 1, int((static_cast<float>(dy) + 0.5f) / scale));
            const Color c = src.At(sx, sy);
            Blend(int(x) + dx, int(y) + dy, c, 1.0f);
        }
}

Canvas Canvas::RowsFrom(int firstRow) const {
    if (firstRow < 0 || firstRow >= h)
        return Canvas(0, 0);
    // Rows are stored from the top, so these first elements are exactly the rows to be cut off.
    // They are judged as saved bytes, so a trace of alpha that rounds to 0 does not count.
    for (size_t i = 0; i < size_t(firstRow) * w; ++i)
        if (ToByte(px[i].a) != 0)
            return Canvas(0, 0);
    Canvas rows(w, h - firstRow);
    std::copy(px.begin() + std::ptrdiff_t(firstRow) * w, px.end(), rows.px.begin());
    return rows;
}

bool Canvas::SavePng(const std::string& path) const {
    // An empty canvas, such as a refused RowsFrom returns, is reported as a failed save.
    if (w <= 0 || h <= 0)
        return false;
    std::vector<uint8_t> bytes(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const Color& c = px[i];
        const float v[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = ToByte(v[k]);
    }
    return stbi_write_png(path.c_str(), w, h, 4, bytes.data(), w * 4) != 0;
}
