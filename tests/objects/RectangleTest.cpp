#include "objects/Rectangle.h"

#include <gtest/gtest.h>

namespace {

struct OverlapCase {
    const char* label;
    Rectangle p, q;
    bool overlaps;
    Vec2 push;
};

Rectangle Box(float w, float h, float x, float y, float angle = 0) {
    return Rectangle(w, h, angle, {x, y});
}

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, ResultAndPush) {
    const OverlapCase& c = GetParam();
    Vec2 push{777, 777};
    EXPECT_EQ(Overlap(c.p, c.q, push), c.overlaps);
    EXPECT_NEAR(push.x, c.push.x, 1e-4f);
    EXPECT_NEAR(push.y, c.push.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    testing::Values(
        OverlapCase{"touching on x", Box(10, 10, 10, 0), Box(10, 10, 0, 0), false, {777, 777}},
        OverlapCase{"touching on y", Box(10, 10, 0, 10), Box(10, 10, 0, 0), false, {777, 777}},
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
            "rotated boxes touching", Box(10, 10, 10, 0, 45), Box(10, 10, 0, 0, 30), false, {777, 777}}));

TEST(Rectangle, CornersUnrotatedBottomLeftFirst) {
    Rectangle r = Box(4, 2, 10, 20);
    EXPECT_EQ(r.c0, Vec2(8, 19));
    EXPECT_EQ(r.c1, Vec2(12, 19));
    EXPECT_EQ(r.c2, Vec2(12, 21));
    EXPECT_EQ(r.c3, Vec2(8, 21));
}

TEST(Rectangle, CornersRotatedAboutTheCentre) {
    Rectangle r = Box(4, 2, 10, 20, 90);
    EXPECT_NEAR(r.c0.x, 11, 1e-5f);
    EXPECT_NEAR(r.c0.y, 18, 1e-5f);
    EXPECT_NEAR(r.c2.x, 9, 1e-5f);
    EXPECT_NEAR(r.c2.y, 22, 1e-5f);
}

TEST(Rectangle, LevelPushHasExactlyZeroY) {
    Vec2 push;
    ASSERT_TRUE(Overlap(Box(3, 7, 1.3f, 2.7f, 20), Box(5, 5, 0.1f, 2.7f), push));
    EXPECT_EQ(push.y, 0.0f);
}

} // namespace
