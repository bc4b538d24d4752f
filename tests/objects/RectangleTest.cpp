/*
 * Pins the overlap test between two rectangles and the corner layout behind it. Corners run
 * counter-clockwise from the bottom left, and an angle turns them about the centre. Whether two
 * boxes overlap depends on their centres and unrotated sizes, but the push is measured between
 * corners, so rotation does change it. The table covers both answers, and the later tests compare
 * exact values.
 */
#include "objects/Rectangle.h"

#include <gtest/gtest.h>

namespace {

struct OverlapCase {
    const char* label;
    Rectangle p, q;
    bool overlaps;
    // The shift for p, pointing away from q in the unrotated cases with distinct centres.
    Vec2 push;
};

Rectangle Box(float w, float h, float x, float y, float angle = 0) {
    return Rectangle(w, h, angle, {x, y});
}

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, ResultAndPush) {
    const OverlapCase& c = GetParam();
    // The odd start value shows that push is left alone when there is no overlap: those cases
    // expect 777 back.
    Vec2 push{777, 777};
    EXPECT_EQ(Overlap(c.p, c.q, push), c.overlaps);
    EXPECT_NEAR(push.x, c.push.x, 1e-4f);
    EXPECT_NEAR(push.y, c.push.y, 1e-4f);
}

// Touching does not count: half-widths 5 + 5 at distance 10 give false, at 9.9 a push of 0.1. For
// the same centre the push is Q's left edge minus P's right edge, -2 - 5 = -7. In the rotated case
// P's c0 lands on x 9.9, hence 5 - 9.9 = -4.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    testing::Values(
        OverlapCase{"touching on x", Box(10, 10, 10, 0), Box(10, 10, 0, 0), false, {777, 777}},
        OverlapCase{"touching on y", Box(10, 10, 0, 10), Box(10, 10, 0, 0), false, {777, 777}},
        OverlapCase{"touching below", Box(10, 10, 0, -10), Box(10, 10, 0, 0), false, {777, 777}},
        OverlapCase{"apart", Box(10, 10, 30, 30), Box(10, 10, 0, 0), false, {777, 777}},
        OverlapCase{"right, level", Box(10, 10, 9.9f, 0), Box(10, 10, 0, 0), true, {0.1f, 0}},
        OverlapCase{"left, level", Box(10, 10, -9.9f, 0), Box(10, 10, 0, 0), true, {-0.1f, 0}},
        OverlapCase{"right, above", Box(10, 10, 8, 6), Box(10, 10, 0, 0), true, {2, 4}},
        OverlapCase{"right, below", Box(10, 10, 8, -6), Box(10, 10, 0, 0), true, {2, -4}},
        OverlapCase{"left, above", Box(10, 10, -8, 6), Box(10, 10, 0, 0), true, {-2, 4}},
        OverlapCase{"left, below", Box(10, 10, -8, -6), Box(10, 10, 0, 0), true, {-2, -4}},
        OverlapCase{"same centre", Box(10, 10, 0, 0), Box(4, 4, 0, 0), true, {-7, 0}},
        OverlapCase{"rotated boxes use centres and sizes",
                    Box(10, 10, 9.9f, 0, 45),
                    Box(10, 10, 0, 0),
                    true,
                    {-4.9f, 0}},
        OverlapCase{
            "rotated boxes touching", Box(10, 10, 10, 0, 45), Box(10, 10, 0, 0, 30), false, {777, 777}},
        OverlapCase{"rotation does not enter the test",
                    Box(10, 10, 10, 0, 45),
                    Box(10, 10, 0, 0),
                    false,
                    {777, 777}}));

// Exact pushes, one per side and quadrant: P is 10 x 10 around p, Q is 10 x 10 at the origin.
TEST(Rectangle, PushPerQuadrantIsExact) {
    struct Case {
        Vec2 p;
        Vec2 push;
    };
    const Case cases[] = {
        {{8, 0}, {2, 0}},     // dx > 0, dy = 0: Q.c1.x - P.c0.x, y exactly 0
        {{8, 3}, {2, 7}},     // dx > 0, dy > 0: Q.c2 - P.c0
        {{8, -3}, {2, -7}},   // dx > 0, dy < 0: Q.c1 - P.c3
        {{-8, 0}, {-2, 0}},   // dx < 0, dy = 0: Q.c0.x - P.c1.x
        {{0, 0}, {-10, 0}},   // dx = 0 counts as dx <= 0
        {{-8, 3}, {-2, 7}},   // dx < 0, dy > 0: Q.c3 - P.c1
        {{-8, -3}, {-2, -7}}, // dx < 0, dy < 0: Q.c0 - P.c2
    };
    // For p = (8, 3), Q.c2 is (5, 5) and P.c0 is (3, -2), which gives (2, 7). Whole numbers this
    // small are exact in float, so the vectors can be compared with ==.
    for (const Case& c : cases) {
        Vec2 v;
        ASSERT_TRUE(Overlap(Box(10, 10, c.p.x, c.p.y), Box(10, 10, 0, 0), v));
        EXPECT_EQ(v, c.push) << c.p.x << "," << c.p.y;
    }
}

TEST(Rectangle, CornersUnrotatedBottomLeftFirst) {
    Rectangle r = Box(4, 2, 10, 20);
    EXPECT_EQ(r.c0, Vec2(8, 19));
    EXPECT_EQ(r.c1, Vec2(12, 19));
    EXPECT_EQ(r.c2, Vec2(12, 21));
    EXPECT_EQ(r.c3, Vec2(8, 21));
}

TEST(Rectangle, CornersRotatedAboutTheCentre) {
    Rectangle r = Box(4, 2, 10, 20, 90);
    // Bottom-left (-2, -1) turned by 90 degrees counter-clockwise is (1, -2).
    EXPECT_NEAR(r.c0.x, 11, 1e-5f);
    EXPECT_NEAR(r.c0.y, 18, 1e-5f);
    // The top-right corner (2, 1) turns into (-1, 2) and so lands on (9, 22).
    EXPECT_NEAR(r.c2.x, 9, 1e-5f);
    EXPECT_NEAR(r.c2.y, 22, 1e-5f);
}

TEST(Rectangle, LevelPushHasExactlyZeroY) {
    Vec2 push;
    // P is turned by 20 degrees, so its corners are not level with Q's. The y push must still be a
    // plain zero and not a difference of corners.
    ASSERT_TRUE(Overlap(Box(3, 7, 1.3f, 2.7f, 20), Box(5, 5, 0.1f, 2.7f), push));
    EXPECT_EQ(push.y, 0.0f);
}

} // namespace
