// The circus scene: the lion and its mouth, the magazine, the gun, and the whole chain from a
// pushed slide box to "NextLevel" in the fixture level Ring.level.
#include "StoryGame.h"

#include "audio/CompAudio.h"
#include "gameplay/GunBehavior.h"
#include "gameplay/GunMagazineBehavior.h"
#include "gameplay/LionBehavior.h"
#include "gameplay/LionFlagBehavior.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/TextDeserializer.h"

#include <filesystem>

namespace {

// Drives the circus behaviours one at a time in a small engine, then runs the same chain as a full
// scene. Setting a share on the lion sends "LionOpening", and the flag object, which knows the
// lion only through that event, moves with it and sends "MouthOpened" or "MouthClosed". The
// magazine listens for those and sends "MagazineIn" once it is in place, and that starts the gun's
// slide and its "Shoot". The scene runs then follow the events by frame up to "NextLevel". Counts
// of sends add up over a test, so the order of the calls matters.
class Lion : public ::testing::Test {
protected:
    // The first six numbers are two rotations, then a start and an end position. Share 0.5 puts
    // the lion at rotation -15 and position (1600, 325), and the flag at rotation 30 and position
    // (200, 300).
    Lion() {
        lion = game.MakeBehavior<LionBehavior>("CompTransform 0 0 300 200 0",
                                               "LionBehavior 0 -30 1500 300 1700 350 0 7");
        flag = game.MakeBehavior<LionFlagBehavior>(
            "CompTransform 0 0 200 80 0 CompAudio .\\Audio\\Lion.wav 1 600 3000 0 EndCompAudio",
            "LionFlagBehavior 10 50 100 200 300 400");
    }
    // Goes through the owner, so it serves the lion and the flag alike; the owner must have a
    // CompTransform, as the pointer is not checked.
    CompTransform& Pose(Component* c) { return *c->owner->Get<CompTransform>(); }

    // Built before the constructor body makes objects in it. The audio device is asked for because
    // a test reads the state of the lion's sound channel.
    StoryGame game{true};
    LionBehavior* lion = nullptr;
    LionFlagBehavior* flag = nullptr;
};

TEST_F(Lion, TakesThePoseForEachShareAndTellsWhetherTheMouthIsOpen) {
    struct Case {
        float share;
        bool open;
        long long opened, closed; // sends so far
        size_t tags;
    };
    // Closed at 0.5; opens above 0.8 (saved at once); a further share above only moves it.
    const Case cases[] = {{0.5f, false, 0, 1, 0}, {0.81f, true, 1, 1, 1}, {0.9f, true, 1, 1, 1}};
    // The rows share one lion, so each builds on the state the row before left and cannot be
    // reordered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        lion->SetPercentage(c.share);
        EXPECT_FLOAT_EQ(lion->LinkPercentage, c.share);
        // For share 0.81 this gives rotation -24.3 and position (1662, 340.5).
        EXPECT_FLOAT_EQ(Pose(lion).rotation, -30 * c.share);
        EXPECT_FLOAT_EQ(Pose(lion).position.x, 1500 + 200 * c.share);
        EXPECT_FLOAT_EQ(Pose(lion).position.y, 300 + 50 * c.share);
        // The test never touches the flag itself; the share can reach it only through the event.
        EXPECT_FLOAT_EQ(flag->percentage, c.share);
        EXPECT_FLOAT_EQ(Pose(flag).rotation, 10 + 40 * c.share);
        EXPECT_FLOAT_EQ(Pose(flag).position.x, 100 + 200 * c.share);
        EXPECT_FLOAT_EQ(Pose(flag).position.y, 200 + 200 * c.share);
        EXPECT_EQ(flag->mouthOpen, c.open);
        EXPECT_EQ(game.Sends("MouthOpened"), c.opened);
        EXPECT_EQ(game.Sends("MouthClosed"), c.closed);
        // The third row opens nothing new, so the tag count stays at 1.
        EXPECT_EQ(game.engine->gameStateManager->savedTags.size(), c.tags);
    }
    // One send for each SetPercentage, whether or not the mouth changes; the event keeps the
    // arguments of the last send.
    EXPECT_EQ(game.Sends("LionOpening"), 3);
    EXPECT_FLOAT_EQ(GetEvent("LionOpening").args["Percentage"].number, 0.9f);
    EXPECT_TRUE(
        std::filesystem::exists(GameStateManager::SavePath(game.engine->gameStateManager->GetLevelName())))
        << "the tag is written to the level's save at once";
    // Sounds are keyed by file name without the folder. Channel 0 means the sound was never
    // started, so that is ruled out before the device is asked.
    auto& slot = flag->owner->Get<CompAudio>()->sounds.at("Lion.wav");
    bool playing = false;
    ASSERT_NE(slot.channel, 0u);
    game.audio->IsPlaying(slot.channel, playing);
    EXPECT_TRUE(playing);
}

