/*
 * Checks the ribbons, called waves, that a container on a source object draws towards target
 * objects: their points, vertices, texture scroll, fading with distance and the pulse that widens
 * them as it travels. AddOrRefreshWave makes or updates a wave and places its points; the
 * container's Update then advances time, builds the vertices and hands them to the global draw
 * target, here one that records them. Tests reach into fields such as pulseTime between updates to
 * choose a moment in a wave's life.
 */
#include "ParticleTestSupport.h"
#include "objects/Angle.h"

#include "graphics/DynamicMesh.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Graphics.h"
#include "mass/ClickCompMass.h"
#include "objects/JsonWriter.h"
#include "objects/TextSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

int Alpha(const MeshVertex& v) {
    // Alpha is the top byte of the colour; the lower three hold the colour itself.
    return static_cast<int>(v.color >> 24);
}

// Half the distance between a segment's two start vertices: its half-width.
float HalfWidth(const DynamicMesh& mesh, int segment) {
    // Each segment owns six vertices, so segment 5 starts at vertex 30. The first two lie on
    // opposite sides of the ribbon at the segment's start.
    const MeshVertex& a = mesh.vertices[6 * segment];
    const MeshVertex& b = mesh.vertices[6 * segment + 1];
    return std::hypot(a.x - b.x, a.y - b.y) / 2;
}

class DynamicMeshTest : public ::testing::Test {
protected:
    // Declared before the source so that it outlives the container, which joins its list in
    // Initialize.
    Graphics graphics{nullptr};
    RecordingTarget target;
    TestObject source{0, 0, 100, 100};
    // Keeps the target alive, as a wave refers to it by pointer during updates.
    std::unique_ptr<TestObject> far;
    DynamicMeshContainer* container = nullptr;

    void SetUp() override {
        gMeshDrawTarget = &target;
        container = source.Add("DynamicMeshContainer", new DynamicMeshContainer());
        // The numbers after the textures are segments, thickness, repeat, radius and period.
        Read("texA.png texB.png 10 5 2 0 1");
        container->Initialize();
    }
    void TearDown() override { gMeshDrawTarget = nullptr; }

    void Read(const std::string& text) {
        TextSerializer reader;
        // Puts the texture folder before both names. The first name must be exactly eight
        // characters long: positions 0 to 7 are the name, 8 is the space, and the rest begins with
        // the second name and runs on into the numbers.
        reader.OpenText(".\\Textures\\" + text.substr(0, 8) + " .\\Textures\\" + text.substr(9));
        container->Deserialize(reader);
    }

    // A target object at (x, y) whose click mass has the given radius.
    GameObject* Target(float x, float y, float radiusMass = 1000) {
        // Destroys the target of the previous call, so pointers to that target, or waves that lead
        // to it, must not be used afterwards.
        far = std::make_unique<TestObject>(x, y, 10, 10);
        far->Add("ClickCompMass", new ClickCompMass())->RadiusMass = radiusMass;
        return &far->object;
    }

    DynamicMesh* Wave() { return container->waves.empty() ? nullptr : container->waves.front().first; }
};

TEST_F(DynamicMeshTest, ReadsTheBlockAndJoinsGraphicsOnce) {
    EXPECT_EQ(container->textureA, ".\\Textures\\texA.png");
    EXPECT_EQ(container->textureB, ".\\Textures\\texB.png");
    EXPECT_EQ(container->segments, 10);
    EXPECT_FLOAT_EQ(container->thickness, 5);
    EXPECT_EQ(container->repeat, 2);
    EXPECT_FLOAT_EQ(container->radius, 0);
    EXPECT_FLOAT_EQ(container->period, 1);
    // SetUp has initialised the container already. A second call must not list it twice, or
    // Destroy might leave an entry behind.
    container->Initialize();
    EXPECT_EQ(graphics.meshContainers, std::vector<Component*>{container});
    container->Destroy();
    EXPECT_TRUE(graphics.meshContainers.empty());
}

TEST_F(DynamicMeshTest, TenSegmentsGiveTwelvePointsAndSixtySixVertices) {
    container->AddOrRefreshWave(Target(500, 0), 1000);
    DynamicMesh* wave = Wave();
    ASSERT_NE(wave, nullptr);
    // Twelve points have 11 gaps, and each gap is drawn with six vertices: 11 x 6 = 66.
    EXPECT_EQ(wave->pointCount, 12);
    EXPECT_EQ(wave->points.size(), 12u);
    container->Update(0.016f);
    EXPECT_EQ(wave->vertexCount, 66);
    ASSERT_EQ(target.waves.size(), 1u);
    EXPECT_EQ(target.waves[0].vertices.size(), 66u);
    EXPECT_EQ(target.waves[0].textureA, ".\\Textures\\texA.png");
    EXPECT_EQ(target.waves[0].textureB, ".\\Textures\\texB.png");
    EXPECT_EQ(target.layerViews, std::vector<float>{1.0f});
    ASSERT_EQ(target.worlds.size(), 1u);
    // Row 3 holds the translation. The points are already in world coordinates, so the matrix must
    // not move them again.
    EXPECT_FLOAT_EQ(target.worlds[0].m[3][0], 0); // identity world
    EXPECT_FLOAT_EQ(target.worlds[0].m[0][0], 1);
}

