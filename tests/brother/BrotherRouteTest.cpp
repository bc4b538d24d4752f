// The circus and forest routes walked end to end with physics and collision, on floors placed at
// the heights the waypoints give (the brother stands 83.75 above a floor's top), with the player
// moved on whenever the brother has waited for him.
#include "BrotherWorld.h"

#include "flow/Checkpoint.h"
#include "gameplay/BrotherRoutes.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace BrotherAction;

constexpr float Stand = 83.75f; // half the brother's height

struct Floor {
    float left, right, top;
};

// Where the brother waits and what lets him go on.
struct Release {
    float x;
    std::function<void(BrotherWorld&)> go;
};

struct RouteRun {
    BrotherWorld world;
    std::vector<int> actions; // each new action, in order
    int frames = 0;

    RouteRun(const char* level, const std::vector<Floor>& floors, Vec2 start) : world(level) {
        for (const Floor& f : floors)
            world.Make("CompTransform " + Num((f.left + f.right) / 2) + " " + Num(f.top - 100) + " " +
                       Num(f.right - f.left) + " 200 0 CompPhysics 0 0 0 CompCollidable 1 1");
        world.Brother(start.x, start.y);
        playerPosition = {-100000, -100000};
    }

    // Runs frames in the engine's order until `done` holds; a brother standing for 30 frames is
    // released by the nearest entry of `releases`.
    bool Until(const std::vector<Release>& releases, const std::function<bool(const SMBrother&)>& done,
               int limit) {
        int standing = 0;
        for (; frames < limit; ++frames) {
            world.physics.Update(0.016f);
            world.collision.Update(0.016f);
            world.Step();
            const SMBrother& m = world.Machine();
            if (actions.empty() || actions.back() != m.action)
                actions.push_back(m.action);
            if (done(m))
                return true;
            standing = m.action == Stay ? standing + 1 : 0;
            if (standing == 30)
                for (const Release& r : releases)
                    if (std::fabs(r.x - world.Transform().position.x) < 40)
                        r.go(world);
        }
        return false;
    }
};

std::function<void(BrotherWorld&)> PlayerAt(float x, float y) {
    return [x, y](BrotherWorld&) { playerPosition = {x, y}; };
}

TEST(BrotherRoute, CircusFromTheStartToTheSignalAtTheEnd) {
    const std::vector<Floor> floors = {
        {-700, 3100, -90 - Stand}, {3550, 3950, 160 - Stand}, {3950, 4700, -70 - Stand},
        {5600, 5800, 530 - Stand}, {5800, 6600, -90 - Stand}, {7550, 7900, 420 - Stand},
        {8500, 9100, 450 - Stand},
    };
    RouteRun run(".\\Levels\\Circus.level", floors, {-300, -90});
    const std::vector<Release> releases = {
        {-300, PlayerAt(-600, 0)},   {3850, PlayerAt(3700, 200)}, {4250, PlayerAt(4000, 0)},
        {7650, PlayerAt(7500, 500)}, {8600, PlayerAt(8200, 600)},
    };
    // The lion opens once the brother has signalled on the tightrope for a while.
    int signalled = 0;
    auto done = [&](const SMBrother& m) {
        if (m.action == Signal && std::fabs(run.world.Transform().position.x - 5685) < 10 &&
            ++signalled == 60)
            run.world.state.AddTag("LionOpen");
        return m.action == Signal && std::fabs(run.world.Transform().position.x - 8900) <= 10;
    };
    ASSERT_TRUE(run.Until(releases, done, 6000)) << "stopped at x " << run.world.Transform().position.x;
    const std::vector<int> expected = {Stay,   WalkIn,  Walk,     WalkOut, Teleport, WalkIn,  Stay,
                                       Walk,   Stay,    Walk,     WalkOut, Teleport, WalkIn,  Signal,
                                       Walk,   WalkOut, Teleport, WalkIn,  Stay,     WalkOut, Teleport,
                                       WalkIn, Stay,    Walk,     Signal};
    EXPECT_EQ(run.actions, expected);
    EXPECT_NEAR(run.world.Transform().position.y, 450, 1) << "on the last floor";
    EXPECT_LT(run.frames, 3000);
}

TEST(BrotherRoute, ForestFromTheStartToTheEnd) {
    const std::vector<Floor> floors = {
        {-1400, -1000, -165 - Stand}, {-300, 400, -209 - Stand},    {1000, 1900, 760 - Stand},
        {2200, 2800, 760 - Stand},    {2650, 3150, 280 - Stand},    {3600, 4000, 324 - Stand},
        {4950, 5500, 983 - Stand},    {6450, 8300, 873 - Stand},    {8900, 9350, 860 - Stand},
        {10400, 11000, -433 - Stand}, {11000, 11850, -441 - Stand}, {11850, 12400, -75 - Stand},
        {12400, 13100, -77 - Stand},
    };
    RouteRun run(".\\Levels\\Forest.level", floors, {-1125, -165});
    auto flag = [](bool WaypointGraph::*which) {
        return [which](BrotherWorld& w) { w.graph.*which = true; };
    };
    const std::vector<Release> releases = {
        {-1250, PlayerAt(-1500, 0)},
        {-150, PlayerAt(-200, 0)},
        {1100, PlayerAt(900, 800)},
        {1550, flag(&WaypointGraph::pathFlagA)},
        {2660, flag(&WaypointGraph::pathFlagB)},
        {2760, PlayerAt(2600, 300)},
        {3680, PlayerAt(3600, 400)},
        {5040, PlayerAt(4900, 1700)},
        {6550, PlayerAt(6300, 900)},
        {8960, PlayerAt(8900, 900)},
        {10500, PlayerAt(10300, 0)},
        {11950, PlayerAt(11800, 10)},
    };
    auto done = [&](const SMBrother& m) {
        return m.action == Stay && std::fabs(run.world.Transform().position.x - 13000) <= 30;
    };
    ASSERT_TRUE(run.Until(releases, done, 12000)) << "stopped at x " << run.world.Transform().position.x;
    const std::vector<int> expected = {
        WalkIn,   Stay, WalkOut, Teleport, // 44 to 45, wait, out to 47, on to 0
        WalkIn,   Stay, WalkOut, Teleport, // 0 to 1, wait, out to 3, on to 4
        WalkIn,   Stay, Walk,    Stay,     WalkOut,
        Teleport,                                    // 4 to 5, wait, on to 7, wait for flag A, out to 9
        WalkIn,   Stay, WalkOut, Teleport,           // 10 to 11, wait for flag B, out to 13
        WalkIn,   Stay, WalkOut, Teleport,           // 14 to 15, wait, out to 17
        WalkIn,   Stay, WalkOut, Teleport,           // 18 to 19, wait, out to 21
        WalkIn,   Stay, WalkOut, Teleport,           // 22 to 23, wait, out to 25
        WalkIn,   Stay, Walk,    WalkOut,  Teleport, // 26 to 27, wait, on to 29, out to 30
        WalkIn,   Stay, WalkOut, Teleport,           // 31 to 32, wait, out to 34
        WalkIn,   Stay, Walk,    WalkOut,  Teleport, // 35 to 36, wait, on to 38, out to 39
        WalkIn,   Stay, Walk,    Stay,               // 40 to 41, wait, on to 43 and rest there
    };
    EXPECT_EQ(run.actions, expected);
    EXPECT_NEAR(run.world.Transform().position.y, -77, 1);
}

} // namespace
