/*
 * Checks the camera's zoom zones, its follow and target modes, the conversion from screen to world
 * and the keypad control. Tests set the player position, keys, target or transform, then call the
 * step by hand and compare. A single step pins the rate, 1/150 of the remaining distance when
 * following; thousands of steps pin where the camera comes to rest.
 */
#include "graphics/Camera.h"
#include "GraphicsTestEnv.h"
#include "objects/TextSerializer.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Must be declared before `camera`, whose reference is taken from the graphics system that
    // this member builds.
    GraphicsTestEnv env;
    Camera& camera = *env.graphics->camera;

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            camera.FollowStep();
    }
    void ReadZones(const std::string& text) {
        TextSerializer reader;
        reader.OpenText(text);
        camera.ReadZoomZones(reader);
    }
};

TEST_F(CameraTest, StartsAtOriginWithZoom08) {
    EXPECT_EQ(camera.transform.position, Vec2(0, 0));
    EXPECT_FLOAT_EQ(camera.transform.scale.x, 0.8f);
    EXPECT_FLOAT_EQ(camera.transform.scale.y, 0.8f);
    EXPECT_FALSE(camera.targetMode);
    EXPECT_EQ(camera.target, nullptr);
}

TEST_F(CameraTest, ReadsZonesUntilEndCameraOrEndOfInput) {
    // A zone is four numbers: start x, zoom x, zoom y and floor. The numbers after EndCamera must
    // not become a third zone.
    ReadZones("5000 1.2 1.2 300 0 0.6 0.6 -20 EndCamera 99 1 1 1");
    ASSERT_EQ(camera.zoomZones.size(), 2u);
    EXPECT_EQ(camera.zoomZones[0].startX, 5000);
    EXPECT_FLOAT_EQ(camera.zoomZones[0].zoom.x, 1.2f);
    EXPECT_EQ(camera.zoomZones[0].minY, 300);
    EXPECT_EQ(camera.zoomZones[1].startX, 0);
    EXPECT_EQ(camera.zoomZones[1].minY, -20);
    // A second block replaces the first; a block cut short stops at the end of the input.
    ReadZones("7 1 1 8");
    ASSERT_EQ(camera.zoomZones.size(), 1u);
    EXPECT_EQ(camera.zoomZones[0].startX, 7);
    ReadZones("");
    EXPECT_TRUE(camera.zoomZones.empty());
}

// One follow step from the initial camera: zoom moves by (aim - 0.8) / 150 and the floor is
// the one of the first zone whose start lies strictly left of the player.
struct ZoneCase {
    float playerX;
    float aim;
    int floor;
};

class CameraZones : public CameraTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(CameraZones, FirstZoneLeftOfThePlayerWins) {
    ReadZones("5000 1.2 1.2 300 0 0.6 0.6 -20 EndCamera");
    const ZoneCase& c = GetParam();
    playerPosition = {c.playerX, -10000};
    camera.FollowStep();
    EXPECT_EQ(camera.minY, c.floor);
    // For the player at 6000 the aim is 1.2, so one step gives 0.8 + 0.4 / 150, about 0.8027.
    EXPECT_FLOAT_EQ(camera.transform.scale.x, 0.8f + (c.aim - 0.8f) / 150);
    EXPECT_FLOAT_EQ(camera.transform.scale.y, camera.transform.scale.x);
}

// At 6000 both zones start to the left of the player, and the one read first wins. At 0 and -10 no
// zone matches, so the zoom keeps its aim of 0.8 and the floor is 50.
INSTANTIATE_TEST_SUITE_P(Zones, CameraZones,
                         ::testing::Values(ZoneCase{6000, 1.2f, 300}, ZoneCase{3000, 0.6f, -20},
                                           ZoneCase{5000, 0.6f, -20}, // strict: 5000 is not past 5000
                                           ZoneCase{0, 0.8f, 50},     // nor 0 past 0
                                           ZoneCase{-10, 0.8f, 50}));

TEST_F(CameraTest, FollowConvergesOnPlayerAndAimedZoom) {
    ReadZones("5000 1.2 1.2 300 EndCamera");
    playerPosition = {6000, 1000};
    // Each step leaves 149/150 of the gap. After 4000 steps far less than a millionth of it
    // remains, so the tolerances below mainly allow for float rounding.
    Steps(4000);
    EXPECT_NEAR(camera.transform.position.x, 6000, 0.5f);
    EXPECT_NEAR(camera.transform.position.y, 850, 0.5f); // 150 below the player
    EXPECT_NEAR(camera.transform.scale.x, 1.2f, 1e-4f);
}

TEST_F(CameraTest, LookAheadLeadsTheAim) {
    playerPosition = {0, 1000};
    camera.lookAhead = {10, 20};
    camera.FollowStep();
    // Aim (4 * 10, 3 * 20 + 1000 - 150) = (40, 910), 1/150 of the way.
    EXPECT_FLOAT_EQ(camera.transform.position.x, 40.0f / 150);
    EXPECT_FLOAT_EQ(camera.transform.position.y, 910.0f / 150);
}

TEST_F(CameraTest, PlayerFarBelowTheFloorStopsAtTheFloor) {
    playerPosition = {0, -5000};
    Steps(4000);
    // No zones were read, so the floor is the default 50. The camera starts at 0 and rises to it,
    // instead of sinking towards the player.
    EXPECT_NEAR(camera.transform.position.y, 50, 0.05f);
    EXPECT_GE(camera.transform.position.y, 0);
}