TEST_F(DynamicMeshTest, RadiusZeroIsAStraightRibbonEndingShortOfTheTarget) {
    source.transform->position = {100, 50};
    container->AddOrRefreshWave(Target(700, 290), 10000);
    DynamicMesh* wave = Wave();
    ASSERT_NE(wave, nullptr);
    for (int i = 0; i < 12; ++i) {
        // Point i lies i/12 of the way along, so the last one is at 11/12: x is 650 on the way
        // from 100 to 700, one step of 50 short of the target.
        float w = static_cast<float>(i) / 12.0f;
        EXPECT_NEAR(wave->points[i].x, 100 + 600 * w, 1e-3f) << i;
        EXPECT_NEAR(wave->points[i].y, 50 + 240 * w, 1e-3f) << i;
    }
    EXPECT_NEAR(wave->points[11].x, 700 - 600 / 12.0f, 1e-3f);
    // The normal is the direction (600, 240) turned by a quarter to (240, -600) and divided by its
    // length.
    float len = std::hypot(600.0f, 240.0f);
    for (const Vec2& n : wave->normals) {
        EXPECT_NEAR(n.x, 240 / len, 1e-4f);
        EXPECT_NEAR(n.y, -600 / len, 1e-4f);
    }
}

TEST_F(DynamicMeshTest, SineWaveIsPinnedAtTheStartAndSwellsInTheMiddle) {
    // Replaces the settings read in SetUp. It has to come before the wave is added, because a wave
    // takes its settings over at that point.
    Read("texA.png texB.png 10 5 2 30 0.5");
    container->AddOrRefreshWave(Target(1200, 0), 10000);
    DynamicMesh* wave = Wave();
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->points[0].y, 0);
    // period 0.5: sin(w x pi) x sin(w x pi); at w = 6/12 it is 1, the normal points down (y -1)
    EXPECT_NEAR(wave->points[6].y, -30, 1e-3f);
    // Here w is 3/12 = 0.25, the squared sine is 0.5, and the offset is -15.
    EXPECT_NEAR(wave->points[3].y, -30 * std::pow(std::sin(0.25f * Angle::Pi), 2.0f), 1e-3f);
}

TEST_F(DynamicMeshTest, SixVerticesPerSegment) {
    container->AddOrRefreshWave(Target(1200, 0), 10000);
    DynamicMesh* wave = Wave();
    ASSERT_NE(wave, nullptr);
    wave->pulseTime = 10; // the pulse has passed long ago
    container->Update(0.5f);
    // straight along +x, normal (0, -1), half-width 5
    const MeshVertex* v = &wave->vertices[6 * 5];
    // Points 5 and 6 of the 1200 long path, at x 500 and 600.
    float px = 1200 * 5 / 12.0f, qx = 1200 * 6 / 12.0f;
    // u is (f + scroll) x repeat, where f is the vertex number over 66. Within reach the scroll is
    // 2 per second, so 0.5 s adds 1: the start side gets (30/66 + 1) x 2 = 2.909 and the end side
    // (31/66 + 1) x 2 = 2.939.
    float uA = (30 / 66.0f + 2 * 0.5f) * 2, uB = (31 / 66.0f + 2 * 0.5f) * 2;
    // Two triangles that share the diagonal from (px, -5) to (qx, 5).
    struct Expected {
        float x, y, u, v;
    } expected[6] = {{px, -5, uA, 0}, {px, 5, uA, 1},  {qx, 5, uB, 1},
                     {qx, 5, uB, 1},  {qx, -5, uB, 0}, {px, -5, uA, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(v[i].u, expected[i].u, 1e-4f) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i].v) << i;
        EXPECT_FLOAT_EQ(v[i].z, 0);
        EXPECT_EQ(v[i].color & 0x00FFFFFFu, 0x00FFFFFFu);
        EXPECT_EQ(Alpha(v[i]), 255) << i; // middle of the ribbon, within reach
    }
    // tapered ends
    EXPECT_EQ(Alpha(wave->vertices[0]), 0);
    // The ends fade in over the first 0.2 of the length: vertex 6 is at 6/66 = 0.091, which is
    // 0.4545 of the ramp, or alpha 116.
    EXPECT_EQ(Alpha(wave->vertices[6]), static_cast<int>(std::lround(6 / 66.0f / 0.2f * 255)));
}

