/*
 * Checks how the player pushes, pulls and stops boxes. A test places the player, a floor and
 * boxes, writes the contact records by hand, puts the machine in Move, sets the keys and calls
 * Step. The outcome is read from the player's velocity and sprite, the events sent, and the
 * isPushed and pushVelocity fields of the box's machine, which carry the push to the box. Step
 * updates the player alone, so the contacts stay as written and no box moves.
 */
#include "PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

// The player on an immovable floor with one box beside it.
struct BoxBeside {
    PlayerWorld world;
    GameObject* floor = nullptr;
    GameObject* box = nullptr;
    GameObject* wall = nullptr;

    // The player has to exist before Touch, which writes into its collidable. The player's feet
    // are at 100 - 50 = 50, the top of the floor. A box on the right has its near side at 80 - 50
    // = 30, which leaves a gap of 5 to the player's side at 25.
    BoxBeside(bool boxOnRight, const char* behavior, bool wallOpposite = false) {
        world.Player(0, 100);
        floor = world.Box(0, 0, 0);
        box = world.Box(boxOnRight ? 80 : -80, 100, 1, behavior);
        if (wallOpposite)
            wall = world.Box(boxOnRight ? -80 : 80, 100, 0);
        Touch(true);
        world.Enter("Move");
    }
    // Each call replaces the whole contact list. The floor's record has its small push in y, those
    // of the box and the wall in x, so one lies below and the others beside. Off the floor, the
    // wall is left out too.
    void Touch(bool onFloor) {
        if (onFloor && wall)
            world.Touch({{floor, {60, 5}}, {box, {5, 90}}, {wall, {5, 90}}});
        else if (onFloor)
            world.Touch({{floor, {60, 5}}, {box, {5, 90}}});
        else
            world.Touch({{box, {5, 90}}});
    }
    // Null when the box was made without a behaviour.
    SMBoxBase* Machine() { return world.BoxMachine(box); }
};

// One row of the table. The key towards the box pushes and the key away from it pulls.
struct PushPullCase {
    const char* what;
    const char* behavior;
    bool boxOnRight;
    int key;
    Vec2 playerVelocity; // starting from (0, 40)
    // The x of pushVelocity on the box's machine, which can differ from the player's own speed: a
    // slide box gets 300 either way, while the player has 330 pushing and 75 pulling.
    float boxPush;
    // Follows the side the box is on, not the direction of travel, so a push and a pull of the
    // same box give the same value.
    bool flipped;
    // A pull shifts the sprite 2 units away from the box; a push leaves it at zero.
    Vec2 offset;
    const char* event;
    const char* animation;
};

TEST(PlayerBoxes, PushAndPullSpeedsForOrdinaryAndSlideBoxes) {
    const PushPullCase cases[] = {
        {"push right", "BoxBehavior", true, KeyD, {200, 40}, 200, false, {0, 0}, "InstructionsPush", "Push"},
        {"push left", "BoxBehavior", false, KeyA, {-200, 40}, -200, true, {0, 0}, "InstructionsPush", "Push"},
        {"pull left", "BoxBehavior", true, KeyA, {-200, 0}, -200, false, {-2, 0}, "InstructionsPull", "Pull"},
        {"pull right", "BoxBehavior", false, KeyD, {200, 0}, 200, true, {2, 0}, "InstructionsPull", "Pull"},
        {"push slide right",
         "SlideBoxBehavior",
         true,
         KeyD,
         {330, 40},
         300,
         false,
         {0, 0},
         "InstructionsPush",
         "Push"},
        {"push slide left",
         "SlideBoxBehavior",
         false,
         KeyA,
         {-330, 40},
         -300,
         true,
         {0, 0},
         "InstructionsPush",
         "Push"},
        {"pull slide left",
         "SlideBoxBehavior",
         true,
         KeyA,
         {-75, 0},
         -300,
         false,
         {-2, 0},
         "InstructionsPull",
         "Pull"},
        {"pull slide right",
         "SlideBoxBehavior",
         false,
         KeyD,
         {75, 0},
         300,
         true,
         {2, 0},
         "InstructionsPull",
         "Pull"},
    };
    // Each row gets a new world, so the expected event count of 1 belongs to this step alone. The
    // starting y of 40 shows that a push keeps vertical speed while a pull sets it to 0.
    for (const PushPullCase& c : cases) {
        BoxBeside s(c.boxOnRight, c.behavior);
        s.world.Keys({{c.key, 1}, {KeyE, 1}});
        s.world.Physics()->Velocity = {0, 40};
        s.world.Step();
        EXPECT_FLOAT_EQ(s.world.Physics()->Velocity.x, c.playerVelocity.x) << c.what;
        EXPECT_FLOAT_EQ(s.world.Physics()->Velocity.y, c.playerVelocity.y) << c.what;
        // Ends the test if there is no machine, since the next lines dereference it.
        ASSERT_NE(s.Machine(), nullptr);
        EXPECT_TRUE(s.Machine()->isPushed) << c.what;
        EXPECT_EQ(s.Machine()->pushVelocity, Vec2(c.boxPush, 0)) << c.what;
        EXPECT_EQ(s.world.PlayerSprite()->flipped, c.flipped) << c.what;
        EXPECT_EQ(s.world.PlayerSprite()->drawOffset, c.offset) << c.what;
        EXPECT_EQ(s.world.Sent(c.event), 1) << c.what;
        EXPECT_TRUE(s.world.Animation()->IsPlaying(c.animation)) << c.what;
        EXPECT_TRUE(s.world.Machine()->holding) << c.what;
    }
}

