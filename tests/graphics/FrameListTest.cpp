/*
 * Checks how a recorded frame becomes rectangles to draw, and how covered pixels are counted.
 * Frame() records commands with a reach and a hidden rectangle, Visible() turns them into pieces,
 * and Area() adds the pieces up by command index, so the expectations are plain pixel counts.
 * Rectangle subtraction and clipped triangle area are then tested on their own.
 */
#include "platform/sdl/FrameList.h"
#include "platform/sdl/FragmentCounter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Piece = FrameList::Piece;

// Commands of one vertex run each, in order; hides where given.
FrameList Frame(const std::vector<std::pair<PixelRect, PixelRect>>& reachAndHides) {
    FrameList list;
    for (const auto& [reach, hides] : reachAndHides) {
        FrameList::Command& c = list.Open(0, 0, reach);
        c.count = 6;
        FrameList::AddHide(c, hides);
    }
    return list;
}

// A command without pieces gives 0, which is how a fully hidden draw shows up. Overlapping pieces
// would be counted twice, so the sum is a pixel count only while the pieces of one command are
// disjoint.
long long Area(const std::vector<Piece>& pieces, int command) {
    long long area = 0;
    for (const Piece& p : pieces)
        if (p.command == command)
            area += p.area.Area();
    return area;
}

TEST(FrameList, LaterOpaqueDrawsCutEarlierOnesAndNothingElseDoes) {
    const PixelRect screen{0, 0, 1280, 720}, ground{0, 0, 1280, 300}, none{};
    struct Case {
        const char* what;
        std::vector<std::pair<PixelRect, PixelRect>> frame;
        std::vector<long long> drawn; // pixels drawn of each command
    };
    // In the first case the ground takes 300 rows, leaving the sky 720 - 300 = 420. In the last, a
    // 20 x 20 hide cuts nothing: the sky keeps all its pixels and the two draws overlap by 400.
    const Case cases[] = {
        {"a later ground cuts the sky above it",
         {{screen, none}, {ground, ground}},
         {1280 * 420, 1280 * 300}},
        {"an earlier ground is not cut by what comes after",
         {{ground, ground}, {screen, none}},
         {1280 * 300, 1280 * 720}},
        {"a later blended draw hides nothing", {{screen, none}, {ground, none}}, {1280 * 720, 1280 * 300}},
        {"a draw hidden whole is left out",
         {{{100, 100, 200, 200}, none}, {ground, ground}},
         {0, 1280 * 300}},
        {"a wall in the middle leaves the sky around it",
         {{screen, none}, {{500, 0, 700, 720}, {500, 0, 700, 720}}},
         {1280 * 720 - 200 * 720, 200 * 720}},
        {"hides smaller than a tile are not worth a cut",
         {{screen, none}, {{10, 10, 30, 30}, {10, 10, 30, 30}}},
         {1280 * 720, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Piece> pieces = Frame(c.frame).Visible();
        for (std::size_t i = 0; i < c.drawn.size(); ++i)
            EXPECT_EQ(Area(pieces, static_cast<int>(i)), c.drawn[i]) << "command " << i;
        // A command may be split into several pieces, so neighbours may share an index, but it
        // must not go down: later draws have to land on top of earlier ones.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_LE(pieces[i - 1].command, pieces[i].command) << "pieces keep the draw order";
    }
}

TEST(FrameList, PiecesOfACommandNeverOverlapAndWholeKeepsEverything) {
    const PixelRect screen{0, 0, 1280, 720};
    // The first wall overlaps the ground in rows 100 to 199, so it takes only 500 further rows
    // from the sky: 921600 - 256000 - 100000 - 64000 = 501600 pixels.
    FrameList list = Frame({{screen, {}},
                            {{0, 0, 1280, 200}, {0, 0, 1280, 200}},
                            {{300, 100, 500, 700}, {300, 100, 500, 700}},
                            {{900, 400, 1100, 720}, {900, 400, 1100, 720}}});
    std::vector<Piece> pieces = list.Visible();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (pieces[i].command == pieces[j].command) {
                EXPECT_TRUE(pieces[i].area.Intersect(pieces[j].area).Empty());
            }
        }
    }
    // What the sky keeps: the screen less the ground, the two walls above it.
    EXPECT_EQ(Area(pieces, 0), 1280LL * 720 - 1280 * 200 - 200 * 500 - 200 * 320);
    std::vector<Piece> whole = list.Visible(true);
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[0].area, screen);
}

TEST(PixelRect, MinusLeavesWhatIsOutsideTheCut) {
    // A hole in the middle leaves four pieces around it, so out needs four slots; Minus returns
    // how many it filled.
    PixelRect r{0, 0, 100, 100}, out[4];
    EXPECT_EQ(r.Minus({200, 200, 300, 300}, out), 1);
    EXPECT_EQ(out[0], r);
    EXPECT_EQ(r.Minus({-10, -10, 110, 110}, out), 0);
    int n = r.Minus({40, 40, 60, 60}, out);
    long long left = 0;
    for (int i = 0; i < n; ++i)
        left += out[i].Area();
    EXPECT_EQ(n, 4);
    EXPECT_EQ(left, 100 * 100 - 20 * 20);
}

TEST(FragmentCounter, TrianglesCountTheirAreaInsideTheirRectangle) {
    using P = FragmentCounter::Point;
    const PixelRect screen{0, 0, 100, 100};
    struct Case {
        const char* what;
        P a, b, c;
        PixelRect clip;
        double area;
    };
    // The cut-off corner is the part beyond y = 60, a triangle with legs of 40, so 5000 - 800 =
    // 4200 remains. With the 50 x 50 scissor the long side just touches (50, 50), so the whole
    // square counts.
    const Case cases[] = {
        {"inside", {10, 10}, {30, 10}, {10, 30}, screen, 200},
        {"outside", {200, 200}, {300, 200}, {200, 300}, screen, 0},
        {"half a square over the whole screen", {-100, -100}, {300, -100}, {-100, 300}, screen, 10000},
        {"cut by a scissor", {0, 0}, {100, 0}, {0, 100}, {0, 0, 50, 50}, 2500},
        {"a corner cut off", {0, 0}, {100, 0}, {0, 100}, {0, 0, 100, 60}, 5000 - 40 * 40 / 2.0},
        {"degenerate", {10, 10}, {20, 20}, {30, 30}, screen, 0},
        {"empty scissor", {10, 10}, {30, 10}, {10, 30}, {5, 5, 5, 50}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(FragmentCounter::ClippedArea(c.a, c.b, c.c, c.clip), c.area, 1e-3);
        // Swapping the first and last corners reverses the winding; the area must still come out
        // positive.
        EXPECT_NEAR(FragmentCounter::ClippedArea(c.c, c.b, c.a, c.clip), c.area, 1e-3) << "either winding";
    }
}

} // namespace