TEST_F(CameraTest, TargetModeGlidesToTargetOrOrigin) {
    CompTransform target;
    target.position = {100, 200};
    target.scale = {2, 5};
    camera.target = &target;
    camera.targetMode = true;
    camera.FollowStep();
    // In target mode the position covers 1/10 of the way per step: 100 gives 10 and 200 gives 20.
    // The zoom keeps the slower 1/150.
    EXPECT_FLOAT_EQ(camera.transform.position.x, 10);
    EXPECT_FLOAT_EQ(camera.transform.position.y, 20);
    EXPECT_FLOAT_EQ(camera.transform.scale.x, 0.8f + (2 - 0.8f) / 150); // zoom follows target scale x
    camera.target = nullptr;
    // Without a target the camera glides back to the origin. Position settles within 400 steps,
    // while the slower zoom gets 4000 more.
    Steps(400);
    EXPECT_NEAR(camera.transform.position.x, 0, 1e-3f);
    EXPECT_NEAR(camera.transform.position.y, 0, 1e-3f);
    Steps(4000);
    EXPECT_NEAR(camera.transform.scale.x, 0.8f, 1e-4f);
}

TEST_F(CameraTest, EscapeEndsTargetModeInTheSameStep) {
    camera.targetMode = true;
    // One follow step covers 1500 / 150 = 10. A target step with no target would have left x at 0,
    // so the result tells the two modes apart.
    playerPosition = {1500, 0};
    env.inputManager->keys[0x1B] = 2;
    camera.FollowStep();
    EXPECT_FALSE(camera.targetMode);
    EXPECT_FLOAT_EQ(camera.transform.position.x, 10); // a follow step, not a target step
}

struct ForestCase {
    const char* level;
    float playerX;
    bool fast;
};

class CameraForest : public CameraTest, public ::testing::WithParamInterface<ForestCase> {};

TEST_P(CameraForest, ZoomTenTimesFasterInTheStretch) {
    const ForestCase& c = GetParam();
    env.gameStateManager->currentLevel.name = c.level;
    ReadZones("0 1.4 1.4 50 EndCamera");
    playerPosition = {c.playerX, 0};
    camera.FollowStep();
    // The fast step is 0.6 / 15 = 0.04, the normal one 0.6 / 150 = 0.004.
    float step = (1.4f - 0.8f) / (c.fast ? 15.0f : 150.0f);
    EXPECT_NEAR(camera.transform.scale.x, 0.8f + step, 1e-6f);
}

// The level and the position must both match: 12000 and 14000 in the forest are outside the
// stretch, and 13000 in another level does not count.
INSTANTIATE_TEST_SUITE_P(Stretch, CameraForest,
                         ::testing::Values(ForestCase{".\\Levels\\Forest.level", 13000, true},
                                           ForestCase{".\\Levels\\Forest.level", 12000, false},
                                           ForestCase{".\\Levels\\Forest.level", 14000, false},
                                           ForestCase{".\\Levels\\Circus.level", 13000, false}));

TEST_F(CameraTest, ScreenToWorld) {
    Vec2 centre{0, 0};
    camera.transform.position = {100, 50};
    camera.transform.scale = {0.5f, 0.5f};
    // Position and scale were set by hand, so the matrix has to be rebuilt to agree with them.
    camera.transform.BuildMatrix();
    camera.ScreenToWorld(centre);
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    Vec2 p{64, 36};
    camera.ScreenToWorld(p);
    // Screen points are measured from the centre: 64 / 0.5 + 100 = 228, and 36 / 0.5 + 50 = 122.
    EXPECT_NEAR(p.x, 228, 1e-3f);
    EXPECT_NEAR(p.y, 122, 1e-3f);
    // Full screen at 1920 x 1080: pixels are rescaled to the 1280 x 720 view first.
    env.windowManager->width = 1920;
    env.windowManager->height = 1080;
    // 96 * 1280 / 1920 = 64 and 54 * 720 / 1080 = 36, so this is the same world point as before.
    Vec2 q{96, 54};
    camera.ScreenToWorld(q);
    EXPECT_NEAR(q.x, 228, 1e-3f);
    EXPECT_NEAR(q.y, 122, 1e-3f);
}

TEST_F(CameraTest, KeypadPansByFivePixelsAndZooms) {
    camera.transform.scale = {0.5f, 0.5f};
    env.inputManager->keys[0x66] = 1; // numeric keypad 6
    env.inputManager->keys[0x68] = 2; // numeric keypad 8
    camera.ManualControl();
    // Five pixels at zoom 0.5 are ten world units. Key values 1 and 2 both count as pressed here.
    EXPECT_FLOAT_EQ(camera.transform.position.x, 10);
    EXPECT_FLOAT_EQ(camera.transform.position.y, 10);
    env.inputManager->keys[0x66] = env.inputManager->keys[0x68] = 0;
    env.inputManager->keys[0x69] = 1;
    camera.ManualControl();
    EXPECT_FLOAT_EQ(camera.transform.scale.x, 0.5f * 1.02f);
    // Released before the next key is set; with both zoom keys down the factors would cancel and
    // the zoom would stay at 0.51.
    env.inputManager->keys[0x69] = 0;
    env.inputManager->keys[0x67] = 1;
    camera.ManualControl();
    EXPECT_FLOAT_EQ(camera.transform.scale.x, 0.5f * 1.02f / 1.02f);
}

} // namespace
