#include "platform/sdl/TextureCoverage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A texture `rows` high and 4 wide, each row one alpha (columns listed apart where given).
std::vector<std::uint8_t> Rows(const std::vector<int>& alphas) {
    std::vector<std::uint8_t> rgba;
    for (int a : alphas)
        for (int x = 0; x < 4; ++x)
            rgba.insert(rgba.end(), {10, 20, 30, static_cast<std::uint8_t>(a)});
    return rgba;
}

TEST(TextureCoverage, FindsTheVisibleBoxAndTheOpaqueBandWithASafeMargin) {
    struct Case {
        const char* what;
        std::vector<int> alphas; // one per row, 8 rows
        float v0, v1, opaqueV0, opaqueV1;
    };
    const Case cases[] = {
        // Visible from row 3: kept from row 2; opaque rows 4..7 reach the edge: from row 5 to the end.
        {"transparent top", {0, 0, 0, 128, 255, 255, 255, 255}, 2 / 8.f, 1, 5 / 8.f, 1},
        // Opaque rows 0..3 from the top edge: to row 3, one texel given up below.
        {"opaque top", {255, 255, 255, 255, 40, 0, 0, 0}, 0, 6 / 8.f, 0, 3 / 8.f},
        // The longer of two opaque runs (rows 2..6), a texel given up on both sides: 3 to 6.
        {"longest run", {255, 100, 255, 255, 255, 255, 255, 9}, 0, 1, 3 / 8.f, 6 / 8.f},
        {"no opaque row", {0, 10, 20, 30, 40, 50, 60, 0}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> rgba = Rows(c.alphas);
        TextureCoverage cover = TextureCoverage::Of(rgba.data(), 4, 8);
        EXPECT_FALSE(cover.opaque);
        EXPECT_FALSE(cover.empty);
        EXPECT_FLOAT_EQ(cover.u0, 0);
        EXPECT_FLOAT_EQ(cover.u1, 1);
        EXPECT_FLOAT_EQ(cover.v0, c.v0);
        EXPECT_FLOAT_EQ(cover.v1, c.v1);
        EXPECT_FLOAT_EQ(cover.opaqueV0, c.opaqueV0);
        EXPECT_FLOAT_EQ(cover.opaqueV1, c.opaqueV1);
    }
}

TEST(TextureCoverage, OpaqueEmptyAndNarrowTextures) {
    std::vector<std::uint8_t> solid = Rows({255, 255});
    TextureCoverage a = TextureCoverage::Of(solid.data(), 4, 2);
    EXPECT_TRUE(a.opaque);
    EXPECT_FALSE(a.Trims());
    std::vector<std::uint8_t> clear = Rows({0, 0});
    EXPECT_TRUE(TextureCoverage::Of(clear.data(), 4, 2).empty);
    // One visible texel in column 1 of 8, row 2 of 4: columns 0..2, rows 1..3 kept; a row with
    // transparent texels is never opaque.
    std::vector<std::uint8_t> dot(8 * 4 * 4, 0);
    dot[(2 * 8 + 1) * 4 + 3] = 255;
    TextureCoverage d = TextureCoverage::Of(dot.data(), 8, 4);
    EXPECT_FLOAT_EQ(d.u0, 0);
    EXPECT_FLOAT_EQ(d.u1, 3 / 8.f);
    EXPECT_FLOAT_EQ(d.v0, 1 / 4.f);
    EXPECT_FLOAT_EQ(d.v1, 4 / 4.f);
    EXPECT_FALSE(d.HasOpaqueBand());
}

TEST(TextureCoverage, RecognisesOnlyTheSharedQuad) {
    const QuadVertex quad[6] = {{-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0}, {-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 1},
                                {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}, {-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0},
                                {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}, {0.5f, 0.5f, 0, 0xFFFFFFFF, 1, 0}};
    EXPECT_TRUE(TextureCoverage::IsQuad(quad, 6));
    EXPECT_FALSE(TextureCoverage::IsQuad(quad, 3));
    QuadVertex wave[6];
    std::copy(quad, quad + 6, wave);
    wave[5].u = 2; // repeated texture coordinates
    EXPECT_FALSE(TextureCoverage::IsQuad(wave, 6));
    std::copy(quad, quad + 6, wave);
    wave[1].diffuse = 0x80FFFFFF; // colours that vary over the quad
    EXPECT_FALSE(TextureCoverage::IsQuad(wave, 6));
    std::copy(quad, quad + 6, wave);
    wave[3].x = 0.25f; // two triangles that are not one quad
    EXPECT_FALSE(TextureCoverage::IsQuad(wave, 6));
}

} // namespace

namespace {

// A texture 12 wide and 32 high: half-transparent rows 0-7, then transparent but for opaque
// columns 4-7.
std::vector<std::uint8_t> Bars() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint8_t a = y < 8 ? 100 : (x >= 4 && x < 8 ? 255 : 0);
            rgba.insert(rgba.end(), {1, 2, 3, a});
        }
    return rgba;
}

TEST(TextureCoverage, BandsAndRunsHoldAMarginOfATexelOnEachSide) {
    std::vector<std::uint8_t> rgba = Bars();
    TextureCoverage c = TextureCoverage::Of(rgba.data(), 12, 32);
    ASSERT_TRUE(c.HasBands());
    ASSERT_EQ(c.bands.size(), 2u);
    // The top band reads the half-transparent rows: one mixed run. The band below reads rows
    // 15-31 (a row of margin above it), where only the bars are visible.
    EXPECT_EQ(c.bands[0].y0, 0);
    EXPECT_EQ(c.bands[0].y1, 16);
    ASSERT_EQ(c.bands[0].runs.size(), 1u);
    EXPECT_EQ(c.bands[0].runs[0].cell, TextureCoverage::MixedCell);
    // Below: clear 0-2, mixed at 3 (it reaches column 4), opaque 4-7 less a texel each side,
    // mixed at 8, clear 9-11.
    const TextureCoverage::Band& bars = c.bands[1];
    EXPECT_EQ(bars.y0, 16);
    EXPECT_EQ(bars.y1, 32);
    ASSERT_EQ(bars.runs.size(), 5u);
    const int edges[6] = {0, 3, 5, 7, 9, 12};
    const TextureCoverage::Cell cells[5] = {TextureCoverage::EmptyCell, TextureCoverage::MixedCell,
                                            TextureCoverage::OpaqueCell, TextureCoverage::MixedCell,
                                            TextureCoverage::EmptyCell};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bars.runs[i].x0, edges[i]) << "run " << i;
        EXPECT_EQ(bars.runs[i].x1, edges[i + 1]) << "run " << i;
        EXPECT_EQ(bars.runs[i].cell, cells[i]) << "run " << i;
    }
}

TEST(TextureCoverage, NoBandsWhereNoRunHelps) {
    std::vector<std::uint8_t> half(8 * 8 * 4, 128);
    EXPECT_FALSE(TextureCoverage::Of(half.data(), 8, 8).HasBands());
    std::vector<std::uint8_t> solid(8 * 8 * 4, 255);
    EXPECT_FALSE(TextureCoverage::Of(solid.data(), 8, 8).HasBands())
        << "opaque textures are drawn unblended whole";
}

} // namespace
