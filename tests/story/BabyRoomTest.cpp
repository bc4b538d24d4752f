// The baby room: the dummy, the baby and the closing pictures, alone and as the chain of the
// fixture level Nursery.level (the dummy glides past x 10700 in its first half second).
#include "StoryGame.h"

#include "audio/CompAudio.h"
#include "gameplay/BabyBehavior.h"
#include "gameplay/ChupeteBehavior.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"

#include <fstream>
#include <sstream>

namespace {

TEST(Baby, EachBabySoundShrinksLowersAndAtLastHidesIt) {
    struct Case {
        float scale, y;
        float scaleAfter, yAfter;
        float opacityAfter;
    };
    const Case cases[] = {
        {400, 500, 400 * 0.9995f, 500 - 0.085f, 1},       // shrinks and sinks
        {150, 385, 150, 385, 0},                          // neither at the limits; small enough to hide
        {273.1f, 386, 273.1f * 0.9995f, 386 - 0.085f, 0}, // hidden by the value after shrinking
        {273.2f, 600, 273.2f * 0.9995f, 600 - 0.085f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A fresh game for each case, so the event meets a single baby in its starting state.
        StoryGame game;
        auto* baby = game.MakeBehavior<BabyBehavior>(
            "CompTransform 11000 " + std::to_string(c.y) + " " + std::to_string(c.scale) + " " +
                std::to_string(c.scale) + " 0 Sprite baby.png 8 0 0 0 1 0 1",
            "BabyBehavior");
        SendEvent("BabySound");
        // Shrinking multiplies the scale by 0.9995 and sinking takes 0.085 off y. For hiding,
        // 273.1 becomes about 272.96 and is hidden, while 273.2 becomes about 273.06 and stays
        // visible, so the limit lies between those two results.
        const CompTransform& t = *baby->owner->Get<CompTransform>();
        EXPECT_FLOAT_EQ(t.scale.x, c.scaleAfter);
        EXPECT_FLOAT_EQ(t.scale.y, c.scaleAfter);
        EXPECT_FLOAT_EQ(t.position.y, c.yAfter);
        EXPECT_FLOAT_EQ(baby->owner->Get<Sprite>()->opacity, c.opacityAfter);
    }
}

// The words of one of the room's object files, without its end word.
std::string RoomObject(const std::string& file) {
    // The path starts from the source directory, so the test does not depend on the working
    // directory. A file that cannot be opened gives an empty body.
    std::ifstream in(std::string(TALVE_SOURCE_DIR) + "/content/Objects/" + file);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // Cuts at the last ENDFILE. Without one, rfind returns npos and substr keeps the whole text.
    return body.substr(0, body.rfind("ENDFILE"));
}

TEST(Baby, TheRoomsCryingFaceGivesWayToTheCalmOneAtTheFirstLaugh) {
    StoryGame game(true);
    GameObject* crying = game.Make(RoomObject("BabyroomBaby.txt"));
    GameObject* calm = game.Make(RoomObject("BabyroomBabyCalm.txt"));
    ASSERT_NE(crying->Get<BabyBehavior>(), nullptr);
    // Compared before the event is sent, since BabySound can shrink the crying face and the two
    // would then differ.
    EXPECT_EQ(crying->Get<CompTransform>()->scale, calm->Get<CompTransform>()->scale)
        << "the calm face, drawn behind, shows nowhere around the crying one";
    EXPECT_FLOAT_EQ(crying->Get<Sprite>()->opacity, 1);
    SendEvent("BabySound");
    EXPECT_FLOAT_EQ(crying->Get<Sprite>()->opacity, 0) << "hidden while the laugh starts";
}

TEST(Baby, TheLaughSentInEveryUpdateTakesOneChannelAndStopsTheCrying) {
    StoryGame game(true);
    auto* baby =
        game.MakeBehavior<BabyBehavior>("CompTransform 11000 500 400 400 0 Sprite baby.png 8 0 0 0 1 0 1 "
                                        "CompAudio .\\Audio\\Cry.wma 1 600 3000 1 "
                                        ".\\Audio\\ChildLaugh.wav 1 600 3000 0 EndCompAudio",
                                        "BabyBehavior");
    auto& sounds = baby->owner->Get<CompAudio>()->sounds;
    SendEvent("BabySound");
    // Sounds are looked up by bare file name, without the directory given in the object text. The
    // handle is kept by value so that later events can be compared with it; a restart on another
    // channel would change it.
    const ChannelHandle laugh = sounds.at("ChildLaugh.wav").channel;
    ASSERT_NE(laugh, 0u);
    for (int update = 0; update < 10; ++update) {
        SendEvent("BabySound");
        EXPECT_EQ(sounds.at("ChildLaugh.wav").channel, laugh) << "started again in update " << update;
    }
    bool playing = false, paused = false;
    game.audio->IsPlaying(laugh, playing);
    EXPECT_TRUE(playing);
    // The crying is paused rather than ended, so its channel can still be queried.
    game.audio->GetPaused(sounds.at("Cry.wma").channel, paused);
    EXPECT_TRUE(paused);
}

TEST(Dummy, CallsTheBabyOnlyBeyondItsGoalAndFadesOnceCalled) {
    StoryGame game;
    auto* dummy = game.MakeBehavior<ChupeteBehavior>(
        "CompTransform 10700 100 40 40 0 Sprite d.png 9 0 0 0 1 0 1", "ChupeteBehavior");
    Sprite& sprite = *dummy->owner->Get<Sprite>();
    game.Behaviours(3);
    // The comparison is strict: standing exactly on the goal for three updates sends nothing.
    EXPECT_EQ(game.Sends("BabyAnimation"), 0) << "x 10700 is not beyond it";
    EXPECT_FLOAT_EQ(sprite.opacity, 1);
    dummy->transform->position.x = 10701;
    game.Behaviours(2);
    // Both events go out again in every update spent beyond the goal, hence two of each after two
    // updates.
    EXPECT_EQ(game.Sends("BabyAnimation"), 2);
    EXPECT_EQ(game.Sends("BabySound"), 2);
    EXPECT_FLOAT_EQ(sprite.opacity, 0.9f);
    dummy->transform->position.x = 100; // carried back: the fade goes on, the calls stop
    // Two updates took 0.1 off the opacity. Even at 0.05 an update the remaining 0.9 is gone after
    // 18, so 30 updates also show that it rests at 0 and does not go negative.
    game.Behaviours(30);
    EXPECT_EQ(game.Sends("BabySound"), 2);
    EXPECT_FLOAT_EQ(sprite.opacity, 0);
}

constexpr const char* Nursery = ".\\Levels\\Nursery.level";

TEST(BabyRoomChain, TheFiftySecondFinishedPictureEndsTheLevel) {
    // 51 pictures take 0.1 s after the first "BabyAnimation", the last one a second.
    SceneRun run = SceneRun::Of(Nursery, 200);
    const std::vector<int> calls = run.FramesSending("BabyAnimation");
    const std::vector<int> next = run.FramesSending("NextLevel");
    // Both assertions guard the indexing of calls[0] and next[0] below.
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GT(next[0], calls[0] + 50);
    EXPECT_EQ(run.FramesSending("BabySound"), calls) << "both in every update past the goal";
    EXPECT_EQ(run.dump["level"].string, ".\\Levels\\After.level") << "the fade took the level on";

    // Frames count from 0, so a run of next[0] frames ends just before the one that sends
    // "NextLevel", and one frame more includes it. The counter going from 51 to 52 across that
    // frame ties the event to the last picture.
    SceneRun before = SceneRun::Of(Nursery, next[0]);
    EXPECT_EQ(before.dump["storyCounters"]["babyroomFinished"].number, 51);
    EXPECT_EQ(before.Sent("NextLevel"), 0);
    SceneRun after = SceneRun::Of(Nursery, next[0] + 1);
    EXPECT_EQ(after.dump["storyCounters"]["babyroomFinished"].number, 52);

    // Read from the earlier run, where the room is still loaded; the full run has already moved on
    // to the next level.
    const Json& dummy = before.Object("Dummy");
    EXPECT_TRUE(dummy["behaviors"]["ChupeteBehavior"]["triggered"].boolean);
    EXPECT_EQ(dummy["sprite"]["opacity"].number, 0);
    const Json& baby = before.Object("Baby");
    EXPECT_LT(baby["transform"]["scale"][0].number, 400);
    EXPECT_LT(baby["transform"]["position"][1].number, 500);
    EXPECT_TRUE(baby["audio"]["Cry.wma"]["paused"].boolean);
}

} // namespace
