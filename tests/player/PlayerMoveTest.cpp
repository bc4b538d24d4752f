/*
 * Drives the player's move machine frame by frame through contact analysis, walking, jumping and
 * standing. A test sets keys (1 for held, 2 for just pressed), enters a state, lists the contacts,
 * sets a velocity and calls Step; keys and contacts stay as they are until set again. A state
 * change is requested in nextState during one step and takes effect in the next, so the tests
 * check both names. The flags moveAirborne, jumpStarted and landingPending are static members of
 * SMPlayerMove and carry information from one frame to the next.
 */
#include "PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

// The player at (0, 100) standing on an immovable floor centred at (0, 0).
struct OnFloor : ::testing::Test {
    // world has to stay the first member, because the initialisers of player and floor below call
    // it.
    PlayerWorld world;
    GameObject* player = world.Player(0, 100);
    GameObject* floor = world.Box(0, 0, 0);
    // Wider than tall, which together with a centre below the player makes the contact a floor.
    Vec2 floorPush{60, 5};

    void Stand() { world.Touch({{floor, floorPush}}); }
};

// ---------------------------------------------------------------- contact analysis

struct ContactCase {
    // push is the overlap of the two boxes in x and y. The flags are what a single step must
    // derive from it, from where the other box lies and from its mass.
    const char* what;
    Vec2 otherAt;
    float otherMass;
    Vec2 push;
    bool onFloor, wallLeft, wallRight, movableLeft, movableRight;
};

TEST(PlayerContacts, FloorSidesMovableAndImmovable) {
    const ContactCase cases[] = {
        {"floor below", {0, 0}, 0, {60, 5}, true, false, false, false, false},
        {"ceiling above is not floor", {0, 200}, 0, {60, 5}, false, false, false, false, false},
        {"flat push with y 0 is floor", {0, 50}, 0, {3, 0}, true, false, false, false, false},
        {"wall on the left", {-80, 100}, 0, {5, 90}, false, true, false, false, false},
        {"wall on the right", {80, 100}, 0, {5, 90}, false, false, true, false, false},
        {"box on the left", {-80, 100}, 1, {5, 90}, false, false, false, true, false},
        {"box on the right", {80, 100}, 1, {5, 90}, false, false, false, false, true},
        {"same x counts as right", {0, 120}, 1, {5, 90}, false, false, false, false, true},
        {"overlap of exactly 40 is no side", {80, 100}, 0, {5, 40}, false, false, false, false, false},
        {"overlap of 40.5 is a side", {80, 100}, 0, {5, 40.5f}, false, false, true, false, false},
        {"x of 0 is a side test only", {80, 100}, 0, {0, 30}, false, false, false, false, false},
        {"equal overlaps: floor and side", {80, 50}, 0, {50, 50}, true, false, true, false, false},
    };
    // A contact is floor when the other box is lower and the overlap is at least as wide as tall.
    // It is a side when the overlap is at least as tall as wide and taller than 40, so (50, 50) is
    // both and (5, 40) neither. A side is left only if the other x is smaller than the player's;
    // an equal x counts as right. Mass 0 gives a wall, any other mass used here a movable box.
    for (const ContactCase& c : cases) {
        PlayerWorld world;
        world.Player(0, 100);
        GameObject* other = world.Box(c.otherAt.x, c.otherAt.y, c.otherMass);
        world.Touch({{other, c.push}});
        world.Step();
        SMPlayerMove* m = world.Machine();
        EXPECT_EQ(m->onFloor, c.onFloor) << c.what;
        EXPECT_EQ(m->wallLeft, c.wallLeft) << c.what;
        EXPECT_EQ(m->wallRight, c.wallRight) << c.what;
        EXPECT_EQ(m->movableLeft == other, c.movableLeft) << c.what;
        EXPECT_EQ(m->movableRight == other, c.movableRight) << c.what;
        EXPECT_EQ(m->touchingMovable, c.movableLeft || c.movableRight) << c.what;
    }
}

