/*
 * Compares the matrix functions with values worked out by hand. The expectations fix the
 * convention the rest relies on: points are row vectors multiplied from the left, so translation
 * sits in row 3 and the left factor of a product acts first. Swapping to column vectors would
 * break nearly every expected table here.
 */
#include "graphics/MatrixMath.h"
#include "objects/Angle.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

void ExpectMatrix(const Matrix4& m, const float (&expected)[4][4], float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], tolerance) << "at " << r << "," << c;
}

Matrix4 From(const float (&values)[4][4]) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = values[r][c];
    return m;
}

TEST(MatrixMath, LookAtRightHandedMovesEyeToOrigin) {
    // Eye (100, 50, 60) looking down -z with y up: a pure translation by -eye.
    Matrix4 m = MatrixMath::LookAtRH({100, 50, 60}, {100, 50, 0}, {0, 1, 0});
    // Check by multiplying the eye as a row: (100, 50, 60, 1) gives 100 - 100, 50 - 50 and 60 -
    // 60, the origin.
    ExpectMatrix(m, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-100, -50, -60, 1}});
    // Looking down -x from (5, 0, 0): the view x axis is world -z, its z axis world +x.
    Matrix4 side = MatrixMath::LookAtRH({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
    // The eye (5, 0, 0) gets z = 5 - 5 = 0, and the target at the world origin gets z = -5, which
    // is in front because the view looks down -z.
    ExpectMatrix(side, {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, -5, 1}});
}

TEST(MatrixMath, OrthographicRightHanded) {
    Matrix4 m = MatrixMath::OrthoRH(1280, 720, 1, 1000);
    // Depth runs from 0 to 1: z = -1 gives 1/999 - 1/999 = 0 and z = -1000 gives 1000/999 - 1/999
    // = 1. The entries are so small that the default tolerance would let an error of about one
    // percent pass.
    ExpectMatrix(
        m, {{2.0f / 1280, 0, 0, 0}, {0, 2.0f / 720, 0, 0}, {0, 0, -1.0f / 999, 0}, {0, 0, -1.0f / 999, 1}},
        1e-8f);
}

TEST(MatrixMath, ProductAppliesLeftFirst) {
    Matrix4 s = MatrixMath::Scaling(2, 3, 1);
    Matrix4 t = MatrixMath::Translation(10, 20, 0);
    // Scale then translate: (1, 1) -> (2, 3) -> (12, 23).
    Vec4f p = MatrixMath::TransformPoint({1, 1}, MatrixMath::Multiply(s, t));
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    EXPECT_FLOAT_EQ(p.w, 1);
    // Translate then scale: (1, 1) -> (11, 21) -> (22, 63).
    Vec4f q = MatrixMath::TransformPoint({1, 1}, MatrixMath::Multiply(t, s));
    EXPECT_FLOAT_EQ(q.x, 22);
    EXPECT_FLOAT_EQ(q.y, 63);
}

TEST(MatrixMath, MultiplyGeneral) {
    // The factors do not commute, so a swapped order is caught: b times a would have (2, 4, 0, 0)
    // as row 0.
    Matrix4 a = From({{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 0, 1}});
    Matrix4 b = From({{2, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 5, 0}, {0, 0, 0, 1}});
    // Row 0: (1*2 + 2*1, 2*1, 0, 0); row 3: (3*2 + 4*1, 4, 0, 1).
    ExpectMatrix(MatrixMath::Multiply(a, b), {{4, 2, 0, 0}, {1, 1, 0, 0}, {0, 0, 5, 0}, {10, 4, 0, 1}});
}

TEST(MatrixMath, InverseOfViewAndSingular) {
    // The view's translation row is (-50, -25, -60), since the scale halves x and y after the
    // move. The inverse therefore doubles first and then moves by the full (100, 50, 60).
    Matrix4 view =
        MatrixMath::Multiply(MatrixMath::Translation(-100, -50, -60), MatrixMath::Scaling(0.5f, 0.5f, 1));
    Matrix4 inverse;
    ASSERT_TRUE(MatrixMath::Inverse(view, inverse));
    ExpectMatrix(inverse, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 0}, {100, 50, 60, 1}});
    ExpectMatrix(MatrixMath::Multiply(view, inverse),
                 {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    // A zero y scale has no inverse. Inverse must then return false and leave the output as it
    // was, which the 7 put there beforehand shows.
    Matrix4 untouched = MatrixMath::Translation(7, 7, 7);
    EXPECT_FALSE(MatrixMath::Inverse(MatrixMath::Scaling(1, 0, 1), untouched));
    EXPECT_FLOAT_EQ(untouched.m[3][0], 7);
}

TEST(MatrixMath, Rotations) {
    // Sine and cosine of a float angle miss 0 and 1 by a rounding error, hence the tolerances.
    const float half = Angle::HalfPi;
    // About z by 90 degrees: x axis to y axis.
    Vec4f p = MatrixMath::TransformPoint({1, 0}, MatrixMath::RotationZ(half));
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 1, 1e-6f);
    // About y by pi: x mirrored, y kept (the flipped sprite).
    Vec4f q = MatrixMath::TransformPoint({3, 2}, MatrixMath::RotationY(2 * half));
    EXPECT_NEAR(q.x, -3, 1e-5f);
    EXPECT_NEAR(q.y, 2, 1e-6f);
    ExpectMatrix(MatrixMath::RotationY(half), {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}});
}

} // namespace
