/*
 * Checks how a transform turns its position, scale and rotation into matrices and into text. After
 * the fields are set by hand, BuildMatrix has to run before the matrix is read or converted.
 */
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/TextDeserializer.h"

#include <gtest/gtest.h>

TEST(CompTransform, RotatedScaledMatrix) {
    CompTransform t;
    t.position = {5, 7};
    t.scale = {2, 1};
    t.rotation = 90;
    t.BuildMatrix();
    // Scale acts first, then rotation, then translation: the x axis (2, 0) turns into (0, 2), the
    // first column, and the y axis (0, 1) into (-1, 0), the second.
    const float expected[3][3] = {{0, -1, 5}, {2, 0, 7}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(t.matrix[r][c], expected[r][c], 1e-5f) << r << "," << c;
}

TEST(CompTransform, ToMatrix4x4TransposesAndMovesTranslationToTheFourthRow) {
    CompTransform t;
    t.position = {5, 7};
    t.scale = {2, 3};
    t.rotation = 30;
    t.BuildMatrix();
    Matrix4 m = t.ToMatrix4x4();
    const float expected[4][4] = {{t.matrix[0][0], t.matrix[1][0], 0, 0},
                                  {t.matrix[0][1], t.matrix[1][1], 0, 0},
                                  {0, 0, 1, 0},
                                  {5, 7, 0, 1}};
    // Compared exactly, because the entries are taken over and not computed again.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m.m[r][c], expected[r][c]) << r << "," << c;
}

TEST(CompTransform, SerializeWritesTheKeywordAndFiveNumbers) {
    CompTransform t;
    t.position = {10, 20};
    t.scale = {1, 0.5f};
    t.rotation = 45;
    TextDeserializer writer;
    t.Serialize(writer);
    EXPECT_EQ(writer.Text(), "CompTransform\n10 20\n1 0.5\n45\n");
    // The flag alone switches the keyword; the numbers keep their layout.
    t.isLocal = true;
    TextDeserializer local;
    t.Serialize(local);
    EXPECT_EQ(local.Text(), "LocalTransform\n10 20\n1 0.5\n45\n");
}

TEST(GameObject, EmbeddedLocalTransformStartsAsIdentity) {
    GameObject object;
    EXPECT_TRUE(object.alive);
    EXPECT_TRUE(object.localTransform.isLocal);
    EXPECT_EQ(object.localTransform.scale, Vec2(1, 1));
    // The matrix is valid without a call to BuildMatrix.
    EXPECT_EQ(object.localTransform.matrix[0][0], 1);
    EXPECT_EQ(object.localTransform.matrix[1][1], 1);
}