// Contact results describe one frame only and must vanish with the contacts, or the player would
// go on standing on a floor he has left. holding belongs to the states, so the contact analysis
// may not clear it.
TEST_F(OnFloor, ContactsAreRecomputedEveryFrameButHoldingIsKept) {
    GameObject* box = world.Box(80, 100, 1);
    world.Touch({{floor, floorPush}, {box, {5, 90}}});
    world.Machine()->holding = true;
    world.Enter("Jump"); // the jump state leaves holding alone
    world.Step();
    EXPECT_TRUE(world.Machine()->onFloor);
    EXPECT_EQ(world.Machine()->movableRight, box);
    world.Touch({});
    world.Step();
    EXPECT_FALSE(world.Machine()->onFloor);
    EXPECT_FALSE(world.Machine()->touchingMovable);
    EXPECT_EQ(world.Machine()->movableRight, nullptr);
    EXPECT_TRUE(world.Machine()->holding);
}

// ---------------------------------------------------------------- walking

TEST_F(OnFloor, WalkingAcceleratesUpToTheTopSpeedOnly) {
    struct Case {
        int key;
        float before, after;
    } cases[] = {
        {KeyA, -245, -275}, {KeyA, -250, -250}, {KeyA, -249.5f, -279.5f}, {KeyA, 0, -30},
        {KeyD, 245, 275},   {KeyD, 250, 250},   {KeyD, 300, 300},         {KeyD, -100, -70},
    };
    // A step adds 30 in the key's direction if the speed that way is still below 250. The test
    // comes before the addition, so -249.5 becomes -279.5 while -250 stays. A speed already above
    // the limit, such as 300, is not reduced, and turning round uses the same 30: -100 becomes
    // -70.
    for (const Case& c : cases) {
        world.ReleaseAll();
        world.Keys({{c.key, 1}});
        world.Enter("Move");
        Stand();
        world.Physics()->Velocity = {c.before, 0};
        world.Step();
        EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, c.after) << c.key << " from " << c.before;
        EXPECT_EQ(world.PlayerSprite()->flipped, c.key == KeyA);
        EXPECT_TRUE(world.Animation()->IsPlaying("Run"));
        // All rows share one world, so the count of events grows by one per row; the pointer
        // difference is the row's index.
        EXPECT_EQ(world.Sent("PlayerOnFloor"), 0 + (&c - cases) + 1);
    }
}

// The landing animation must be allowed to finish, so neither Run nor the turn to the left may
// interrupt it. Steering does not wait for it: the first step already gives -30.
TEST_F(OnFloor, MoveEnteredDuringTheLandingKeepsFacingAndAnimationButAccelerates) {
    world.Animation()->Play("JumpToMove", false, 1);
    world.PlayerSprite()->flipped = false;
    world.Keys({{KeyA, 1}});
    world.Enter("Move");
    Stand();
    world.Step();
    EXPECT_FALSE(world.PlayerSprite()->flipped);
    EXPECT_TRUE(world.Animation()->IsPlaying("JumpToMove"));
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, -30);
}

// Traces the speed with D held: 100 on the frame that leaves the floor, 130 on the next one in the
// air, then 190 on landing. moveAirborne is still set when the landing frame begins, so the floor
// step and the airborne step add 30 each before the flag is cleared.
TEST_F(OnFloor, LeavingTheFloorInMoveFallsAndTheLandingFrameAcceleratesTwice) {
    world.Keys({{KeyD, 1}});
    world.Enter("Move");
    world.Touch({});
    world.Physics()->Velocity = {100, 0};
    world.Step();
    EXPECT_TRUE(SMPlayerMove::moveAirborne);
    EXPECT_TRUE(world.Animation()->IsPlaying("Falling"));
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, 100) << "the frame that leaves the floor does not steer";
    world.Step();
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, 130) << "airborne steering in Move";
    EXPECT_EQ(world.Sent("PlayerOnFloor"), 0);

    Stand();
    world.Step();
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, 190) << "floor and airborne steps both apply on landing";
    EXPECT_FALSE(SMPlayerMove::moveAirborne);
    EXPECT_TRUE(world.Animation()->IsPlaying("JumpToMove"));
    EXPECT_EQ(world.Sent("PlayerOnFloor"), 1);
}

