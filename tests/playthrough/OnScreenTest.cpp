// Every scripted playthrough keeps the player inside the view while the camera follows him. The
// camera looks ahead by his velocity, so a speed that does not move him (a push against a box
// that cannot go further) would scroll the view away from him.
#include "PlaythroughRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace playthrough;

struct Playthrough {
    const char* start;
    long long frames;
    const char* script;
};

// The share of the view's half-width, 640 screen pixels, that the player may be off its centre.
const double MostOffCentre = 0.75;

class OnScreen : public testing::TestWithParam<Playthrough> {};

// Only sideways: the view's height is left out, since the intro's long fall from its credits
// outruns the camera's vertical follow for about a second. Scripted camera moves (cut-scenes, and
// the circus act from "MagazineIn" on, where the camera goes to the photo) are not following him.
TEST_P(OnScreen, ThePlayerStaysInsideTheViewWhileTheCameraFollowsHim) {
    const Playthrough& p = GetParam();
    SaveFolder saves;
    SimRun run = Simulate(p.start, p.frames, saves.String(), ScriptPath(p.script));
    ASSERT_EQ(run.frames.size(), static_cast<size_t>(p.frames));
    double worst = 0;
    long long worstFrame = -1;
    for (const Json& frame : run.frames) {
        bool act = false;
        for (const Json& event : frame["events"].items)
            act = act || event.string == "MagazineIn";
        if (act)
            break;
        const std::string level = frame["level"].string;
        if (frame["cutscene"].boolean || level.find("Loading") != std::string::npos ||
            level.find("StartScreen") != std::string::npos)
            continue;
        const Json& camera = frame["camera"];
        const double halfWidth = 640 / camera["scale"][0].number;
        const double off = std::fabs(X(frame) - camera["position"][0].number) / halfWidth;
        if (off > worst) {
            worst = off;
            worstFrame = static_cast<long long>(frame["frame"].number);
        }
    }
    EXPECT_LT(worst, MostOffCentre) << p.script << ", frame " << worstFrame;
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, OnScreen,
    testing::Values(Playthrough{".\\Levels\\StartScreen.level", 3900, "intro.script"},
                    Playthrough{".\\Levels\\LoadingToBabyroom.level", 4100, "babyroom.script"},
                    Playthrough{".\\Levels\\LoadingToCircus.level", 3480, "circus.script"},
                    Playthrough{".\\Levels\\LoadingToForest.level", 6150, "forest.script"},
                    Playthrough{".\\Levels\\LoadingToEnd.level", 2680, "end.script"}),
    [](const testing::TestParamInfo<Playthrough>& testInfo) {
        std::string name = testInfo.param.script;
        return name.substr(0, name.find('.'));
    });

} // namespace
