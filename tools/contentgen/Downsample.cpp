/*
 * Shrinks a canvas by mapping each output pixel to a block of whole source pixels, without
 * fractional coverage at block edges.
 */
#include "Downsample.h"

#include <algorithm>

Canvas Downsample(const Canvas& src, int width, int height) {
    Canvas out(width, height);
    const float sx = float(src.Width()) / static_cast<float>(width),
                sy = float(src.Height()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Truncation makes blocks uneven: 256 to 160 scales by 1.6, so columns 0, 1, 2 take
            // source columns 0, 1-2, 3. The max keeps a block from being empty when enlarging.
            const int x0 = int(static_cast<float>(x) * sx),
                      x1 = std::max(x0 + 1, int(static_cast<float>(x + 1) * sx));
            const int y0 = int(static_cast<float>(y) * sy),
                      y1 = std::max(y0 + 1, int(static_cast<float>(y + 1) * sy));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int v = y0; v < y1 && v < src.Height(); ++v)
                for (int u = x0; u < x1 && u < src.Width(); ++u) {
                    const Color c = src.At(u, v);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    ++n;
                }
            // One opaque pixel among four keeps its full colour at alpha 0.25; a wholly
            // transparent block would divide by zero, so it is skipped.
            if (a > 0 && n > 0)
                out.Blend(x, y, Color{r / a, g / a, b / a, 1}, a / static_cast<float>(n));
        }
    return out;
}
