// A player who goes on pushing a box that cannot move: he stands still, and the camera, which
// looks ahead by his velocity, must come back to him instead of scrolling on without him.
#include "SimRunner.h"
#include "support/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct BlockedCase {
    const char* level;
    const char* push; // the walking key, held with SHIFT from frame 10 to the end
    float stopsAt;    // where the player comes to rest (his x, +-2)
};

// Every player meets his box by then; the camera starts wherever the level puts it.
const size_t ReachesTheBox = 200;
// The level's view is 1600 world units wide at the default zoom 0.8.
const double HalfView = 800;

TEST(BlockedPush, ThePlayerStandsStillAndTheCameraComesBackToHim) {
    const BlockedCase cases[] = {
        {"BlockedSlide", "D", 174},         // a slide box at the far end of its track
        {"BlockedSlideInverted", "A", 224}, // the same, on a track that runs from right to left
        {"BlockedCrate", "D", 218},         // a crate against a wall
        {"BlockedRow", "D", 285},           // two crates, the second against a wall
        {"BlockedCrateSlide", "D", 125},    // a crate against a slide box that only the player moves
    };
    for (const BlockedCase& c : cases) {
        SimOptions o;
        o.content = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/player";
        o.level = std::string(".\\Levels\\") + c.level + ".level";
        o.frames = 500;
        o.inputText = std::string("10 key-down SHIFT\n10 key-down ") + c.push + "\n";
        SimRunner sim(o);
        ASSERT_EQ(sim.Run(), 0) << sim.error;
        ASSERT_EQ(sim.trace.size(), 500u);
        double worst = 0, x = 0, lead = 0;
        for (size_t f = ReachesTheBox; f < sim.trace.size(); ++f) {
            Json frame = Json::Parse(sim.trace[f]);
            x = frame["playerPosition"][0].number;
            lead = frame["camera"]["position"][0].number - x;
            worst = std::max(worst, std::fabs(lead));
        }
        EXPECT_NEAR(x, c.stopsAt, 2) << c.level;
        EXPECT_LT(worst, HalfView / 2) << c.level << ": the player drifted towards the edge of the view";
        EXPECT_LT(std::fabs(lead), 60) << c.level << ": the camera did not come back to the player";
        Json dump = Json::Parse(sim.dump);
        for (const Json& object : dump["objects"].items) {
            if (object["name"].string == ".\\Objects\\Player.txt") {
                EXPECT_EQ(object["physics"]["velocity"][0].number, 0)
                    << c.level << ": a speed that moves nothing";
            }
        }
    }
}

} // namespace
