#include "platform/sdl/TextureCoverage.h"

#include <algorithm>

namespace {

std::uint8_t Alpha(const std::uint8_t* rgba, int width, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
}

// The longest run of rows whose every texel is opaque, as [first, last]; last < first for none.
void OpaqueRows(const std::uint8_t* rgba, int width, int height, int& first, int& last) {
    first = 0;
    last = -1;
    int runStart = -1;
    for (int y = 0; y <= height; ++y) {
        bool solid = y < height;
        for (int x = 0; x < width && solid; ++x)
            solid = Alpha(rgba, width, x, y) == 255;
        if (solid && runStart < 0)
            runStart = y;
        if (!solid && runStart >= 0) {
            if (y - 1 - runStart > last - first) {
                first = runStart;
                last = y - 1;
            }
            runStart = -1;
        }
    }
}

} // namespace

TextureCoverage TextureCoverage::Of(const std::uint8_t* rgba, int width, int height) {
    TextureCoverage c;
    if (!rgba || width <= 0 || height <= 0)
        return c;
    int minX = width, maxX = -1, minY = height, maxY = -1;
    bool opaque = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t a = Alpha(rgba, width, x, y);
            opaque = opaque && a == 255;
            if (a != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    c.opaque = opaque;
    c.empty = maxX < 0;
    if (c.empty || opaque)
        return c;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A sample reaches a visible texel only inside [first - 0.5, last + 1.5] (texel units); one
    // more texel is kept on each side so that rounding never cuts a sample that matters.
    c.u0 = static_cast<float>(std::max(0, minX - 1)) / w;
    c.u1 = static_cast<float>(std::min(width, maxX + 2)) / w;
    c.v0 = static_cast<float>(std::max(0, minY - 1)) / h;
    c.v1 = static_cast<float>(std::min(height, maxY + 2)) / h;
    // A sample reads opaque rows only inside [first + 0.5, last + 0.5], or up to the edge where the
    // run reaches it (clamping repeats the edge row); again one texel is given up on each side.
    int first = 0, last = -1;
    OpaqueRows(rgba, width, height, first, last);
    float top = first == 0 ? 0 : static_cast<float>(first + 1);
    float bottom = last == height - 1 ? h : static_cast<float>(last);
    if (last >= first && bottom > top) {
        c.opaqueV0 = top / h;
        c.opaqueV1 = bottom / h;
    }
    return c;
}

namespace {

bool Same(const QuadVertex& a, const QuadVertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.diffuse == b.diffuse && a.u == b.u && a.v == b.v;
}

bool At(const QuadVertex& v, float u, float t) {
    return v.u == u && v.v == t;
}

} // namespace

bool TextureCoverage::IsQuad(const QuadVertex* in, int count) {
    if (count != 6 || !Same(in[3], in[0]) || !Same(in[4], in[2]))
        return false;
    return At(in[0], 0, 0) && At(in[1], 0, 1) && At(in[2], 1, 1) && At(in[5], 1, 0) &&
           in[1].diffuse == in[0].diffuse && in[2].diffuse == in[0].diffuse && in[5].diffuse == in[0].diffuse;
}
