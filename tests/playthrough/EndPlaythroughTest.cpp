// The scripted playthrough of the end (tests/fixtures/playthrough/end.script): along the corridor
// and down the shaft until the fall below y -16000 ends the game, then a second run that starts
// the level again from the saves the first run wrote.
#include "PlaythroughRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace playthrough;

const char* const LoadingToEnd = ".\\Levels\\LoadingToEnd.level";
const char* const End = ".\\Levels\\End.level";
const char* const LoadingToStartScreen = ".\\Levels\\LoadingToStartScreen.level";

// The fall passes y -16000 at about frame 2625 and the fade ends about 100 frames later.
const long long FramesToFade = 2680;

class EndPlaythrough : public LevelPlaythrough<EndPlaythrough> {
protected:
    static void SetUpTestSuite() {
        Play(LoadingToEnd, FramesToFade, "end.script", End, 150, "10 hold A 60\n90 tap R\n");
    }
};

TEST_F(EndPlaythrough, TheCheckpointBeforeTheShaftIsReachedAndSaved) {
    EXPECT_EQ(LevelsShown(*play), (std::vector<std::string>{LoadingToEnd, End}));
    std::vector<size_t> flashes = FramesSending(*play, "Flash", End);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_GT(X(play->frames[flashes[0]]), 10000);
    EXPECT_EQ(Lines(saves->Path() / "TalveSaves" / "End.sav"),
              (std::vector<std::string>{"10000 0", "10000 100", "1", "EndCheckpoints", "EndSaves"}));
}

TEST_F(EndPlaythrough, FallingBelowMinus16000EndsTheGameInEveryFrameAfter) {
    std::vector<size_t> sent = FramesSending(*play, "NextLevel", End);
    ASSERT_FALSE(sent.empty());
    EXPECT_LT(Y(play->frames[sent[0]]), -16000);
    EXPECT_GE(Y(play->frames[sent[0] - 1]), -16000) << "sent in the first frame below";
    EXPECT_EQ(sent.size(), play->frames.size() - sent[0]) << "and in every frame after it";
    EXPECT_GT(static_cast<double>(sent[0] - FirstFrameOf(*play, End)) / 60.0, 30)
        << "a long walk and a long fall";

    const Json& dump = play->dump;
    EXPECT_EQ(dump["nextLevel"].string, LoadingToStartScreen);
    std::vector<const Json*> fades = Objects(dump, "Transition.txt");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_NEAR((*fades[0])["sprite"]["opacity"].number,
                0.01 * static_cast<double>(FramesToFade - 1 - sent[0]), 0.03);
}

TEST_F(EndPlaythrough, EveryKindOfLightAnswersThePlayer) {
    const Json& dump = play->dump;
    const double px = dump["playerPosition"][0].number, py = dump["playerPosition"][1].number;

    // Lanterns turn to the player: far above him now, they all look almost straight down.
    std::vector<const Json*> eyes = Objects(dump, "EndEye.txt");
    ASSERT_FALSE(eyes.empty());
    for (const Json* eye : eyes) {
        const double ex = (*eye)["transform"]["position"][0].number,
                     ey = (*eye)["transform"]["position"][1].number;
        if (ey + 16000 > 2000) {
            double expected = std::atan2(py - ey, px - ex) * 180 / std::numbers::pi;
            if (expected < 0)
                expected += 360;
            EXPECT_NEAR((*eye)["transform"]["rotation"].number, expected, 1.5);
        }
    }
    // Stars have spun, lamps swing within their arc, orbs are at full light past x 10000.
    for (const Json* star : Objects(dump, "EndStar.txt"))
        EXPECT_GT(std::fabs((*star)["transform"]["rotation"].number), 1000);
    for (const Json* lamp : Objects(dump, "EndLamp.txt")) {
        EXPECT_GE((*lamp)["transform"]["rotation"].number, -8.3);
        EXPECT_LE((*lamp)["transform"]["rotation"].number, 13.3);
    }
    std::vector<const Json*> orbs = Objects(dump, "EndOrb.txt");
    ASSERT_FALSE(orbs.empty());
    for (const Json* orb : orbs)
        EXPECT_FLOAT_EQ(static_cast<float>((*orb)["sprite"]["opacity"].number), 1);
    std::set<std::string> bulbStates;
    for (const Json* bulb : Objects(dump, "EndBulb.txt"))
        bulbStates.insert((*bulb)["animation"]["current"].string);
    for (const std::string& state : bulbStates)
        EXPECT_TRUE(state == "Normal" || state == "Light") << state;
    // Below y -1000 the hearts sound the end.
    std::vector<const Json*> hearts = Objects(dump, "EndHeart.txt");
    ASSERT_FALSE(hearts.empty());
    for (const Json* heart : hearts)
        EXPECT_TRUE((*heart)["audio"]["ComaEnd.wav"]["playing"].boolean);
}

TEST_F(EndPlaythrough, RestartingPutsThePlayerBackAtTheEdgeOfTheShaft) {
    ASSERT_EQ(replay->frames.size(), 150u);
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[0])), 10000);
    EXPECT_LT(X(replay->frames[89]), 9900);
    EXPECT_FLOAT_EQ(static_cast<float>(X(replay->frames[90])), 10000);
    EXPECT_FLOAT_EQ(static_cast<float>(Y(replay->frames[90])), 100);
}

} // namespace