TEST_F(OnFloor, MoveReturnsToIdleWithNoKeyOrBothKeysOnTheFloor) {
    struct Case {
        bool left, right, floor;
        const char* next;
    } cases[] = {
        {false, false, true, "Idle"}, {true, true, true, "Idle"},    {true, false, true, "Move"},
        {true, true, false, "Move"},  {false, false, false, "Idle"},
    };
    // With both keys the directions cancel, but only the floor turns that into Idle; in the air
    // the player stays in Move. With no key the request is Idle in either case.
    for (const Case& c : cases) {
        world.ReleaseAll();
        world.Keys({{KeyA, c.left ? 1 : 0}, {KeyD, c.right ? 1 : 0}});
        world.Enter("Move");
        if (c.floor)
            Stand();
        else
            world.Touch({});
        world.Step();
        EXPECT_EQ(world.Machine()->nextState, c.next) << c.left << c.right << c.floor;
    }
}

// Exit is called directly and chooses by nextState, which must therefore be set before it runs.
// Run is started again in between so that the second Exit, towards Jump, can be seen to leave it
// playing.
TEST_F(OnFloor, StopRunIsPlayedOnTheExitTowardsIdle) {
    world.Enter("Move");
    world.Machine()->nextState = "Idle";
    world.Machine()->states["Move"]->Exit();
    EXPECT_TRUE(world.Animation()->IsPlaying("StopRun"));
    world.Animation()->Play("Run", true, 1);
    world.Machine()->nextState = "Jump";
    world.Machine()->states["Move"]->Exit();
    EXPECT_TRUE(world.Animation()->IsPlaying("Run"));
}

// ---------------------------------------------------------------- jumping

TEST_F(OnFloor, AJumpStartsOnlyBelowAVerticalSpeedOf300) {
    struct Case {
        const char* from;
        float vy;
        bool jumps;
    } cases[] = {{"Move", 300, false}, {"Move", 299.5f, true}, {"Idle", 300, false}, {"Idle", 299.5f, true}};
    // The limit is strict, in Move as in Idle: 300 blocks the jump, 299.5 allows it.
    for (const Case& c : cases) {
        world.ReleaseAll();
        world.Keys({{KeyD, 1}, {KeyW, 2}});
        world.Enter(c.from);
        // In Idle the velocity survives only while the landing animation plays.
        world.Animation()->Play("JumpToMove", false, 1);
        Stand();
        world.Physics()->Velocity = {0, c.vy};
        world.Step();
        EXPECT_EQ(world.Machine()->nextState == "Jump", c.jumps) << c.from << " " << c.vy;
        // Ends the landing animation so that it is not still playing when the next row enters its
        // state.
        world.Animation()->Play("Standing", false, 1);
    }
}

// Three steps separate the two conditions: held on the floor, pressed in the air, pressed on the
// floor. The press is still 2 in the last step because nothing has changed the key since, so only
// the floor contact makes the difference.
TEST_F(OnFloor, JumpNeedsAPressNotAHoldAndTheFloor) {
    world.Keys({{KeySpace, 1}});
    world.Enter("Idle");
    Stand();
    world.Step();
    EXPECT_EQ(world.Machine()->nextState, "Idle") << "a held key does not jump";
    world.Keys({{KeySpace, 2}});
    world.Touch({});
    world.Step();
    EXPECT_EQ(world.Machine()->nextState, "Idle") << "no jump in the air";
    Stand();
    world.Step();
    EXPECT_EQ(world.Machine()->nextState, "Jump");
}

TEST_F(OnFloor, TheFirstJumpFrameNeverLandsAndLandingPassesThroughIdle) {
    world.Keys({{KeySpace, 2}});
    world.Enter("Idle");
    Stand();
    world.Step(); // Idle requests Jump
    // Space drops from pressed to held, otherwise the landing further down would start another
    // jump from Idle.
    world.Keys({{KeySpace, 1}, {KeyD, 1}});
    world.Step(); // enters Jump, still on the floor
    EXPECT_EQ(world.Machine()->currentState, "Jump");
    // The floor contact from the take-off is still listed in this step. jumpStarted keeps it from
    // counting as a landing; without that the jump would end on the frame it began.
    EXPECT_EQ(world.Machine()->nextState, "Jump") << "the first jump frame does not land";
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.y, 700);
    EXPECT_EQ(world.Sent("InstructionsJump"), 1);
    EXPECT_TRUE(world.Animation()->IsPlaying("MoveToJump"));
    EXPECT_FALSE(SMPlayerMove::jumpStarted) << "cleared at the end of the update";

    world.Touch({});
    world.Step();
    EXPECT_EQ(world.Machine()->nextState, "Jump");
    Stand();
    world.Step(); // lands: requests Idle although D is held
    EXPECT_EQ(world.Machine()->nextState, "Idle");
    std::vector<std::string> states;
    // Landing asks for Idle, never directly for Move. The first step enters Idle, which sees D and
    // requests Move; the second enters Move and the third stays there.
    for (int i = 0; i < 3; ++i) {
        world.Step();
        states.push_back(world.Machine()->currentState);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Move", "Move"}));
}

