// The forest's white-out, the single reactions to the player, the forest ambience and the
// brother's path flags; and every story behaviour made by its name.
#include "StoryGame.h"

#include "audio/CompAudio.h"
#include "gameplay/Flash2Behavior.h"
#include "gameplay/ForestBehavior.h"
#include "gameplay/ObjectLevel3.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/ReactPlayerBehavior.h"
#include "gameplay/WaypointGraph.h"
#include "graphics/RandomGenerator.h"
#include "graphics/Sprite.h"
#include "mass/ClickCompMass.h"
#include "objects/CompTransform.h"
#include "objects/TextDeserializer.h"
#include "simulation/CompAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

// ---------------------------------------------------------------- registration

TEST(StoryBehaviours, EachIsMadeByItsNameWritesItsNameAndSubscribesOnce) {
    // Each row holds the words that make the behaviour, the text it must write back and the events
    // it must listen to; an empty event list checks no subscription.
    struct Case {
        const char* block;
        const char* written;
        std::vector<const char*> events;
    };
    const Case cases[] = {
        {"LionBehavior 1 2 3 4 5 6 0.5 9", "LionBehavior\n1\n2\n3\n4\n5\n6\n0.5\n9\n", {}},
        {"LionFlagBehavior 1 2 3 4 5 6", "LionFlagBehavior\n1\n2\n3\n4\n5\n6\n", {"LionOpening"}},
        {"GunMagazineBehavior", "GunMagazineBehavior\n", {"MagazineIn", "MouthOpened", "MouthClosed"}},
        {"GunBehavior", "GunBehavior\n", {"MagazineIn"}},
        {"BulletBehavior", "BulletBehavior\n", {"Shoot"}},
        {"DianaBehavior", "DianaBehavior\n", {"BulletHit"}},
        {"TobrinBehavior", "TobrinBehavior\n", {"BulletHit"}},
        {"PhotoBehavior", "PhotoBehavior\n", {"PhotoAppears"}},
        {"AnimationPart1Behavior", "AnimationPart1Behavior\n", {"PhotoAppears"}},
        {"CircusSoundBehavior", "CircusSoundBehavior\n", {"Shoot"}},
        {"CameraInterpoletionBehavior", "CameraInterpoletionBehavior\n", {"GameStart", "MagazineIn"}},
        {"ChupeteBehavior", "ChupeteBehavior\n", {}},
        {"BabyBehavior", "BabyBehavior\n", {"BabySound"}},
        {"BabyroomAnimationBehavior", "BabyroomAnimationBehavior\n", {"BabyAnimation"}},
        {"Flash2Behavior", "Flash2Behavior\n", {"Flash2"}},
        {"ReactPlayerBehavior 3", "ReactPlayerBehavior\n3\n", {}},
        {"ForestBehavior", "ForestBehavior\n", {}},
        {"ObjectLevel3", "ObjectLevel3\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // A new engine for each row, so that neither handlers nor listed behaviours carry over.
        StoryGame game;
        // Without a space find gives npos and substr keeps the whole word, so "GunBehavior" and
        // "ReactPlayerBehavior 3" both yield their type name.
        const std::string type = std::string(c.block).substr(0, std::string(c.block).find(' '));
        GameObject* object =
            game.Make(std::string("CompTransform 0 0 1 1 0 Sprite a.png 0 0 0 0 1 0 1 ") + c.block);
        auto* behavior = object->Get<CompBehavior>(type);
        ASSERT_NE(behavior, nullptr);
        EXPECT_EQ(behavior->GetName(), type);
        EXPECT_EQ(behavior->machine, nullptr);
        TextDeserializer writer;
        behavior->Serialize(writer);
        EXPECT_EQ(writer.Text(), c.written);
        // Repeating the call must leave one handler for each event, otherwise every send would be
        // answered twice.
        object->Initialize(); // a placed object is initialised twice
        for (const char* e : c.events)
            EXPECT_EQ(GetEvent(e).handlers.size(), 1u) << e;
        object->Destroy();
        for (const char* e : c.events)
            EXPECT_TRUE(GetEvent(e).handlers.empty()) << e;
        auto& list = game.engine->gameLogicManager->behaviors;
        // Only the address is compared; the destroyed behaviour is not read through the pointer.
        const bool listed = std::find(list.begin(), list.end(), behavior) != list.end();
        // These three take themselves off the manager's list inside Destroy; the others are still
        // on it right afterwards, although their handlers are gone.
        const bool leavesInDestroy =
            type == "ForestBehavior" || type == "ObjectLevel3" || type == "CameraInterpoletionBehavior";
        EXPECT_EQ(listed, !leavesInDestroy);
    }
}

// ---------------------------------------------------------------- the white-out

class WhiteOut : public ::testing::Test {
protected:
    // The sprite's last value is its opacity, 0 here, so the white picture starts out invisible.
    // Both sounds sit on the same object and are started by the event.
    WhiteOut() {
        flash =
            game.MakeBehavior<Flash2Behavior>("CompTransform 0 0 2000 1125 0 Sprite w.png 800 0 0 0 1 1 0 "
                                              "CompAudio .\\Audio\\SoundOfDeath.wav 1 600 3000 0 "
                                              ".\\Audio\\Flash.wav 1 600 3000 0 EndCompAudio",
                                              "Flash2Behavior");
    }
    float Opacity() const { return flash->sprite->opacity; }
    bool Playing(const char* sound) {
        bool playing = false;
        game.audio->IsPlaying(flash->owner->Get<CompAudio>()->sounds.at(sound).channel, playing);
        return playing;
    }
    StoryGame game{true};
    Flash2Behavior* flash = nullptr;
};

TEST_F(WhiteOut, HoldsFadesWaitsAndThenEndsTheLevelInEveryUpdate) {
    game.Behaviours(5);
    EXPECT_FLOAT_EQ(Opacity(), 0) << "waits for its event";
    SendEvent("Flash2");
    // Checked before any update runs: the event handler itself starts the sounds.
    EXPECT_TRUE(Playing("SoundOfDeath.wav"));
    EXPECT_TRUE(Playing("Flash.wav"));
    for (int update = 1; update <= 200; ++update) {
        game.Behaviours();
        ASSERT_EQ(Opacity(), 1.0f) << update;
        // If this restarted the hold, the countdown would not be at 0 after update 200.
        if (update == 100)
            SendEvent("Flash2"); // ignored while it flashes
    }
    EXPECT_EQ(flash->countdown, 0);
    int fast = 0, slow = 0;
    // Each round measures one fade step as the difference between the opacity before and after an
    // update.
    for (float before = Opacity(); Opacity() > 0; before = Opacity()) {
        game.Behaviours();
        const float step = before - Opacity();
        // The speed depends on the opacity before the step: 0.01 above 0.45 and 0.005 from there
        // down.
        if (before > 0.45f) {
            EXPECT_NEAR(step, 0.01f, 1e-4f);
            ++fast;
        } else {
            // The last step may be shorter than 0.005, because the opacity stops at 0.
            EXPECT_NEAR(step, std::min(before, 0.005f), 1e-4f);
            ++slow;
        }
        // Ends the test if the fade never reaches 0, instead of looping for ever.
        ASSERT_LT(fast + slow, 1000);
    }
    // From 1 to 0.45 takes 0.55 / 0.01 = 55 steps and from 0.45 to 0 takes 0.45 / 0.005 = 90.
    // Float rounding can move one step across the limit, hence the tolerance of 1.
    EXPECT_NEAR(fast, 55, 1);
    EXPECT_NEAR(slow, 90, 1);
    EXPECT_EQ(flash->countdown, 50) << "the wait starts when the fade reaches 0";
    // Fifty updates use up the countdown without a send; the one after them sends.
    game.Behaviours(50);
    EXPECT_EQ(game.Sends("NextLevel"), 0);
    game.Behaviours();
    EXPECT_EQ(game.Sends("NextLevel"), 1);
    game.Behaviours(3);
    // One send before and three more now: the behaviour stays in its last phase and sends in each
    // update.
    EXPECT_EQ(game.Sends("NextLevel"), 4);
    EXPECT_TRUE(flash->flashing);
}

// The forest's edge (ForestEdge.level): the player walks past x 16000, which sends "Flash2" in
// every update from then on; only the first starts the white-out.
TEST(WhiteOutScene, EndsTheForestFourHundredUpdatesAfterThePlayerPassesItsEdge) {
    const char* const level = ".\\Levels\\ForestEdge.level";
    const std::string walk = "5 hold D 120\n";
    SceneRun run = SceneRun::Of(level, 700, walk);
    const std::vector<int> flashes = run.FramesSending("Flash2"), next = run.FramesSending("NextLevel");
    // A large count shows that the event repeats, and makes front() below valid.
    ASSERT_GT(flashes.size(), 300u);
    ASSERT_FALSE(next.empty());
    // 200 updates at full opacity, about 55 + 90 of fading, 50 of waiting, then the send.
    EXPECT_NEAR(next.front() - flashes.front(), 396, 2);
    // As many sends as frames from the first to the last means there is no gap.
    EXPECT_EQ(next.size(), static_cast<size_t>(next.back() - next.front() + 1)) << "sent in every update";
    EXPECT_EQ(run.dump["level"].string, ".\\Levels\\After.level");

    // A run of n frames ends with frame n - 1, so this one stops right after the frame that first
    // sent "Flash2".
    SceneRun started = SceneRun::Of(level, flashes.front() + 1, walk);
    const Json& white = started.Object("WhiteOut");
    EXPECT_EQ(white["sprite"]["opacity"].number, 1);
    EXPECT_TRUE(white["audio"]["SoundOfDeath.wav"]["playing"].boolean);
    EXPECT_TRUE(white["audio"]["Flash.wav"]["playing"].boolean);
    SceneRun held = SceneRun::Of(level, flashes.front() + 200, walk);
    EXPECT_EQ(held.Object("WhiteOut")["sprite"]["opacity"].number, 1);
    // The hold is 200 updates, yet 1 is left after 200 frames: the frame of the event does not
    // count. That is why the send comes 200 + 55 + 90 + 50 + 1 = 396 frames after the event.
    EXPECT_EQ(held.Behavior("WhiteOut", "Flash2Behavior")["countdown"].number, 1);
    // Stops one frame before the first "NextLevel": faded out, the wait used up, the send due in
    // the next update.
    SceneRun waiting = SceneRun::Of(level, next.front(), walk);
    EXPECT_EQ(waiting.Object("WhiteOut")["sprite"]["opacity"].number, 0);
    EXPECT_EQ(waiting.Behavior("WhiteOut", "Flash2Behavior")["countdown"].number, 0);

    // The watcher has turned to where the player stopped.
    const Json& watcher = held.Object("Watcher")["transform"];
    const Json& player = held.dump["playerPosition"];
    // The direction runs from the watcher to the player, the same sign that FacingAngle expects.
    const float dx = static_cast<float>(player[0].number - watcher["position"][0].number);
    const float dy = static_cast<float>(player[1].number - watcher["position"][1].number);
    EXPECT_NEAR(watcher["rotation"].number, ReactPlayerBehavior::FacingAngle(dx, dy), 1e-3);
}

// ---------------------------------------------------------------- reactions to the player

class Reactions : public ::testing::Test {
protected:
    // The object stands at (1000, 1000), and the cases count their offsets from there. Passing
    // another `extra` leaves out the sprite or adds audio.
    ReactPlayerBehavior* React(int type, const std::string& extra = "Sprite r.png 3 0 0 0 1 0 1") {
        return game.MakeBehavior<ReactPlayerBehavior>("CompTransform 1000 1000 50 50 0 " + extra,
                                                      "ReactPlayerBehavior " + std::to_string(type));
    }
    // Sets the global position that the behaviour reads, so no player object is needed.
    void Player(float x, float y) { playerPosition = {x, y}; }
    // The position is global and outlives the game, so it is put back for the next test.
    ~Reactions() override { playerPosition = {0, 0}; }
    StoryGame game{true};
};

TEST_F(Reactions, FacingThePlayerGivesTheAngleFromZeroToThreeSixtyOrMinusNinety) {
    struct Case {
        float dx, dy, angle;
    };
    // Negative angles are raised by 360: (100, -100) is -45 and becomes 315, (-100, -100) is -135
    // and becomes 225. Straight along negative y stays -90 instead of 270, also when dx is as
    // small as 0.0005.
    const Case cases[] = {{-100, 0, 180},    {0, -50, -90},       {100, -100, 315},
                          {0, 50, 90},       {100, 0, 0},         {100, 100, 45},
                          {-100, -100, 225}, {0.0005f, -10, -90}, {-100, 100, 135}};
    // One object takes all the rows, so each angle must be set outright and not added to the last.
    ReactPlayerBehavior* react = React(ReactPlayerBehavior::Face);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Player(1000 + c.dx, 1000 + c.dy);
        game.Behaviours();
        EXPECT_NEAR(react->transform->rotation, c.angle, 1e-3f);
    }
}