// The mouth opens only strictly above 0.8, so the limit itself counts as closed.
TEST_F(Lion, ExactlyPointEightIsClosedAndClosesAnOpenMouthAgain) {
    lion->SetPercentage(0.8f);
    EXPECT_FALSE(flag->mouthOpen);
    EXPECT_EQ(game.Sends("MouthOpened"), 0);
    lion->SetPercentage(0.95f);
    lion->SetPercentage(0.8f);
    EXPECT_FALSE(flag->mouthOpen);
    // One send from the first 0.8 and one from the last; 0.95 in between sends "MouthOpened"
    // instead.
    EXPECT_EQ(game.Sends("MouthClosed"), 2);
    EXPECT_TRUE(game.engine->gameStateManager->HasTag("LionOpen")) << "the saved tag stays";
}

TEST_F(Lion, ReadsItsBlockAndWritesItBackAndAnInitialisedFlagAnswersOnce) {
    TextDeserializer writer;
    lion->Serialize(writer);
    EXPECT_EQ(writer.Text(), "LionBehavior\n0\n-30\n1500\n300\n1700\n350\n0\n7\n");
    TextDeserializer flagWriter;
    flag->Serialize(flagWriter);
    EXPECT_EQ(flagWriter.Text(), "LionFlagBehavior\n10\n50\n100\n200\n300\n400\n");
    // The second call must not subscribe again: with two handlers the single share set below would
    // send "MouthClosed" twice.
    flag->Initialize(); // a placed object is initialised twice
    EXPECT_EQ(GetEvent("LionOpening").handlers.size(), 1u);
    lion->SetPercentage(0.3f);
    EXPECT_EQ(game.Sends("MouthClosed"), 1);
    // Destroying the object must take its handler out of the event, or a later send would still
    // reach it.
    flag->owner->Destroy();
    EXPECT_TRUE(GetEvent("LionOpening").handlers.empty());
}

// A magazine behaviour on an object at (x, y).
GunMagazineBehavior* MagazineAt(StoryGame& game, float x, float y) {
    // The first number after the sprite's file name is its z order, 5, which the tests compare
    // with the value after the magazine has gone in.
    return game.MakeBehavior<GunMagazineBehavior>("CompTransform " + std::to_string(x) + " " +
                                                      std::to_string(y) +
                                                      " 60 30 0 Sprite m.png 5 0 0 0 1 0 1",
                                                  "GunMagazineBehavior");
}