TEST_F(OnFloor, LeavingJumpPlaysTheLandingAnimation) {
    world.Enter("Jump");
    world.Machine()->states["Jump"]->Exit();
    EXPECT_TRUE(world.Animation()->IsPlaying("JumpToMove"));
}

// Air steering reaches its target within a single frame by adding whole units until the speed is
// at least 200 in the key's direction. From 0.5 it passes 199.5, which is still too low, and ends
// at 200.5; from -30 it ends at exactly 200. A speed already beyond the target is kept. With both
// keys held, right wins.
TEST(PlayerJump, AirSteeringReachesTwoHundredByWholeUnits) {
    struct Case {
        bool left, right;
        float before, after;
        bool flipped;
    } cases[] = {
        {false, true, 0.5f, 200.5f, false},  {false, true, 250, 250, false},  {false, true, -30, 200, false},
        {true, false, -0.5f, -200.5f, true}, {true, false, -250, -250, true}, {true, true, 0, 200, false},
        {false, false, 17, 17, false},
    };
    for (const Case& c : cases) {
        PlayerWorld world;
        world.Player(0, 100);
        world.Keys({{KeyA, c.left ? 1 : 0}, {KeyD, c.right ? 1 : 0}});
        world.Enter("Jump");
        world.Touch({});
        world.Physics()->Velocity = {c.before, 500};
        world.Step();
        EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, c.after) << c.before;
        EXPECT_FLOAT_EQ(world.Physics()->Velocity.y, 500) << "steering leaves the vertical velocity";
        EXPECT_EQ(world.PlayerSprite()->flipped, c.flipped) << c.before;
    }
}

// At 1e9 neighbouring float values lie 64 apart, so subtracting 1 changes nothing and a plain
// unit-by-unit loop would never end. The step must still finish and bring the speed to the
// left-hand target.
TEST(PlayerJump, HugeVelocitiesStillEndTheSteeringStep) {
    PlayerWorld world;
    world.Player(0, 100);
    world.Keys({{KeyA, 1}});
    world.Enter("Jump");
    world.Physics()->Velocity = {1e9f, 0};
    world.Step();
    EXPECT_LE(world.Physics()->Velocity.x, -200);
}

// Only motion towards the box is removed. Moving away stays possible, and the vertical speed of
// 321 is untouched, so the player can go on rising or falling alongside the box.
TEST(PlayerJump, ABoxBesideStopsTheMotionTowardsIt) {
    struct Case {
        bool boxOnLeft;
        float before, after;
    } cases[] = {{true, -150, 0}, {true, 150, 150}, {false, 150, 0}, {false, -150, -150}};
    for (const Case& c : cases) {
        PlayerWorld world;
        world.Player(0, 100);
        GameObject* box = world.Box(c.boxOnLeft ? -80 : 80, 100, 1);
        world.Enter("Jump");
        world.Touch({{box, {5, 90}}});
        world.Physics()->Velocity = {c.before, 321};
        world.Step();
        EXPECT_FLOAT_EQ(world.Physics()->Velocity.x, c.after);
        EXPECT_FLOAT_EQ(world.Physics()->Velocity.y, 321);
    }
}

