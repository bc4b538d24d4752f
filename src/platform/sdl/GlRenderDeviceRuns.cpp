// The render device's large layers, drawn through their texture's runs of texels.
#include "platform/sdl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>

// A large blended quad whose picture lies level on the screen is drawn through the texture's
// bands and runs: transparent runs are left out, opaque ones drawn without blending, the rest
// blended, each held to its pixels by the scissor. Every pixel belongs to exactly one run, by
// where its centre samples the texture, and is drawn from the same vertices as the whole quad,
// so it gets the same value. False for other geometry.
bool GlRenderDevice::SubmitRuns(BatchState state, const TextureCoverage& c, const QuadVertex* vertices,
                                int count) {
    if (!TextureCoverage::IsQuad(vertices, count))
        return false;
    PixelPoint p00 = ToPixels(vertices[0]), p01 = ToPixels(vertices[1]), p10 = ToPixels(vertices[5]);
    constexpr float Level = 1e-3f, LargeArea = 256 * 256;
    if (!p00.valid || !p01.valid || !p10.valid || std::fabs(p01.x - p00.x) > Level ||
        std::fabs(p10.y - p00.y) > Level)
        return false;
    float spanX = p10.x - p00.x, spanY = p01.y - p00.y;
    if (std::fabs(spanX * spanY) < LargeArea)
        return false; // small quads are not worth draws of their own
    auto column = [&](int texel) {
        return p00.x + static_cast<float>(texel) / static_cast<float>(c.textureWidth) * spanX;
    };
    auto row = [&](int texel) {
        return p00.y + static_cast<float>(texel) / static_cast<float>(c.textureHeight) * spanY;
    };
    bool opaqueAllowed = FullAlpha(vertices, count);
    PixelRect inner = InnerRect(vertices, count);
    for (const ScreenRun& run : ScreenRuns(c, column, row, opaqueAllowed)) {
        if (run.cell == TextureCoverage::EmptyCell)
            continue;
        BatchState s = state;
        s.blending = run.cell == TextureCoverage::MixedCell;
        s.scissor = {run.area.x0, run.area.y0, run.area.x1 - run.area.x0, run.area.y1 - run.area.y0};
        UseState(s);
        Append(vertices, count);
        if (!s.blending)
            NoteHidden(run.area.Intersect(inner));
    }
    return true;
}

// The first pixel whose centre lies past a boundary at `edge`; the quad's own edges are pushed a
// pixel outward, so that every pixel it covers falls in some run. Held to [0, limit].
int GlRenderDevice::PixelEdge(float edge, bool outer, bool low, int limit) {
    int at = Ceil(edge - 0.5f);
    if (outer)
        at += low ? -1 : 1;
    return std::clamp(at, 0, limit);
}

// The texture's runs on the screen. Neighbouring bands that read alike there are joined, and
// transparent or opaque runs too narrow to be worth a draw of their own are blended with the
// rest, more of them while the runs are many.
std::vector<GlRenderDevice::ScreenRun> GlRenderDevice::ScreenRuns(const TextureCoverage& c,
                                                                  const std::function<float(int)>& column,
                                                                  const std::function<float(int)>& row,
                                                                  bool opaqueAllowed) {
    constexpr std::size_t MostRuns = 32;
    std::vector<ScreenRun> runs;
    for (int narrowest = 16; narrowest <= 4096; narrowest *= 2) {
        runs = ScreenRuns(c, column, row, opaqueAllowed, narrowest);
        if (runs.size() <= MostRuns)
            break;
    }
    return runs;
}

std::vector<GlRenderDevice::ScreenRun> GlRenderDevice::ScreenRuns(const TextureCoverage& c,
                                                                  const std::function<float(int)>& column,
                                                                  const std::function<float(int)>& row,
                                                                  bool opaqueAllowed, int narrowest) {
    bool risingX = column(c.textureWidth) >= column(0), risingY = row(c.textureHeight) >= row(0);
    auto span = [](int a, int b) { return std::pair<int, int>(std::min(a, b), std::max(a, b)); };
    std::vector<ScreenRun> runs, line, previous;
    for (const TextureCoverage::Band& band : c.bands) {
        auto [y0, y1] = span(PixelEdge(row(band.y0), band.y0 == 0, risingY, height),
                             PixelEdge(row(band.y1), band.y1 == c.textureHeight, !risingY, height));
        if (y1 <= y0)
            continue;
        line.clear();
        for (const TextureCoverage::Run& r : band.runs) {
            auto [x0, x1] = span(PixelEdge(column(r.x0), r.x0 == 0, risingX, width),
                                 PixelEdge(column(r.x1), r.x1 == c.textureWidth, !risingX, width));
            if (x1 <= x0)
                continue;
            TextureCoverage::Cell cell = r.cell;
            if (cell == TextureCoverage::OpaqueCell && !opaqueAllowed)
                cell = TextureCoverage::MixedCell;
            JoinRun(line, {cell, {x0, y0, x1, y1}});
        }
        if (!risingX)
            std::reverse(line.begin(), line.end());
        BlendNarrowRuns(line, narrowest);
        if (SameColumns(line, previous)) {
            for (std::size_t k = 0; k < line.size(); ++k) {
                ScreenRun& run = runs[runs.size() - line.size() + k];
                run.area = run.area.Union(line[k].area);
            }
        } else {
            runs.insert(runs.end(), line.begin(), line.end());
        }
        previous = line;
    }
    return runs;
}

void GlRenderDevice::JoinRun(std::vector<ScreenRun>& row, const ScreenRun& next) {
    if (!row.empty() && row.back().cell == next.cell) {
        row.back().area = row.back().area.Union(next.area);
        return;
    }
    row.push_back(next);
}

void GlRenderDevice::BlendNarrowRuns(std::vector<ScreenRun>& row, int narrowest) {
    std::vector<ScreenRun> joined;
    for (ScreenRun run : row) {
        if (run.cell != TextureCoverage::MixedCell && run.area.x1 - run.area.x0 < narrowest)
            run.cell = TextureCoverage::MixedCell;
        JoinRun(joined, run);
    }
    row.swap(joined);
}

bool GlRenderDevice::SameColumns(const std::vector<ScreenRun>& a, const std::vector<ScreenRun>& b) {
    if (a.size() != b.size() || a.empty())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].cell != b[k].cell || a[k].area.x0 != b[k].area.x0 || a[k].area.x1 != b[k].area.x1)
            return false;
    return true;
}
