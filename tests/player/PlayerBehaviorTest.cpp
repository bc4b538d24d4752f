/*
 * Checks what the player's behaviour does on Initialize, Update, Destroy and DumpFields, leaving
 * box handling aside. Each test builds its own PlayerWorld and creates the player. Where a frame
 * is needed it fixes the machine's state with Enter, writes position or velocity straight into the
 * components and calls Step. A respawn point has to be set before Player, because creating the
 * player already applies it.
 */
#include "PlayerWorld.h"

#include "graphics/Graphics.h"
#include "objects/JsonWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerBehavior, InitializeStartsIdleFallingAndPublishesThePosition) {
    PlayerWorld world;
    world.Player(30, 40);
    EXPECT_EQ(world.Machine()->currentState, "Idle");
    EXPECT_EQ(world.Machine()->nextState, "Idle");
    EXPECT_EQ(world.Machine()->name, "SMPlayerMove");
    EXPECT_EQ(world.Machine()->states.size(), 3u);
    EXPECT_TRUE(world.Animation()->IsPlaying("Falling"));
    EXPECT_EQ(playerPosition, Vec2(30, 40));
    EXPECT_EQ(world.Transform()->position, Vec2(30, 40)) << "no respawn point: the placed position stays";
}

TEST(PlayerBehavior, ARespawnPointMovesThePlayerThere) {
    PlayerWorld world;
    world.state.respawnPoint = {700, 250};
    world.Player(30, 40);
    EXPECT_EQ(world.Transform()->position, Vec2(700, 250));
    EXPECT_EQ(playerPosition, Vec2(700, 250));
    world.state.respawnPoint = {-1, 900};
    // Moved away first, so the check can tell that the second Initialize left the position alone.
    // With y at 900, x alone decides.
    world.Transform()->position = {5, 6};
    world.player->Initialize();
    EXPECT_EQ(world.Transform()->position, Vec2(5, 6)) << "an x of -1 means no respawn point";
}

TEST(PlayerBehavior, ReinitialisingKeepsOneMachineAndOneGameStartSubscription) {
    PlayerWorld world;
    world.Player(0, 0);
    // Kept for comparison: a second Initialize has to reuse this machine and reset its fields, and
    // must not add a second GameStart handler.
    SMPlayerMove* machine = world.Machine();
    world.Enter("Jump");
    world.Machine()->holding = true;
    world.Behavior()->gameStartSent = true;
    world.player->Initialize();
    EXPECT_EQ(world.Machine(), machine);
    EXPECT_EQ(world.Machine()->currentState, "Idle");
    EXPECT_FALSE(world.Machine()->holding);
    EXPECT_FALSE(world.Behavior()->gameStartSent);
    EXPECT_EQ(GetEvent("GameStart").handlers.size(), 1u);

    // Destroy frees the machine but leaves the component on the object, so Behavior() can still be
    // asked for its cleared pointers.
    world.player->Destroy();
    EXPECT_TRUE(GetEvent("GameStart").handlers.empty());
    EXPECT_EQ(world.Behavior()->machine, nullptr);
    EXPECT_EQ(world.Behavior()->gameStart.handler, nullptr);
    for (CompBehavior* b : world.logic.behaviors)
        EXPECT_NE(b, world.Behavior()) << "left the update list";
}

TEST(PlayerBehavior, UpdatePublishesPositionRespawnPointAndCameraLookAhead) {
    PlayerWorld world;
    // Update writes the player's velocity into this object's camera, so it has to exist before
    // Step.
    Graphics graphics(nullptr);
    world.Player(0, 0);
    world.Enter("Jump");
    world.Transform()->position = {123, 456};
    world.Physics()->Velocity = {-80, 300};
    world.Step();
    EXPECT_EQ(playerPosition, Vec2(123, 456));
    EXPECT_EQ(world.state.respawnPoint, Vec2(123, 456));
    EXPECT_EQ(graphics.camera->lookAhead, Vec2(-80, 300));
}

TEST(PlayerBehavior, TheDumpShowsTheMachineState) {
    PlayerWorld world;
    world.Player(0, 0);
    world.Enter("Move");
    JsonWriter w;
    w.BeginObject();
    world.Behavior()->DumpFields(w);
    w.EndObject();
    EXPECT_EQ(w.Str(), "{\"state\":\"Move\"}");
}

TEST(PlayerBehavior, ForestTagIsSavedOnceAndFlash2FollowsThePlayerFarRight) {
    PlayerWorld world;
    world.state.currentLevel.name = ".\\Levels\\Forest.level";
    world.Player(0, 0);
    world.Enter("Jump");
    struct Step {
        Vec2 at;
        bool tagged;
        long long flashes;
    } steps[] = {
        {{1400, 700}, false, 0}, {{1401, 675}, false, 0}, {{1401, 676}, true, 0},
        {{16000, 700}, true, 0}, {{16001, 0}, true, 1},   {{17000, 0}, true, 2},
    };
    // One world serves all rows, so tags and counts carry over. The tag needs x above 1400 and y
    // above 675: (1401, 675) fails, (1401, 676) sets it, and (16000, 700) qualifies again without
    // saving a second one. Flash2 needs x above 16000 and goes out on each such frame, giving 1,
    // then 2.
    for (const Step& s : steps) {
        world.Transform()->position = s.at;
        world.Step();
        EXPECT_EQ(world.state.HasTag("PlayerUpForest"), s.tagged) << s.at.x << "," << s.at.y;
        EXPECT_EQ(world.Sent("Flash2"), s.flashes) << s.at.x;
    }
    EXPECT_EQ(world.state.savedTags.size(), 1u);
    EXPECT_EQ(world.Sent("NextLevel"), 0);
}

TEST(PlayerBehavior, FallingOutOfTheEndLevelSendsNextLevelEveryFrame) {
    PlayerWorld world;
    world.state.currentLevel.name = ".\\Levels\\End.level";
    world.Player(0, 0);
    world.Enter("Jump");
    // The limit itself sends nothing; the two values below -16000 send once each, hence 2.
    for (float y : {-16000.0f, -16000.5f, -20000.0f}) {
        world.Transform()->position = {0, y};
        world.Step();
    }
    EXPECT_EQ(world.Sent("NextLevel"), 2);
}

} // namespace