TEST(PlayerBoxes, EveryGrabKeyGrabs) {
    // The cast gives the braced list a single element type; a mix of int and char would not
    // compile here. A key state of 2 has to count as held, just as 1 does elsewhere.
    for (int key : {0x10, 0x11, 0x12, int('E')}) {
        BoxBeside s(true, "BoxBehavior");
        s.world.Keys({{KeyD, 1}, {key, 2}});
        s.world.Step();
        EXPECT_TRUE(s.Machine()->isPushed) << key;
    }
}

TEST(PlayerBoxes, APullIsBlockedByAWallBehindThePlayer) {
    for (bool boxOnRight : {true, false}) {
        // The wall stands where the pull would lead: with the box at 80 it is at -80 and A is
        // held. The player then gets only the 30 of a walking frame, not the 200 of a pull.
        BoxBeside s(boxOnRight, "BoxBehavior", true);
        s.world.Keys({{boxOnRight ? KeyA : KeyD, 1}, {KeyShift, 1}});
        s.world.Step();
        EXPECT_FALSE(s.Machine()->isPushed) << boxOnRight;
        EXPECT_EQ(s.world.Sent("InstructionsPull"), 0);
        EXPECT_EQ(s.world.Sent("InstructionsPush"), 0);
        EXPECT_FLOAT_EQ(s.world.Physics()->Velocity.x, boxOnRight ? -30 : 30) << "only the walk";
        EXPECT_FALSE(s.world.Animation()->IsPlaying("Pull"));
    }
    // The same pull without the wall goes ahead.
    BoxBeside open(true, "BoxBehavior");
    open.world.Keys({{KeyA, 1}, {KeyShift, 1}});
    open.world.Step();
    EXPECT_TRUE(open.Machine()->isPushed);
}

TEST(PlayerBoxes, AGrabInTheAirNeitherPushesNorPullsAndStopsTheBox) {
    BoxBeside s(true, "BoxBehavior");
    // Takes the floor away but keeps the box, so the grab key is held with nothing underfoot.
    s.Touch(false);
    s.world.Keys({{KeyD, 1}, {KeyShift, 1}});
    s.world.Physics(s.box)->Velocity = {120, -40};
    s.world.Step();
    EXPECT_FALSE(s.world.Machine()->holding);
    EXPECT_FALSE(s.Machine()->isPushed);
    EXPECT_EQ(s.world.Sent("InstructionsPush"), 0);
    EXPECT_EQ(s.world.Physics(s.box)->Velocity, Vec2(0, 0));
}

TEST(PlayerBoxes, WithoutGrabATouchingBoxIsStoppedEveryFrame) {
    BoxBeside s(true, "BoxBehavior");
    s.world.Keys({{KeyD, 1}});
    for (int frame = 0; frame < 3; ++frame) {
        // A new speed every frame, because a box already at rest would pass even if only the first
        // frame stopped it.
        s.world.Physics(s.box)->Velocity = {55.0f + static_cast<float>(frame), 9};
        s.world.Step();
        EXPECT_EQ(s.world.Physics(s.box)->Velocity, Vec2(0, 0)) << frame;
    }
    EXPECT_FALSE(s.Machine()->isPushed);
}

TEST(PlayerBoxes, WhileHoldingTheBoxKeepsItsVelocity) {
    BoxBeside s(true, "BoxBehavior");
    s.world.Keys({{KeyD, 1}, {KeyShift, 1}});
    s.world.Physics(s.box)->Velocity = {55, 9};
    s.world.Step();
    EXPECT_EQ(s.world.Physics(s.box)->Velocity, Vec2(55, 9));
}

TEST(PlayerBoxes, ABoxWithoutABehaviourIsPushedWithoutAMachine) {
    // No machine exists to take isPushed or pushVelocity, so the update has to manage without one
    // and still set the player's speed and send the event.
    BoxBeside s(true, nullptr);
    s.world.Keys({{KeyD, 1}, {KeyShift, 1}});
    s.world.Step();
    EXPECT_FLOAT_EQ(s.world.Physics()->Velocity.x, 330) << "a box without BoxBehavior counts as a slide box";
    EXPECT_EQ(s.world.Sent("InstructionsPush"), 1);
}

TEST(PlayerBoxes, BetweenTwoBoxesTheHeldDirectionChooses) {
    PlayerWorld world;
    world.Player(0, 100);
    GameObject* floor = world.Box(0, 0, 0);
    GameObject* left = world.Box(-80, 100, 1, "BoxBehavior");
    GameObject* right = world.Box(80, 100, 1, "SlideBoxBehavior");
    // Either box could answer the key, one with a push and the other with a pull; the push has to
    // win. The speeds tell them apart: 200 for the ordinary box on the left, 330 for the slide box
    // on the right.
    world.Touch({{floor, {60, 5}}, {left, {5, 90}}, {right, {5, 90}}});
    world.Enter("Move");
    world.Keys({{KeyA, 1}, {KeyShift, 1}});
    world.Step();
    EXPECT_TRUE(world.BoxMachine(left)->isPushed);
    EXPECT_FALSE(world.BoxMachine(right)->isPushed);
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, -200);

    // Cleared by hand so that the last checks see only what the second step sets.
    world.BoxMachine(left)->isPushed = false;
    world.ReleaseAll();
    world.Keys({{KeyD, 1}, {KeyShift, 1}});
    // The player still has -200 from the first step, so a result of 330 shows that a push replaces
    // the old speed.
    world.Step();
    EXPECT_TRUE(world.BoxMachine(right)->isPushed);
    EXPECT_FALSE(world.BoxMachine(left)->isPushed);
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, 330);
}

} // namespace
