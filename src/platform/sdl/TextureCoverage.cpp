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

// What the texels of [x0, x1) x [y0, y1) hold: all transparent, all opaque, or both or between.
TextureCoverage::Cell Classify(const std::uint8_t* rgba, int width, int x0, int y0, int x1, int y1) {
    bool anyVisible = false, anyClear = false;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* texel = rgba + (static_cast<std::size_t>(y) * width + x0) * 4 + 3;
        for (int x = x0; x < x1; ++x, texel += 4) {
            anyVisible = anyVisible || *texel != 0;
            anyClear = anyClear || *texel != 255;
            if (anyVisible && anyClear)
                return TextureCoverage::MixedCell;
        }
    }
    return anyVisible ? TextureCoverage::OpaqueCell : TextureCoverage::EmptyCell;
}

void ClassifyCells(TextureCoverage& c, const std::uint8_t* rgba, int width, int height) {
    c.textureWidth = width;
    c.textureHeight = height;
    c.cellsX = std::min(512, (width + TextureCoverage::CellTexels - 1) / TextureCoverage::CellTexels);
    c.cellsY = std::min(128, (height + TextureCoverage::CellTexels - 1) / TextureCoverage::CellTexels);
    c.cells.resize(static_cast<std::size_t>(c.cellsX) * c.cellsY);
    bool useful = false;
    for (int j = 0; j < c.cellsY; ++j) {
        int y0 = std::max(0, j * height / c.cellsY - 1),
            y1 = std::min(height, (j + 1) * height / c.cellsY + 1);
        for (int i = 0; i < c.cellsX; ++i) {
            int x0 = std::max(0, i * width / c.cellsX - 1),
                x1 = std::min(width, (i + 1) * width / c.cellsX + 1);
            TextureCoverage::Cell cell = Classify(rgba, width, x0, y0, x1, y1);
            c.cells[static_cast<std::size_t>(j) * c.cellsX + i] = cell;
            useful = useful || cell != TextureCoverage::MixedCell;
        }
    }
    if (!useful)
        c.cells.clear();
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
    ClassifyCells(c, rgba, width, height);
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
