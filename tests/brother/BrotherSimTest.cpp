// The brother in the whole engine, run by the simulator: the shipped test level's route from end
// to end, and the start of the circus route driven by where the player goes.
#include "SimRunner.h"
#include "support/Json.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::string Shipped = std::string(TALVE_BINARY_DIR) + "/content";
const std::string Fixture = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/brother";

Json Simulate(const std::string& content, const char* level, long long frames,
              const std::string& input = "") {
    SimOptions o;
    o.content = content;
    o.level = level;
    o.frames = frames;
    o.inputText = input;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    return Json::Parse(sim.dump);
}

const Json& Brother(const Json& dump) {
    for (const Json& object : dump["objects"].items)
        if (object["name"].string == ".\\Objects\\Brother.txt")
            return object;
    static const Json none;
    return none;
}

struct Seen {
    double x, y, opacity;
    std::string state;
    int action;
    double goalX;
    bool airborne, onFloor;
};

Seen See(const Json& dump) {
    const Json& b = Brother(dump);
    const Json& m = b["behaviors"]["BrotherBehavior"];
    return {b["transform"]["position"][0].number,
            b["transform"]["position"][1].number,
            b["sprite"]["opacity"].number,
            m["state"].string,
            static_cast<int>(m["action"].number),
            m["goal"]["x"].number,
            m["airborne"].boolean,
            m["onFloor"].boolean};
}

// Walks right and fades out, teleports past the wall, walks in, jumps the gap and comes to rest at 200.
TEST(BrotherSim, TestLevelRouteRunsToTheRestAt200) {
    const char* level = ".\\Levels\\BrotherTest.level";
    struct Stage {
        long long frame;
        int action;
        double goalX, minX, maxX, opacity;
    } stages[] = {
        {150, 5, -1750, -2500, -1780, 0}, // walking out, invisible on this level's arithmetic
        {330, 4, -600, -1300, -650, 1},   // past the wall after the teleport, walking in
        {900, 0, 200, 170, 230, 1},       // at rest
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        const Json dump = Simulate(Shipped, level, s.frame);
        const Seen b = See(dump);
        EXPECT_EQ(b.action, s.action);
        EXPECT_EQ(b.goalX, s.goalX);
        EXPECT_GT(b.x, s.minX);
        EXPECT_LT(b.x, s.maxX);
        EXPECT_EQ(b.opacity, s.opacity);
        EXPECT_TRUE(b.onFloor);
        EXPECT_NEAR(b.y, 344.75, 0.5) << "on the floor of the route";
        EXPECT_EQ(dump["waypoints"].size(), 0u) << "the test level builds no route";
        const Json& noted = Brother(dump)["behaviors"]["BrotherBehavior"]["currentWaypoint"];
        EXPECT_EQ(noted["x"].number, 0);
        EXPECT_EQ(noted["tolerance"].number, 0);
    }
    const Json end = Simulate(Shipped, level, 900);
    EXPECT_EQ(See(end).state, "Decide");
    EXPECT_FALSE(See(end).airborne);
    EXPECT_EQ(Brother(end)["animation"]["current"].string, "Standing");
}

TEST(BrotherSim, TestLevelJumpLeavesTheFloorOverTheGap) {
    const Seen b = See(Simulate(Shipped, ".\\Levels\\BrotherTest.level", 520));
    EXPECT_EQ(b.action, 2);
    EXPECT_TRUE(b.airborne);
    EXPECT_GT(b.y, 344.75 + 30);
    EXPECT_GT(b.x, -230);
    EXPECT_LT(b.x, -100);
}

// The brother waits at -300 while the player is left of -700, marking the waypoint; once the
// player is past it he walks in to 0 and on toward 2700.
TEST(BrotherSim, CircusStartWaitsForThePlayer) {
    const char* level = ".\\Levels\\Circus.level";
    const std::string input = "40 hold D 60\n";

    const Json waiting = Simulate(Fixture, level, 60, input);
    ASSERT_EQ(waiting["waypoints"].size(), 25u);
    EXPECT_TRUE(waiting["waypoints"][23]["visited"].boolean);
    EXPECT_FALSE(waiting["waypoints"][0]["visited"].boolean);
    EXPECT_FALSE(waiting["pathFlags"]["a"].boolean);
    EXPECT_FALSE(waiting["pathFlags"]["b"].boolean);
    EXPECT_LT(waiting["playerPosition"][0].number, -700);
    Seen b = See(waiting);
    EXPECT_EQ(b.state, "Decide");
    EXPECT_EQ(b.action, 0);
    EXPECT_NEAR(b.x, -300, 0.01);

    const Json walking = Simulate(Fixture, level, 140, input);
    EXPECT_GT(walking["playerPosition"][0].number, -700);
    b = See(walking);
    EXPECT_EQ(b.action, 4);
    EXPECT_EQ(b.goalX, 0);
    EXPECT_GT(b.x, -270);

    b = See(Simulate(Fixture, level, 300, input));
    EXPECT_EQ(b.action, 1);
    EXPECT_EQ(b.goalX, 2700);
    EXPECT_GT(b.x, 30);
}

TEST(BrotherSim, TheBrotherStaysWhileThePlayerStaysBack) {
    const Seen b = See(Simulate(Fixture, ".\\Levels\\Circus.level", 300));
    EXPECT_EQ(b.action, 0);
    EXPECT_NEAR(b.x, -300, 0.01);
}

} // namespace
