// The brother's machine: what he reads from his contacts, how each action moves him, and when the
// states hand over to each other.
#include "BrotherWorld.h"

#include "gameplay/BrotherRoutes.h"
#include "objects/TextDeserializer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace BrotherAction;

// Tests that need real decisions build their world with this level; what he decides there depends
// on where he stands, for example walking in near x -1300 and staying at x 200.
const char* const TestLevel = ".\\Levels\\BrotherTest.level";

// No step is run here, so these are the values the machine has from being set up, before any
// contact or decision.
TEST(BrotherMachine, StartsDecidingWithItsThreeStatesAndActionStay) {
    BrotherWorld world;
    world.Brother(0);
    SMBrother& m = world.Machine();
    EXPECT_EQ(m.name, "SMBrother");
    EXPECT_EQ(m.currentState, "Decide");
    EXPECT_EQ(m.states.size(), 3u);
    for (const char* state : {"Wait", "Decide", "GoToGoal"})
        EXPECT_NE(m.Find(state), nullptr) << state;
    EXPECT_EQ(m.action, Stay);
    EXPECT_FALSE(m.airborne);
    EXPECT_FALSE(m.onFloor);
    // The noted waypoint starts at the origin, and the fades measure their way from it until a
    // decision notes another one.
    EXPECT_EQ(m.currentWaypoint.x, 0);
    EXPECT_EQ(m.currentWaypoint.y, 0);
    EXPECT_EQ(m.currentWaypoint.tolerance, 0u);
    // The machine works on the brother's own transform, not on a copy, so a move made by an action
    // such as Teleport shows on the object at once.
    EXPECT_EQ(m.transform, &world.Transform());
}

// A contact is floor when it overlaps at least as much across as up and down, or exactly level,
// and the brother is strictly above the other object.
TEST(BrotherMachine, FloorContactsByPushAndHeight) {
    // Only the size of the push counts, not its sign: {-20, -2} is floor like {20, 2}, and the
    // equal sides of {5, 5} are still enough, but {2, 20} overlaps more up and down. With the
    // brother at y 0, another object also at y 0 is no floor, because the height test is strict.
    struct Case {
        Vec2 push;
        float otherY;
        bool floor;
    } cases[] = {
        {{20, 2}, -100, true}, {{5, 5}, -100, true}, {{-20, -2}, -100, true}, {{2, 20}, -100, false},
        {{2, 0}, -100, true},  {{0, 0}, -100, true}, {{20, 2}, 0, false},     {{20, 2}, 100, false},
    };
    // Each case gets a new world, so that no contact or flag from the case before can decide the
    // result.
    for (const Case& c : cases) {
        BrotherWorld world;
        world.Brother(0, 0);
        GameObject* other = world.Box(0, c.otherY);
        world.Touch({{other, c.push}});
        world.Step();
        EXPECT_EQ(world.Machine().onFloor, c.floor)
            << "push (" << c.push.x << ", " << c.push.y << ") other y " << c.otherY;
    }
}

TEST(BrotherMachine, AnyFloorContactAmongSeveralCounts) {
    BrotherWorld world;
    world.Brother(0, 0);
    GameObject* wall = world.Box(60, 0);
    GameObject* floor = world.Box(0, -150);
    world.Touch({{wall, Vec2{2, 30}}, {floor, Vec2{30, 3}}});
    world.Step();
    EXPECT_TRUE(world.Machine().onFloor);
    // The wall alone overlaps 2 across and 30 up and down, so it is no floor. The flag has to be
    // worked out afresh in each step; if it were only ever set, it would stay true here after the
    // floor is gone.
    world.Touch({{wall, Vec2{2, 30}}});
    world.Step();
    EXPECT_FALSE(world.Machine().onFloor);
}

