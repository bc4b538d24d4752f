#pragma once
#include "platform/IRenderDevice.h"
#include <cstdint>
#include <vector>

// What a texture's alpha channel lets the device leave out when it blends: every sample outside
// the visible box reads only fully transparent texels (it leaves the framebuffer as it was), and
// every sample inside the opaque band reads only opaque ones (blending it just writes it).
// Boxes are in texture coordinates and hold bilinear sampling: a sample at texel coordinate t
// reads the texels floor(t - 0.5) and the one after.
struct TextureCoverage {
    bool opaque = false;                  // every texel has alpha 255
    bool empty = false;                   // every texel has alpha 0
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // the visible box
    float opaqueV0 = 0, opaqueV1 = 0;     // rows of the full width that are opaque; empty when equal

    // The texture cut into bands of rows, each cut into runs of columns that read alike: every
    // sample taken inside a run reads only transparent texels, only opaque ones, or neither (a
    // texel of margin held on each side, as above). Bands and runs are in texels; neighbouring
    // bands that read alike are joined.
    enum Cell : std::uint8_t { EmptyCell, OpaqueCell, MixedCell };
    struct Run {
        int x0, x1;
        Cell cell;
    };
    struct Band {
        int y0, y1;
        std::vector<Run> runs; // from column 0 to the width
    };
    static constexpr int BandTexels = 16;
    int textureWidth = 0, textureHeight = 0;
    std::vector<Band> bands; // none for opaque or empty textures, or where no run helps

    static TextureCoverage Of(const std::uint8_t* rgba, int width, int height);
    bool HasBands() const { return !bands.empty(); }
    bool Trims() const { return u0 > 0 || v0 > 0 || u1 < 1 || v1 < 1; }
    bool HasOpaqueBand() const { return opaqueV1 > opaqueV0; }

    // The shared quad: two triangles v0 v1 v2, v0 v2 v3 over texture coordinates (0, 0) (0, 1)
    // (1, 1) (1, 0), in one colour.
    static bool IsQuad(const QuadVertex* vertices, int count);
};