TEST(Magazine, GoesInOnlyPastItsGoalWithTheMouthOpenAndOnlyOnce) {
    struct Case {
        float x, y;
        bool in;
    };
    // In place means x above 9000 and y below 100, both strict: the second row sits on the x
    // limit, the third on the y limit, and the fourth falls short in x.
    const Case cases[] = {{9001, 99, true}, {9000, 50, false}, {9500, 100, false}, {8000, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // A new engine for each row starts the send counts at 0.
        StoryGame game;
        GunMagazineBehavior* magazine = MagazineAt(game, c.x, c.y);
        game.Behaviours(3);
        EXPECT_EQ(game.Sends("MagazineIn"), 0) << "the mouth is closed";
        SendEvent("MouthOpened");
        // Three passes with a single send show that magazineIn stops it from being sent again.
        game.Behaviours(3);
        EXPECT_EQ(game.Sends("MagazineIn"), c.in ? 1 : 0);
        EXPECT_EQ(magazine->magazineIn, c.in);
        EXPECT_EQ(magazine->owner->Get<Sprite>()->zOrder, c.in ? -1500 : 5);
    }
}

TEST(Magazine, AClosedMouthHoldsItBack) {
    StoryGame game;
    GunMagazineBehavior* magazine = MagazineAt(game, 9100, 50);
    SendEvent("MouthOpened");
    // The last event decides: the magazine is already past its goal, yet closing before any pass
    // keeps it out.
    SendEvent("MouthClosed");
    game.Behaviours(2);
    EXPECT_EQ(game.Sends("MagazineIn"), 0);
    EXPECT_FALSE(magazine->mouthOpen);
    SendEvent("MouthOpened");
    // Set by hand so that the check below can tell that the pass cleared it.
    game.engine->graphics->spritesSorted = true;
    game.Behaviours(1);
    EXPECT_EQ(game.Sends("MagazineIn"), 1);
    EXPECT_FALSE(game.engine->graphics->spritesSorted) << "sent to the back: sorted again";
}

TEST(Gun, SlidesFiveUnitsInEachOfSixtyUpdatesAndFiresInTheSixtyFirst) {
    StoryGame game;
    auto* gun = game.MakeBehavior<GunBehavior>("CompTransform 1000 0 200 80 0", "GunBehavior");
    CompTransform& at = *gun->owner->Get<CompTransform>();
    game.Behaviours(5);
    EXPECT_FLOAT_EQ(at.position.x, 1000) << "waits for the magazine";
    SendEvent("MagazineIn");
    // Update 1 ends at x 1005 and update 60 at 1300, with no shot yet; the next update fires.
    for (int update = 1; update <= 60; ++update) {
        game.Behaviours();
        ASSERT_FLOAT_EQ(at.position.x, static_cast<float>(1000 + 5 * update));
        ASSERT_EQ(game.Sends("Shoot"), 0);
        if (update == 30)
            SendEvent("MagazineIn"); // does not start the countdown again
    }
    game.Behaviours();
    EXPECT_EQ(game.Sends("Shoot"), 1);
    // Further updates neither move the gun past 1300 nor fire again.
    game.Behaviours(10);
    EXPECT_EQ(game.Sends("Shoot"), 1);
    EXPECT_FLOAT_EQ(at.position.x, 1300);
}

// ---------------------------------------------------------------- the whole chain

constexpr const char* Ring = ".\\Levels\\Ring.level";
// The player pushes the slide box (its lion share rises from 0) from frame 5 on.
constexpr const char* Push = "5 hold SHIFT 300\n5 hold D 300\n";

class CircusChain : public ::testing::Test {
protected:
    // One run of 240 frames is made before the first test and shared by all of them, so the tests
    // must only read it.
    static void SetUpTestSuite() { run = new SceneRun(SceneRun::Of(Ring, 240, Push)); }
    static void TearDownTestSuite() { delete run; }
    // Gives -1 for an event that was never sent, which fails the order check, as that starts from
    // 0.
    static int First(const char* event) {
        std::vector<int> f = run->FramesSending(event);
        return f.empty() ? -1 : f.front();
    }
    static SceneRun* run;
};
SceneRun* CircusChain::run = nullptr;

TEST_F(CircusChain, EachEventOnceInItsOrder) {
    const char* const once[] = {"MouthOpened", "MagazineIn",   "Shoot",
                                "BulletHit",   "PhotoAppears", "NextLevel"};
    int previous = 0;
    for (const char* event : once) {
        SCOPED_TRACE(event);
        EXPECT_EQ(run->FramesSending(event).size(), 1u);
        // Equal frames are allowed, because an event can set off the next one within the same
        // frame.
        EXPECT_GE(First(event), previous);
        previous = First(event);
    }
    EXPECT_EQ(First("MagazineIn"), First("MouthOpened")) << "the magazine lies in place from the start";
    // The gun's first update falls in the frame of "MagazineIn" itself, so the 61st comes 60
    // frames later.
    EXPECT_EQ(First("Shoot") - First("MagazineIn"), 60) << "fires in the gun's 61st update";
    EXPECT_GT(run->FramesSending("MouthClosed").size(), 10u) << "every share up to 0.8 closes it";
}

TEST_F(CircusChain, TheLionOpeningCarriesTheShareAndOpensPastPointEight) {
    const int opened = First("MouthOpened");
    // Also stops the test when the event never came, since -1 would be no usable run length.
    ASSERT_GT(opened, 0);
    SceneRun before = SceneRun::Of(Ring, opened, Push); // the state after frame opened - 1
    SceneRun after = SceneRun::Of(Ring, opened + 1, Push);
    EXPECT_LE(before.Behavior("LionJaw", "LionFlagBehavior")["percentage"].number, 0.8);
    EXPECT_FALSE(before.Behavior("LionJaw", "LionFlagBehavior")["mouthOpen"].boolean);
    const Json& flag = after.Behavior("LionJaw", "LionFlagBehavior");
    EXPECT_GT(flag["percentage"].number, 0.8);
    EXPECT_TRUE(flag["mouthOpen"].boolean);
    // Lion and flag agree at the end of the same frame, so the event is handled without delay.
    EXPECT_DOUBLE_EQ(after.Behavior("Lion", "LionBehavior")["LinkPercentage"].number,
                     flag["percentage"].number);
    EXPECT_TRUE(after.Object("LionJaw")["audio"]["Lion.wav"]["playing"].boolean);
    ASSERT_EQ(after.dump["savedTags"].size(), 1u);
    EXPECT_EQ(after.dump["savedTags"][0].string, "LionOpen");
    ASSERT_EQ(after.dump["saveFiles"].size(), 1u);
    EXPECT_EQ(after.dump["saveFiles"][0].string, "Ring.sav");
    const Json& magazine = after.Object("Magazine");
    EXPECT_TRUE(magazine["behaviors"]["GunMagazineBehavior"]["magazineIn"].boolean);
    EXPECT_EQ(magazine["sprite"]["zOrder"].number, -1500);
    for (const char* sound : {"TimbalDisparo2.wma", "TimbalDisparo3.wav", "Marcha.wav", "Gentio.wav"})
        EXPECT_TRUE(magazine["audio"][sound]["playing"].boolean) << sound;
    EXPECT_TRUE(after.dump["camera"]["targetMode"].boolean) << "the camera follows the guide's final path";
    EXPECT_FALSE(before.dump["camera"]["targetMode"].boolean) << "no start path: target mode ended at once";
}

TEST_F(CircusChain, SixteenPicturesEndTheLevelFifteenDoNot) {
    // The full run only supplies the frame numbers; the shorter run is cut from them to catch the
    // counter at 15.
    const int next = First("NextLevel");
    ASSERT_GT(next, First("PhotoAppears"));
    // Fifteen pictures finish within a few frames of the photo; the sixteenth runs for a second.
    SceneRun fifteen = SceneRun::Of(Ring, First("PhotoAppears") + 20, Push);
    EXPECT_EQ(fifteen.dump["storyCounters"]["part1Finished"].number, 15);
    EXPECT_EQ(fifteen.Sent("NextLevel"), 0);
    EXPECT_EQ(run->dump["storyCounters"]["part1Finished"].number, 16);
    EXPECT_EQ(run->Sent("NextLevel"), 1);
    // These read the end of the full run: the slide is finished and each later link of the chain
    // has left its mark.
    const Json& gun = run->Object("Gun");
    EXPECT_EQ(gun["transform"]["position"][0].number, 9000);
    EXPECT_TRUE(run->Behavior("Bullet", "BulletBehavior")["hit"].boolean);
    EXPECT_TRUE(run->Behavior("Target", "DianaBehavior")["done"].boolean);
    EXPECT_TRUE(run->Behavior("Photo", "PhotoBehavior")["started"].boolean);
    EXPECT_TRUE(run->Object("CircusMusic")["audio"]["Circus.mp3"]["paused"].boolean)
        << "the shot holds the music";
}

} // namespace