TEST_F(DynamicMeshTest, FadeAtOneOneAndAHalfAndTwoRadii) {
    // The source box reaches x 50; the nearest sample point is the right midpoint.
    struct Case {
        float distance;
        // Full up to one radius and zero from two radii on. Distance 150 with radius 100 is
        // halfway between, and 0.5 rounds to 128.
        int fadeFactor;
        // How far the texture moves in the one second that is run: quickly within the radius,
        // slowly beyond it. The u checked below is this times the repeat of 2.
        float scroll;
        bool gapInTheMiddle;
    } cases[] = {
        {100, 255, 2, false}, {150, 128, 0.25f, true}, {200, 0, 0.25f, false}, {400, 0, 0.25f, false}};
    for (const Case& c : cases) {
        // Dropped before Target destroys the object that the old wave leads to.
        container->waves.clear();
        target.waves.clear();
        container->AddOrRefreshWave(Target(50 + c.distance, 0), 100);
        DynamicMesh* wave = Wave();
        ASSERT_NE(wave, nullptr);
        EXPECT_NEAR(DynamicMesh::BoxDistance(*source.transform, *wave->target), c.distance, 1e-3f);
        container->Update(1.0f);
        ASSERT_EQ(target.waves.size(), 1u);
        EXPECT_EQ(target.waves[0].fadeFactor, c.fadeFactor) << c.distance;
        EXPECT_NEAR(wave->vertices[0].u, c.scroll * 2, 1e-4f) << c.distance;
        // Vertex 4 of a segment is on its end side, so its f is 31/66 = 0.47.
        int middle = Alpha(wave->vertices[6 * 5 + 4]); // f1 just below 0.5
        int shoulder = Alpha(wave->vertices[6 * 3]);   // f0 = 18/66
        if (c.fadeFactor == 255) {
            EXPECT_EQ(middle, 255);
            EXPECT_EQ(shoulder, 255);
        } else if (c.gapInTheMiddle) {
            // k = 0.15: the break fades the ribbon from f 0.15 to nothing at the middle
            EXPECT_EQ(middle, 2) << "transparent around the middle";
            EXPECT_EQ(shoulder, 93);
            EXPECT_EQ(Alpha(wave->vertices[6]), 58); // before the break: taper 6/66/0.2 x fade
        } else {
            for (const MeshVertex& v : wave->vertices)
                EXPECT_EQ(Alpha(v), 0);
        }
        // Clearing the list does not free the mesh, so the test does. The dead pointer stays
        // listed until the next clear, and the container must not be used in between.
        delete wave;
    }
    container->waves.clear();
}

TEST_F(DynamicMeshTest, BoxDistanceCountsOtherSamplesOnlyWithinTwiceTheRadius) {
    // The bottom-left corner c0 = (-50, -50) always counts; the right midpoint (50, 0) only
    // when it lies within 2 x RadiusMass of the target.
    GameObject* near = Target(150, 0, 50);
    // The right midpoint is 100 away and the limit is 2 x 50 = 100, so a sample exactly on the
    // limit still counts.
    EXPECT_NEAR(DynamicMesh::BoxDistance(*source.transform, *near), 100, 1e-3f);
    // The limit is now 98, so the midpoint drops out and the distance is taken from the corner:
    // 200 across and 50 up. A target without a click mass falls back to the same corner.
    GameObject* small = Target(150, 0, 49);
    EXPECT_NEAR(DynamicMesh::BoxDistance(*source.transform, *small), std::hypot(200.0f, 50.0f), 1e-3f);
    far = std::make_unique<TestObject>(150, 0, 10, 10); // no click mass
    EXPECT_NEAR(DynamicMesh::BoxDistance(*source.transform, far->object), std::hypot(200.0f, 50.0f), 1e-3f);
}

