#include "objects/Rectangle.h"

#include <gtest/gtest.h>

TEST(Rectangle, UnrotatedCornersRunCounterClockwiseFromBottomLeft) {
    Rectangle r(4, 2, 0, {10, 20});
    EXPECT_EQ(r.c0, Vec2(8, 19));
    EXPECT_EQ(r.c1, Vec2(12, 19));
    EXPECT_EQ(r.c2, Vec2(12, 21));
    EXPECT_EQ(r.c3, Vec2(8, 21));
}

TEST(Rectangle, RotatedCornersTurnAboutTheCentre) {
    Rectangle r(4, 2, 90, {10, 20});
    // Bottom-left (-2, -1) turned by 90 degrees counter-clockwise is (1, -2).
    EXPECT_NEAR(r.c0.x, 11, 1e-5f);
    EXPECT_NEAR(r.c0.y, 18, 1e-5f);
    EXPECT_NEAR(r.c2.x, 9, 1e-5f);
    EXPECT_NEAR(r.c2.y, 22, 1e-5f);
}

TEST(Rectangle, TouchingEdgesDoNotOverlap) {
    Vec2 v{123, 456};
    EXPECT_FALSE(Overlap(Rectangle(10, 10, 0, {10, 0}), Rectangle(10, 10, 0, {0, 0}), v));
    EXPECT_EQ(v, Vec2(123, 456)); // untouched
    EXPECT_TRUE(Overlap(Rectangle(10, 10, 0, {9.9f, 0}), Rectangle(10, 10, 0, {0, 0}), v));
    EXPECT_FALSE(Overlap(Rectangle(10, 10, 0, {0, -10}), Rectangle(10, 10, 0, {0, 0}), v));
}

TEST(Rectangle, RotationDoesNotEnterTheTest) {
    Vec2 v;
    EXPECT_FALSE(Overlap(Rectangle(10, 10, 45, {10, 0}), Rectangle(10, 10, 0, {0, 0}), v));
    EXPECT_TRUE(Overlap(Rectangle(10, 10, 45, {9.9f, 0}), Rectangle(10, 10, 0, {0, 0}), v));
}

TEST(Rectangle, PushPerQuadrant) {
    struct Case {
        Vec2 p;
        Vec2 push;
    };
    // P is 10 x 10 around p, Q is 10 x 10 at the origin.
    const Case cases[] = {
        {{8, 0}, {2, 0}},     // dx > 0, dy = 0: Q.c1.x - P.c0.x, y exactly 0
        {{8, 3}, {2, 7}},     // dx > 0, dy > 0: Q.c2 - P.c0
        {{8, -3}, {2, -7}},   // dx > 0, dy < 0: Q.c1 - P.c3
        {{-8, 0}, {-2, 0}},   // dx < 0, dy = 0: Q.c0.x - P.c1.x
        {{0, 0}, {-10, 0}},   // dx = 0 counts as dx <= 0
        {{-8, 3}, {-2, 7}},   // dx < 0, dy > 0: Q.c3 - P.c1
        {{-8, -3}, {-2, -7}}, // dx < 0, dy < 0: Q.c0 - P.c2
    };
    for (const Case& c : cases) {
        Vec2 v;
        ASSERT_TRUE(Overlap(Rectangle(10, 10, 0, c.p), Rectangle(10, 10, 0, {0, 0}), v));
        EXPECT_EQ(v, c.push) << c.p.x << "," << c.p.y;
    }
}
