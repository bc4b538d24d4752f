#include "objects/CompTransform.h"

#include <gtest/gtest.h>

TEST(CompTransform, RotatedScaledMatrix) {
    CompTransform t;
    t.position = {5, 7};
    t.scale = {2, 1};
    t.rotation = 90;
    t.BuildMatrix();
    const float expected[3][3] = {{0, -1, 5}, {2, 0, 7}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(t.matrix[r][c], expected[r][c], 1e-5f) << r << "," << c;
}