// The walk adds 10 per frame while the speed is below 260, in either direction.
TEST(BrotherMachine, WalkAcceleratesUpTo260) {
    // The limit is tested before the 10 is added, so the speed can end a little above it: 259.9
    // becomes 269.9, while 260 stays. A speed of 300 is neither raised nor pulled back. Moving at
    // 100 away from a goal on the left, he is first slowed to 90.
    struct Case {
        float goalX, velocity, after;
        bool flipped;
    } cases[] = {
        {500, 0, 10, false},      {500, 255, 265, false},   {500, 259.9f, 269.9f, false},
        {500, 260, 260, false},   {500, 300, 300, false},   {-500, 0, -10, true},
        {-500, -255, -265, true}, {-500, -260, -260, true}, {-500, 100, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("goal " + std::to_string(c.goalX) + " velocity " + std::to_string(c.velocity));
        BrotherWorld world;
        world.Brother(0);
        world.OnFloor();
        world.Going(Walk, {c.goalX, 0, 30, false});
        // He starts out facing the wrong way, so the check below passes only if the walk itself
        // turns him.
        world.BrotherSprite().flipped = !c.flipped;
        world.Physics().Velocity = {c.velocity, -3};
        world.Step();
        EXPECT_FLOAT_EQ(world.Physics().Velocity.x, c.after);
        // The walk changes only the sideways speed; the vertical speed must come through
        // untouched.
        EXPECT_EQ(world.Physics().Velocity.y, -3);
        EXPECT_EQ(world.BrotherSprite().flipped, c.flipped);
        EXPECT_TRUE(world.Animation().IsPlaying("Run"));
        EXPECT_TRUE(world.Animation().loop);
        EXPECT_EQ(world.Machine().nextState, "GoToGoal");
    }
}

TEST(BrotherMachine, WalkStopsPushingAtTheGoalAndThenDecides) {
    BrotherWorld world;
    // He stands 30 from the goal with a tolerance of 30, so the outer edge of the tolerance
    // already counts as being there.
    world.Brother(470);
    world.OnFloor();
    world.Going(Walk, {500, 0, 30, false});
    world.Physics().Velocity = {120, 0};
    world.Step();
    EXPECT_EQ(world.Physics().Velocity.x, 120) << "at the goal: nothing added";
    EXPECT_EQ(world.Machine().nextState, "Decide");
}

// "Airborne" is noted after the action, so the first frame off the floor still walks and the
// landing frame does not.
TEST(BrotherMachine, NoWalkingWhileAirborne) {
    BrotherWorld world;
    world.Brother(0);
    world.InAir();
    world.Going(Walk, {500, 0, 30, false});
    // The speed goes from 50 to 60 in the first step, stays at 60 through the second step in the
    // air and the landing step, and reaches 70 only in the step after the landing.
    world.Physics().Velocity = {50, -100};
    world.Step();
    EXPECT_EQ(world.Physics().Velocity.x, 60);
    EXPECT_TRUE(world.Machine().airborne);
    EXPECT_TRUE(world.Animation().IsPlaying("Falling"));
    EXPECT_FALSE(world.Animation().loop);
    world.Step();
    EXPECT_EQ(world.Physics().Velocity.x, 60);

    world.OnFloor();
    world.Step();
    EXPECT_EQ(world.Physics().Velocity.x, 60);
    EXPECT_FALSE(world.Machine().airborne);
    EXPECT_TRUE(world.Animation().IsPlaying("Landing"));

    world.Step();
    EXPECT_EQ(world.Physics().Velocity.x, 70);
}

// The opacity follows the share of the way from the last waypoint to the goal.
TEST(BrotherMachine, WalkInAndWalkOutFadeByTheTravelledFraction) {
    // The share is the distance from the start over the length of the way, both without sign and
    // held at 1: from 200 to 100, x 180 gives 20 / 100, so WalkOut leaves 0.8. At x -50 on the way
    // from 0 to 100 it is 0.5 although he is on the wrong side. WalkIn keeps a brother who is
    // already fully visible at 1, whatever the share. WalkOut leaves an opacity within 0.001 of
    // zero as it is, so 0.001 stays but 0.0011 becomes 0.75.
    struct Case {
        int action;
        float from, goal, x, opacity, after;
    } cases[] = {
        {WalkIn, 0, 100, 25, 0, 0.25f},
        {WalkIn, 0, 100, 25, 0.9f, 0.25f},
        {WalkIn, 0, 100, 25, 1, 1},
        {WalkIn, 0, 100, 25, 1.5f, 1},
        {WalkIn, 0, -100, -60, 0, 0.6f},
        {WalkIn, 0, 100, 250, 0, 1},
        {WalkIn, 0, 100, -50, 0, 0.5f},
        {WalkOut, 0, 100, 25, 1, 0.75f},
        {WalkOut, 0, 100, 25, 0.1f, 0.75f},
        {WalkOut, 200, 100, 180, 1, 0.8f},
        {WalkOut, 0, 100, 150, 1, 0},
        {WalkOut, 0, 100, 25, 0.001f, 0.001f},
        {WalkOut, 0, 100, 25, 0.0005f, 0.0005f},
        {WalkOut, 0, 100, 25, -0.0005f, -0.0005f},
        {WalkOut, 0, 100, 25, 0.0011f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " x " + std::to_string(c.x) + " opacity " +
                     std::to_string(c.opacity));
        BrotherWorld world;
        world.Brother(c.x);
        world.OnFloor();
        world.Going(c.action, {c.goal, 0, 5, false});
        // A decision would normally note the start of the way. Here GoToGoal is entered directly,
        // so the test has to set it.
        world.Machine().currentWaypoint = {c.from, 0, 30, false};
        world.BrotherSprite().opacity = c.opacity;
        world.Step();
        EXPECT_FLOAT_EQ(world.BrotherSprite().opacity, c.after);
        // In each case x is more than the tolerance of 5 away from the goal, so the walk still has
        // speed to add while the opacity changes.
        EXPECT_NE(world.Physics().Velocity.x, 0) << "and walks";
    }
}

// With the goal on the last waypoint there is no way to share: the opacity stays as it is.
TEST(BrotherMachine, FadeWithNoDistanceLeavesTheOpacity) {
    // The start and the goal are both at x 0 and he stands at 40, so the share would be 40 / 0.
    // The fade has to be skipped before that division reaches the opacity.
    for (int action : {WalkIn, WalkOut}) {
        BrotherWorld world;
        world.Brother(40);
        world.OnFloor();
        world.Going(action, {0, 0, 5, false});
        world.BrotherSprite().opacity = 0.4f;
        world.Step(); // currentWaypoint is still (0, 0)
        EXPECT_EQ(world.BrotherSprite().opacity, 0.4f) << action;
        EXPECT_LT(world.Physics().Velocity.x, 0) << "still walks toward the goal";
    }
}

// Walk still pushes in its first frame off the floor, but WalkIn neither fades nor walks in that
// frame.
TEST(BrotherMachine, FadingNeedsTheFloor) {
    BrotherWorld world;
    world.Brother(25);
    world.InAir();
    world.Going(WalkIn, {100, 0, 5, false});
    world.BrotherSprite().opacity = 0;
    world.Step();
    EXPECT_EQ(world.BrotherSprite().opacity, 0);
    EXPECT_EQ(world.Physics().Velocity.x, 0);
}

TEST(BrotherMachine, WalkOutStopsWithinAThousandthOfInvisible) {
    BrotherWorld world;
    world.Brother(0);
    world.OnFloor();
    world.Going(WalkOut, {100, 0, 5, false});
    // Steps of 19.99 keep him from landing exactly on the goal. The fifth brings him to 99.95,
    // where the share of 0.9995 leaves an opacity of 0.0005: inside the thousandth but not zero.
    float x = 0;
    for (int frame = 0; frame < 6; ++frame) {
        x += 19.99f;
        world.MoveTo(x);
        world.Step();
    }
    const float last = world.BrotherSprite().opacity;
    EXPECT_NEAR(last, 0, 0.001f);
    // Halfway along the way a fade still at work would give 0.5, which makes any further change
    // easy to see.
    world.MoveTo(50);
    world.Step();
    EXPECT_EQ(world.BrotherSprite().opacity, last) << "no longer changed";
}

TEST(BrotherMachine, TeleportMovesToTheGoalAndDecidesTheFrameAfter) {
    BrotherWorld world(TestLevel);
    world.Brother(-1750, 344.75f);
    world.OnFloor();
    world.Going(Teleport, {-1300, 300, 50, false});
    world.Step();
    EXPECT_EQ(world.Transform().position.x, -1300);
    EXPECT_EQ(world.Transform().position.y, 300);
    // The matrix holds the position a second time in its last column, so changing the position
    // alone would leave readers of the matrix at the old place.
    EXPECT_EQ(world.Transform().matrix[0][2], -1300) << "the matrix is rebuilt";
    EXPECT_EQ(world.Transform().matrix[1][2], 300);
    EXPECT_EQ(world.Machine().nextState, "GoToGoal") << "not yet at the goal in this frame";

    // The first step moved him, the second finds him at the goal and asks for Decide, and the
    // third changes the state and makes the new decision within the same step.
    world.Step();
    EXPECT_EQ(world.Machine().nextState, "Decide");
    world.Step();
    EXPECT_EQ(world.Machine().currentState, "Decide");
    EXPECT_EQ(world.Machine().action, WalkIn) << "near -1300 the test route walks in";
    EXPECT_EQ(world.Machine().goal.x, -600);
}

TEST(BrotherMachine, TeleportWaitsForTheFloor) {
    BrotherWorld world;
    world.Brother(10, 20);
    world.InAir();
    world.Going(Teleport, {500, 60, 5, false});
    world.Step();
    EXPECT_EQ(world.Transform().position.x, 10);
    EXPECT_EQ(world.Transform().position.y, 20);
}

// Only a goal strictly to the right makes him leap right. A goal at his own x falls to the other
// side, so he leaps left at -230 and faces left.
TEST(BrotherMachine, JumpLeapsTowardTheGoalFromTheFloor) {
    struct Case {
        float goalX;
        Vec2 velocity;
        bool flipped;
    } cases[] = {{100, {230, 510}, false}, {-100, {-230, 510}, true}, {0, {-230, 510}, true}};
    for (const Case& c : cases) {
        BrotherWorld world;
        world.Brother(0);
        world.OnFloor();
        world.Going(Jump, {c.goalX, 0, 0, false});
        world.BrotherSprite().flipped = !c.flipped;
        world.Step();
        EXPECT_EQ(world.Physics().Velocity.x, c.velocity.x) << c.goalX;
        EXPECT_EQ(world.Physics().Velocity.y, c.velocity.y) << c.goalX;
        EXPECT_EQ(world.BrotherSprite().flipped, c.flipped) << c.goalX;
        EXPECT_TRUE(world.Animation().IsPlaying("Jump"));
        EXPECT_FALSE(world.Animation().loop);
    }
    BrotherWorld air;
    air.Brother(0);
    air.InAir();
    air.Going(Jump, {100, 0, 0, false});
    air.Physics().Velocity = {200, -50};
    air.Step();
    EXPECT_EQ(air.Physics().Velocity.x, 200) << "no jump off the air";
    EXPECT_EQ(air.Physics().Velocity.y, -50);
}

TEST(BrotherMachine, SignalStandsFacingTheGoal) {
    for (float goalX : {100.0f, -100.0f}) {
        BrotherWorld world;
        world.Brother(0);
        world.OnFloor();
        world.Going(Signal, {goalX, 0, 5, false});
        // Signalling stops him in both directions, so the upward 40 has to go as well as the
        // sideways 120.
        world.Physics().Velocity = {120, 40};
        world.Step();
        EXPECT_EQ(world.Physics().Velocity.x, 0);
        EXPECT_EQ(world.Physics().Velocity.y, 0);
        EXPECT_EQ(world.BrotherSprite().flipped, goalX < 0);
        EXPECT_TRUE(world.Animation().IsPlaying("HorizontalSignal"));
        EXPECT_EQ(world.Machine().nextState, "GoToGoal") << "signals until something else is decided";
    }
}

// 95 and 105 are exactly 5 from the goal and count as reached; 94 is 6 away and does not. Being
// right on the goal is not enough without floor under him. Signal is used because it gives him no
// speed of its own.
TEST(BrotherMachine, GoToGoalDecidesOnlyAtTheGoalOnTheFloor) {
    struct Case {
        float x;
        bool floor;
        const char* next;
    } cases[] = {
        {95, true, "Decide"}, {105, true, "Decide"}, {94, true, "GoToGoal"}, {100, false, "GoToGoal"}};
    for (const Case& c : cases) {
        BrotherWorld world;
        world.Brother(c.x);
        if (c.floor)
            world.OnFloor();
        world.Going(Signal, {100, 0, 5, false});
        world.Step();
        EXPECT_EQ(world.Machine().nextState, c.next) << c.x << (c.floor ? " on the floor" : " in the air");
    }
}

TEST(BrotherMachine, DecideStandingStillOrSettingOff) {
    BrotherWorld world(TestLevel);
    world.Brother(200, 483.75f);
    world.OnFloor();
    world.BrotherSprite().opacity = 0.3f;
    // Staying clears the sideways speed but keeps the vertical one, so the two parts start with
    // different values to tell them apart.
    world.Physics().Velocity = {80, -20};
    world.Step();
    SMBrother& m = world.Machine();
    EXPECT_EQ(m.action, Stay);
    // When he stays, his goal becomes the place where he already stands, and the state remains
    // Decide, so the choice is made again in the next step.
    EXPECT_EQ(m.goal.x, 200);
    EXPECT_EQ(world.BrotherSprite().opacity, 1);
    EXPECT_EQ(world.Physics().Velocity.x, 0);
    EXPECT_EQ(world.Physics().Velocity.y, -20);
    EXPECT_TRUE(world.Animation().IsPlaying("Standing"));
    EXPECT_TRUE(world.Animation().loop);
    EXPECT_EQ(m.nextState, "Decide");

    // The machine is still in Decide, so moving him is enough to get a different choice from the
    // same state.
    world.MoveTo(-3000, 344.75f);
    world.Physics().Velocity = {80, 0};
    world.Step();
    EXPECT_EQ(m.action, Walk);
    EXPECT_EQ(m.goal.x, -2500);
    EXPECT_EQ(m.nextState, "GoToGoal");
    EXPECT_EQ(world.Physics().Velocity.x, 80) << "setting off keeps the velocity";
}

// The airborne flag is kept up to date in Decide too, not only while he is on his way to a goal.
TEST(BrotherMachine, DecideFallsAndLands) {
    BrotherWorld world(TestLevel);
    world.Brother(200, 483.75f);
    world.InAir();
    world.Step();
    EXPECT_TRUE(world.Machine().airborne);
    world.OnFloor();
    world.Step();
    EXPECT_FALSE(world.Machine().airborne);
}

// The waypoint he stands on is noted at each decision; on no waypoint the last one stays.
TEST(BrotherMachine, DecideNotesTheWaypointHeStandsOn) {
    BrotherWorld world(".\\Levels\\Circus.level");
    // 2710 is 10 from the waypoint at 2700 and so within its tolerance of 30. What is noted is the
    // waypoint's own position, not his.
    world.Brother(2710);
    world.OnFloor();
    // The player is put far from the route, so that nothing depending on the player being near can
    // affect this decision.
    playerPosition = {-100000, -100000};
    world.Step();
    SMBrother& m = world.Machine();
    EXPECT_EQ(m.currentWaypoint.x, 2700);
    EXPECT_EQ(m.currentWaypoint.y, -70);
    EXPECT_EQ(m.currentWaypoint.tolerance, 30u);
    EXPECT_EQ(m.action, WalkOut);

    // The first decision set him off on a walk-out, so he has to be put back into Decide before a
    // second decision can be made.
    world.Enter("Decide");
    world.MoveTo(1000);
    world.Step();
    EXPECT_EQ(m.currentWaypoint.x, 2700);
}

// On a level without a route the noted waypoint keeps its first value, (0, 0) within 0.
TEST(BrotherMachine, OnTheTestLevelTheNotedWaypointStaysAtTheOrigin) {
    BrotherWorld world(TestLevel);
    world.Brother(-2520, 344.75f);
    world.OnFloor();
    world.Step();
    SMBrother& m = world.Machine();
    EXPECT_EQ(m.action, WalkOut);
    EXPECT_EQ(m.currentWaypoint.x, 0);
    EXPECT_EQ(m.currentWaypoint.y, 0);
    EXPECT_EQ(m.currentWaypoint.tolerance, 0u);
    world.Step(); // the walk-out's share of the way from x 0 to -1750 is past its end: invisible
    // From the noted origin he is 2520 along a way of 1750, a share of 1.44 that is held at 1, and
    // 1 - 1 leaves nothing visible.
    EXPECT_EQ(world.BrotherSprite().opacity, 0);
}

// Unlike staying in Decide, Wait clears the vertical speed as well, and it asks for no other
// state.
TEST(BrotherMachine, WaitStandsStill) {
    BrotherWorld world;
    world.Brother(0);
    world.Enter("Wait");
    world.Physics().Velocity = {100, 100};
    world.Step();
    EXPECT_EQ(world.Physics().Velocity.x, 0);
    EXPECT_EQ(world.Physics().Velocity.y, 0);
    EXPECT_TRUE(world.Animation().IsPlaying("Standing"));
    EXPECT_EQ(world.Machine().nextState, "Wait");
}

TEST(BrotherBehavior, InitialisingBuildsTheRouteAgain) {
    BrotherWorld world(".\\Levels\\Circus.level");
    world.Brother(0);
    ASSERT_EQ(world.graph.waypoints.size(), 25u);
    // A visited waypoint and a state other than the first stand for a run already under way.
    // Initialize has to undo both, or he would start again with old marks on his route.
    world.graph.waypoints[23].visited = true;
    auto* behavior = world.brother->Get<BrotherBehavior>();
    world.Machine().currentState = "GoToGoal";
    behavior->Initialize();
    EXPECT_FALSE(world.graph.waypoints[23].visited);
    EXPECT_EQ(world.Machine().currentState, "Decide");
}

TEST(BrotherBehavior, SerializesItsNameAndLeavesTheUpdateListOnDestroy) {
    BrotherWorld world;
    world.Brother(0);
    auto* behavior = world.brother->Get<BrotherBehavior>();
    EXPECT_EQ(behavior->GetName(), "BrotherBehavior");
    TextDeserializer writer;
    behavior->Serialize(writer);
    EXPECT_EQ(writer.Text(), "BrotherBehavior\n") << "the name alone";
    const size_t before = world.logic.behaviors.size();
    // Destroy takes the behavior off the update list and drops its machine, but the object itself
    // can still be used, which is why the checks below may go on calling it.
    behavior->Destroy();
    EXPECT_EQ(behavior->machine, nullptr);
    EXPECT_EQ(world.logic.behaviors.size(), before - 1);
    behavior->Update(0.016f); // no machine: nothing happens
}

} // namespace