TEST_F(Reactions, FadingInFollowsThePlayerAcrossTheLevel) {
    // The opacity rises evenly from x 5500 to 10000 and is held to 0 and 1 outside: 7750 gives
    // 2250 / 4500 = 0.5.
    const std::pair<float, float> cases[] = {{0, 0}, {5500, 0}, {7750, 0.5f}, {10000, 1}, {15000, 1}};
    ReactPlayerBehavior* react = React(ReactPlayerBehavior::FadeIn);
    for (auto [px, opacity] : cases) {
        Player(px, 0);
        game.Behaviours();
        EXPECT_FLOAT_EQ(react->sprite->opacity, opacity) << px;
    }
    React(ReactPlayerBehavior::FadeIn, ""); // without a sprite it does nothing
    game.Behaviours();
}

TEST_F(Reactions, SpinningAndSwinging) {
    ReactPlayerBehavior* spin = React(ReactPlayerBehavior::Spin);
    ReactPlayerBehavior* swing = React(ReactPlayerBehavior::Swing);
    float low = 0, high = 0;
    int turns = 0;
    // The swing is taken to start downwards; if it starts upwards, the first update counts as one
    // turn.
    float previous = 0, step = -0.2f;
    for (int update = 1; update <= 600; ++update) {
        game.Behaviours();
        const float r = swing->transform->rotation, d = r - previous;
        ASSERT_NEAR(std::fabs(d), 0.2f, 1e-3f) << update;
        // A change of sign between two steps is a turn.
        if ((d > 0) != (step > 0))
            ++turns;
        step = d;
        previous = r;
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // Twenty degrees in each update, never wrapped at 360: 600 updates give 12000.
    EXPECT_FLOAT_EQ(spin->transform->rotation, 600 * 20.0f);
    // The swing turns back only after passing 13 or -8, so it can overshoot by one step of 0.2, to
    // 13.2 or -8.2.
    EXPECT_GT(high, 13);
    EXPECT_LE(high, 13.2f + 1e-3f);
    EXPECT_LT(low, -8);
    EXPECT_GE(low, -8.2f - 1e-3f);
    // A sweep over the 21 degrees takes a little over 105 updates, so 600 updates have room for at
    // least four turns.
    EXPECT_GE(turns, 4) << "back and forth";
}

TEST_F(Reactions, TheEndingSoundStartsBelowMinusThousandAndPlaysOnce) {
    ReactPlayerBehavior* react =
        React(ReactPlayerBehavior::EndingSound, "CompAudio .\\Audio\\ComaEnd.wav 1 600 3000 0 EndCompAudio");
    SoundSlot& slot = react->owner->Get<CompAudio>()->sounds.at("ComaEnd.wav");
    // The limit itself does not count: at -1000 the channel is still 0, at -1001 the sound starts.
    Player(0, -1000);
    game.Behaviours(3);
    EXPECT_EQ(slot.channel, 0u);
    Player(0, -1001);
    game.Behaviours();
    const ChannelHandle first = slot.channel;
    ASSERT_NE(first, 0u);
    // The player stays below the limit all the time; an unchanged channel handle shows that the
    // sound was not started anew.
    for (int update = 0; update < 10; ++update) {
        Player(0, -1100 - 10.0f * static_cast<float>(update));
        game.Behaviours();
        EXPECT_EQ(slot.channel, first) << "started again in update " << update;
    }
    React(ReactPlayerBehavior::EndingSound, ""); // without audio it does nothing
    game.Behaviours();
}

TEST_F(Reactions, FlickerDrawsTheSameLightsInEveryHeadlessRunAndHoldsEachForEightyUpdates) {
    const std::string animations = "CompAnimation Normal n.png 1 AnimationEnd Light l.png 1 AnimationEnd "
                                   "CompAnimationEnd";
    auto record = [&](StoryGame& g) {
        // The generator is shared by the whole process, so without the reset the second recording
        // would carry on where the first one stopped and draw other lights.
        RandomGenerator::Shared().Seed(1); // the generator as a fresh process has it
        auto* react = g.MakeBehavior<ReactPlayerBehavior>(
            "CompTransform 0 0 1 1 0 Sprite n.png 3 0 0 0 1 0 1 " + animations, "ReactPlayerBehavior 5");
        std::vector<int> lights;
        CompAnimation& animation = *react->owner->Get<CompAnimation>();
        for (int update = 0; update < 4000; ++update) {
            g.Behaviours();
            // The countdown holds its full value only in the update that switches the light on, so
            // each light is recorded once, by its first update.
            if (react->countdown == ReactPlayerBehavior::LightFrames) {
                lights.push_back(update);
                EXPECT_EQ(animation.current, "Light");
            }
            if (update == 0) {
                EXPECT_EQ(animation.current, "Normal");
            }
        }
        return lights;
    };
    std::vector<int> first = record(game);
    StoryGame other;
    std::vector<int> second = record(other);
    EXPECT_EQ(first, second);
    // A light has to run out before the next can be drawn, so two starts lie more than LightFrames
    // apart.
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_GT(first[i] - first[i - 1], ReactPlayerBehavior::LightFrames);
    // Two empty recordings would be equal as well and skip the loop above.
    EXPECT_GE(first.size(), 2u) << "it does light up";
}

TEST_F(Reactions, OtherTypesLeaveTheObjectAlone) {
    for (int type : {0, 7, -1}) {
        ReactPlayerBehavior* react = React(type);
        // A position that the real types would react to: it would turn a facing object and fade a
        // sprite to 0, so rotation 0 and opacity 1 show that nothing ran.
        Player(5000, -5000);
        game.Behaviours();
        EXPECT_FLOAT_EQ(react->transform->rotation, 0) << type;
        EXPECT_FLOAT_EQ(react->sprite->opacity, 1) << type;
    }
}

// ---------------------------------------------------------------- the forest

TEST(Forest, TheAmbienceIsHeldWhileTheBoxStandsAtStageOne) {
    StoryGame game(true);
    GameObject* box =
        game.Make("CompTransform 0 0 60 60 0 ClickCompMass 0 650 5 60 60 20 110 110 "
                  "EndClickCompMass CompAudio .\\Audio\\ForestLoop.wav 1 600 3000 1 EndCompAudio "
                  "ForestBehavior");
    auto& slot = box->Get<CompAudio>()->sounds.at("ForestLoop.wav");
    // Asks the device again on each call, so it can be used before and after the stage changes.
    auto paused = [&] {
        bool p = false;
        game.audio->GetPaused(slot.channel, p);
        return p;
    };
    // The loop is already playing once the object is made, so there is a channel to pause.
    ASSERT_NE(slot.channel, 0u);
    game.Behaviours(3);
    EXPECT_FALSE(paused());
    // Set directly in place of working the box; a single pass must then pause the loop.
    box->Get<ClickCompMass>()->StageIndex = 1;
    game.Behaviours();
    EXPECT_TRUE(paused());
}

TEST(PathFlags, SetByTheBoxPositionAndKept) {
    struct Case {
        float x, y;
        bool a, b;
    };
    // Flag a needs x above 1080 and flag b x above 2320, and both need y above 740, all strict.
    // The last three rows each sit on one limit.
    const Case cases[] = {{1081, 741, true, false},
                          {2321, 741, true, true},
                          {1080, 800, false, false},
                          {2321, 740, false, false},
                          {2320, 741, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // The flags live in a global graph and are kept once set; the new game gives each row
        // cleared ones.
        StoryGame game;
        auto* marker = game.MakeBehavior<ObjectLevel3>("CompTransform " + std::to_string(c.x) + " " +
                                                           std::to_string(c.y) + " 100 100 0",
                                                       "ObjectLevel3");
        game.Behaviours();
        EXPECT_EQ(gWaypointGraph->pathFlagA, c.a);
        EXPECT_EQ(gWaypointGraph->pathFlagB, c.b);
        // Far outside both areas, so a behaviour that worked the flags out afresh in each pass
        // would clear them here.
        marker->owner->Get<CompTransform>()->position = {0, 0};
        game.Behaviours();
        EXPECT_EQ(gWaypointGraph->pathFlagA, c.a) << "kept when the box moves back";
        EXPECT_EQ(gWaypointGraph->pathFlagB, c.b);
    }
}

} // namespace