TEST(PlayerJump, TopOfTheJumpAndFalling) {
    struct Case {
        float vy;
        const char* playing;
    } cases[] = {
        {19.5f, "JumpUp"}, {-19.5f, "JumpUp"}, {20, "MoveToJump"}, {-150, "Falling"}, {-100, "MoveToJump"}};
    // Once the take-off animation has ended, the vertical speed picks the next one. Strictly
    // between -20 and 20 it is JumpUp, the top of the jump, so 19.5 switches and 20 does not. -150
    // is fast enough for Falling, -100 is not. The name in current is compared because playing is
    // off in the rows where nothing new starts.
    for (const Case& c : cases) {
        PlayerWorld world;
        world.Player(0, 100);
        world.Enter("Jump");
        world.Touch({});
        world.Animation()->Play("MoveToJump", false, 1);
        world.Animation()->playing = false; // its single pass has ended
        world.Physics()->Velocity = {0, c.vy};
        world.Step();
        EXPECT_EQ(world.Animation()->current, c.playing) << c.vy;
    }
}

// ---------------------------------------------------------------- idle

TEST_F(OnFloor, IdleStandsStillOnTheFloor) {
    world.Enter("Idle");
    Stand();
    world.Physics()->Velocity = {40, -3};
    world.Step();
    EXPECT_EQ(world.Physics()->Velocity, Vec2(0, 0));
    EXPECT_TRUE(world.Animation()->IsPlaying("Standing"));
    EXPECT_EQ(world.Sent("PlayerOnFloor"), 1);
    EXPECT_FALSE(world.Machine()->holding);
}

// landingPending remembers the fall until the floor is reached; the landing frame uses it up, so
// the animation starts once. Velocity is left alone while falling, on the landing frame and as
// long as the landing animation plays. Only when that has ended does Idle play Standing and stop
// the player.
TEST_F(OnFloor, IdleFallsAndThenPlaysTheLandingOnce) {
    world.Enter("Idle");
    world.Touch({});
    world.Physics()->Velocity = {0, -50};
    world.Step();
    EXPECT_TRUE(world.Animation()->IsPlaying("Falling"));
    EXPECT_TRUE(SMPlayerMove::landingPending);
    world.Physics()->Velocity = {0, -70};
    world.Step();
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.y, -70) << "falling keeps the velocity";
    Stand();
    world.Step();
    EXPECT_TRUE(world.Animation()->IsPlaying("JumpToMove"));
    EXPECT_FALSE(SMPlayerMove::landingPending);
    EXPECT_FLOAT_EQ(world.Physics()->Velocity.y, -70) << "the landing frame keeps the velocity";
    world.Physics()->Velocity = {5, 0};
    world.Step();
    EXPECT_TRUE(world.Animation()->IsPlaying("JumpToMove")) << "not cut by Standing";
    EXPECT_EQ(world.Physics()->Velocity, Vec2(5, 0)) << "nor stopped while it plays";
    // Switched off by hand instead of stepping through the animation's frames.
    world.Animation()->playing = false; // the landing animation has ended
    world.Step();
    EXPECT_TRUE(world.Animation()->IsPlaying("Standing"));
    EXPECT_EQ(world.Physics()->Velocity, Vec2(0, 0));
}

// Holding in Idle needs the grab key, the floor and a movable box at the side. The player turns to
// the box and the sprite shifts 2 units away from it: -2 for a box on the right, 2 for one on the
// left. Hold replaces Standing, while the floor event is still sent.
TEST(PlayerIdle, HoldsABoxFacingIt) {
    struct Case {
        bool boxOnRight;
        float offset;
        bool flipped;
    } cases[] = {{true, -2, false}, {false, 2, true}};
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Player(0, 100);
        GameObject* ground = w.Box(0, 0, 0);
        GameObject* box = w.Box(c.boxOnRight ? 80 : -80, 100, 1);
        w.Keys({{KeyShift, 1}});
        w.Enter("Idle");
        w.Touch({{ground, {60, 5}}, {box, {5, 90}}});
        w.Step();
        EXPECT_TRUE(w.Machine()->holding);
        EXPECT_EQ(w.PlayerSprite()->drawOffset, Vec2(c.offset, 0));
        EXPECT_EQ(w.PlayerSprite()->flipped, c.flipped);
        EXPECT_TRUE(w.Animation()->IsPlaying("Hold"));
        EXPECT_EQ(w.Sent("PlayerOnFloor"), 1);
    }
}

} // namespace
