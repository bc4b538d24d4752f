#include "platform/sdl/TextureCoverage.h"

#include <algorithm>

namespace {

// One row's visible columns [first, last] (first > last when none) and whether it is opaque;
// each scan stops as soon as it knows.
void ScanRow(const std::uint8_t* row, int width, int& first, int& last, bool& solid) {
    first = 0;
    while (first < width && row[first * 4 + 3] == 0)
        ++first;
    last = width - 1;
    while (last > first && row[last * 4 + 3] == 0)
        --last;
    solid = first == 0 && last == width - 1;
    for (int x = 0; x < width && solid; ++x)
        solid = row[x * 4 + 3] == 255;
}

// The runs of one band of rows [y0, y1): each column's lowest and highest alpha over the band
// and a row of margin, then over its neighbours, give what a sample there can read.
std::vector<TextureCoverage::Run> BandRuns(const std::uint8_t* rgba, int width, int height, int y0, int y1) {
    std::vector<std::uint8_t> low(static_cast<std::size_t>(width), 255),
        high(static_cast<std::size_t>(width), 0);
    for (int y = std::max(0, y0 - 1); y < std::min(height, y1 + 1); ++y) {
        const std::uint8_t* texel = rgba + static_cast<std::size_t>(y) * width * 4 + 3;
        for (int x = 0; x < width; ++x, texel += 4) {
            low[static_cast<std::size_t>(x)] = std::min(low[static_cast<std::size_t>(x)], *texel);
            high[static_cast<std::size_t>(x)] = std::max(high[static_cast<std::size_t>(x)], *texel);
        }
    }
    std::vector<TextureCoverage::Run> runs;
    for (int x = 0; x < width; ++x) {
        std::uint8_t lo = 255, hi = 0;
        for (int n = std::max(0, x - 1); n < std::min(width, x + 2); ++n) {
            lo = std::min(lo, low[static_cast<std::size_t>(n)]);
            hi = std::max(hi, high[static_cast<std::size_t>(n)]);
        }
        TextureCoverage::Cell cell = hi == 0     ? TextureCoverage::EmptyCell
                                     : lo == 255 ? TextureCoverage::OpaqueCell
                                                 : TextureCoverage::MixedCell;
        if (!runs.empty() && runs.back().cell == cell)
            runs.back().x1 = x + 1;
        else
            runs.push_back({x, x + 1, cell});
    }
    return runs;
}

bool SameRuns(const std::vector<TextureCoverage::Run>& a, const std::vector<TextureCoverage::Run>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x0 != b[i].x0 || a[i].x1 != b[i].x1 || a[i].cell != b[i].cell)
            return false;
    return true;
}

void ClassifyBands(TextureCoverage& c, const std::uint8_t* rgba, int width, int height) {
    c.textureWidth = width;
    c.textureHeight = height;
    bool useful = false;
    for (int y0 = 0; y0 < height; y0 += TextureCoverage::BandTexels) {
        int y1 = std::min(height, y0 + TextureCoverage::BandTexels);
        std::vector<TextureCoverage::Run> runs = BandRuns(rgba, width, height, y0, y1);
        useful = useful || runs.size() > 1 || runs[0].cell != TextureCoverage::MixedCell;
        if (!c.bands.empty() && SameRuns(c.bands.back().runs, runs))
            c.bands.back().y1 = y1;
        else
            c.bands.push_back({y0, y1, std::move(runs)});
    }
    if (!useful)
        c.bands.clear();
}

} // namespace

TextureCoverage TextureCoverage::Of(const std::uint8_t* rgba, int width, int height) {
    TextureCoverage c;
    if (!rgba || width <= 0 || height <= 0)
        return c;
    int minX = width, maxX = -1, minY = height, maxY = -1;
    int first = 0, last = -1, runStart = -1; // the longest run of opaque rows, and the current one
    for (int y = 0; y < height; ++y) {
        int rowFirst = 0, rowLast = 0;
        bool solid = false;
        ScanRow(rgba + static_cast<std::size_t>(y) * width * 4, width, rowFirst, rowLast, solid);
        if (rowFirst < width) {
            minX = std::min(minX, rowFirst);
            maxX = std::max(maxX, rowLast);
            minY = std::min(minY, y);
            maxY = y;
        }
        if (solid && runStart < 0)
            runStart = y;
        if (runStart >= 0 && (!solid || y == height - 1)) {
            int runEnd = solid ? y : y - 1;
            if (runEnd - runStart > last - first) {
                first = runStart;
                last = runEnd;
            }
            runStart = -1;
        }
    }
    c.opaque = first == 0 && last == height - 1;
    c.empty = maxX < 0;
    if (c.empty || c.opaque)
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
    float top = first == 0 ? 0 : static_cast<float>(first + 1);
    float bottom = last == height - 1 ? h : static_cast<float>(last);
    if (last >= first && bottom > top) {
        c.opaqueV0 = top / h;
        c.opaqueV1 = bottom / h;
    }
    ClassifyBands(c, rgba, width, height);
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