TEST_F(DynamicMeshTest, PulseTravelsFromSourceToTargetOnce) {
    Read("texA.png texB.png 100 10 1 0 1");
    // Shrinks the source's box to its centre.
    source.transform->scale = {0, 0};
    container->AddOrRefreshWave(Target(1000, 0), 5000);
    DynamicMesh* wave = Wave();
    ASSERT_NE(wave, nullptr);
    container->Update(3.0f); // the first pulse has long passed
    container->Update(0.0f);
    for (int j = 0; j < 101; ++j)
        EXPECT_FLOAT_EQ(HalfWidth(*wave, j), 10) << j;
    // Zero in both fields puts the pulse back at the source; a pulseTime of 1 means it has
    // finished.
    wave->pulseTime = 0;
    wave->pulseFraction = 0;
    float lastCentre = -1;
    for (int step = 0; step < 4; ++step) {
        container->Update(0.25f);
        // The widest segment marks where the pulse is. With equal widths the first one is kept.
        int widest = 0;
        for (int j = 0; j < 101; ++j)
            if (HalfWidth(*wave, j) > HalfWidth(*wave, widest))
                widest = j;
        float centre = wave->vertices[6 * widest].x;
        EXPECT_GT(centre, lastCentre) << step;
        lastCentre = centre;
        // At its peak the pulse makes the ribbon three times as wide, 30 for a thickness of 10.
        // Widths are sampled at segment starts, which may miss the exact peak, so anything above
        // 25 is accepted.
        EXPECT_GT(HalfWidth(*wave, widest), 25) << step;
        EXPECT_LE(HalfWidth(*wave, widest), 30 + 1e-3f) << step;
    }
    EXPECT_GT(lastCentre, 800);
    container->Update(0.25f); // 1.25 s: gone, and it does not come back
    for (int frame = 0; frame < 10; ++frame) {
        for (int j = 0; j < 101; ++j)
            ASSERT_FLOAT_EQ(HalfWidth(*wave, j), 10) << j;
        container->Update(0.25f);
    }
}

TEST_F(DynamicMeshTest, NoPulseOnceTheWaveFades) {
    Read("texA.png texB.png 100 10 1 0 1");
    // The target is 1.5 fade radii from the source's box, so the wave is half faded. Resetting
    // pulseTime below would start a pulse on a wave within reach, but here the ribbon must keep
    // its plain width.
    container->AddOrRefreshWave(Target(50 + 150, 0), 100);
    DynamicMesh* wave = Wave();
    ASSERT_NE(wave, nullptr);
    container->Update(0.1f);
    wave->pulseTime = 0;
    container->Update(0.25f);
    for (int j = 0; j < 101; ++j)
        EXPECT_FLOAT_EQ(HalfWidth(*wave, j), 10) << j;
}

TEST_F(DynamicMeshTest, RefreshCopiesTheSettingsAgainWithoutAddingAWave) {
    GameObject* t = Target(500, 0);
    container->AddOrRefreshWave(t, 100);
    // Changes to the container do not reach the wave until it is refreshed. The same target then
    // finds the existing wave, which takes the new values: 20 segments give 22 points, and the
    // fade radius comes from the argument.
    container->thickness = 8;
    container->segments = 20;
    container->AddOrRefreshWave(t, 300);
    ASSERT_EQ(container->waves.size(), 1u);
    DynamicMesh* wave = Wave();
    EXPECT_FLOAT_EQ(wave->thickness, 8);
    EXPECT_FLOAT_EQ(wave->fadeRadius, 300);
    EXPECT_EQ(wave->pointCount, 22);
    EXPECT_EQ(wave->points.size(), 22u);
    EXPECT_EQ(wave->source, source.transform);
    EXPECT_EQ(container->FindWave(t), wave);
}

TEST_F(DynamicMeshTest, ADeadObjectGetsNoWave) {
    // It is the object carrying the container that is dead; the target is alive.
    source.object.alive = false;
    container->AddOrRefreshWave(Target(500, 0), 100);
    EXPECT_TRUE(container->waves.empty());
}

TEST_F(DynamicMeshTest, NewWaveStartsWithoutAPulseRunning) {
    container->AddOrRefreshWave(Target(500, 0), 100);
    DynamicMesh* wave = Wave();
    EXPECT_FLOAT_EQ(wave->pulseTime, 1);
    EXPECT_TRUE(wave->built);
    JsonWriter w;
    w.BeginObject();
    container->DumpFields(w);
    w.EndObject();
    EXPECT_EQ(w.Str(), "{\"waves\":[{\"target\":" + std::to_string(far->object.id) + ",\"pulseTime\":1}]}");
}

TEST_F(DynamicMeshTest, UnbuiltWaveNeitherAdvancesNorDraws) {
    DynamicMesh wave;
    // This wave was never given a source or target, so Draw has to return before it advances the
    // time or reads either of them.
    wave.Draw(&target, 0.5f);
    EXPECT_FLOAT_EQ(wave.waveTime, 0);
    EXPECT_TRUE(target.waves.empty());
    wave.Rebuild(nullptr);
    EXPECT_FALSE(wave.built);
}

TEST(AlphaByte, RoundsAndClamps) {
    EXPECT_EQ(AlphaByte(1.5f), 255);
    EXPECT_EQ(AlphaByte(1.0f), 255);
    // 0.5 x 255 is 127.5, which rounds up.
    EXPECT_EQ(AlphaByte(0.5f), 128);
    EXPECT_EQ(AlphaByte(0.0f), 0);
    EXPECT_EQ(AlphaByte(-1.0f), 0);
    // NaN needs a rule of its own, as converting it to an integer is undefined in C++.
    EXPECT_EQ(AlphaByte(std::nanf("")), 0);
}

} // namespace
