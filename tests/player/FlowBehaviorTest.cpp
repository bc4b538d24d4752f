/*
 * Drives the level fade, the loading screens, the cursor object and the start animation without a
 * real window or graphics card. Objects are built from text, then moved on either by calling
 * Update or by sending the events their behaviours subscribe to. The results are read from sprite
 * opacity, positions, the requested level name and the frames counted by a recording device.
 * Loading screens also share static counters and the global loadFinished, so the fixture has to
 * put these in a known state before each test.
 */
#include "PlayerWorld.h"

#include "flow/LoadingBehavior.h"
#include "flow/MouseBehavior.h"
#include "flow/StartAnimationBehavior.h"
#include "flow/TransitionBehavior.h"
#include "graphics/Graphics.h"
#include "platform/headless/RecordingRenderDevice.h"

#include <gtest/gtest.h>

namespace {

struct FlowWorld : ::testing::Test {
    PlayerWorld world;
    Graphics graphics{nullptr};
    // Graphics owns the device; this plain pointer stays behind so that the tests can read its
    // counters.
    RecordingRenderDevice* device = new RecordingRenderDevice();

    FlowWorld() {
        graphics.device = device; // owned by graphics
        QuadVertex quad[6];
        graphics.quad = device->CreateVertexBuffer(quad, 6);
        world.factory.Register<TransitionBehavior>();
        world.factory.Register<LoadingBehavior>();
        world.factory.Register<MouseBehavior>();
        world.factory.Register<StartAnimationBehavior>();
        // The static counters outlast a test. liveCount is checked and not reset, so a screen left
        // alive by an earlier test is reported here, while doneCount and loadFinished are simply
        // set back.
        EXPECT_EQ(LoadingBehavior::liveCount, 0) << "a loading behaviour of an earlier test is still counted";
        LoadingBehavior::doneCount = 0;
        loadFinished = false;
    }

    // Builds one object whose sprite starts at opacity alpha and whose transform starts at height
    // y, with the named behaviour attached. Make already initialises it, so a loading screen is
    // counted and subscribed on return.
    GameObject* Screen(float alpha, float y, const char* behavior) {
        return world.Make("CompTransform 0 " + Num(y) + " 100 100 0 Sprite screen.png 0 0 0 0 1 1 " +
                          Num(alpha) + " " + behavior);
    }
    static Sprite* SpriteOf(GameObject* o) { return o->Get<Sprite>(); }
    static float YOf(GameObject* o) { return o->Get<CompTransform>()->position.y; }
};

// ---------------------------------------------------------------- transition

TEST_F(FlowWorld, TransitionFadesInAndRequestsTheNextLevelAfter101Frames) {
    // Requested and current level start out equal, so a change of the requested name can only come
    // from the transition.
    world.state.currentLevel.name = world.state.requestedLevelName = ".\\Levels\\Intro.level";
    world.state.nextLevelName = ".\\Levels\\Next.level";
    GameObject* fade = Screen(0, 0, "TransitionBehavior");
    auto* transition = fade->Get<TransitionBehavior>();
    transition->Update(0.016f);
    EXPECT_FLOAT_EQ(SpriteOf(fade)->opacity, 0) << "nothing before NextLevel";

    SendEvent("NextLevel");
    for (int frame = 1; frame <= 100; ++frame) {
        transition->Update(0.016f);
        ASSERT_EQ(world.state.requestedLevelName, ".\\Levels\\Intro.level") << frame;
    }
    // A hundred updates bring the opacity from 0 to about 1, which is 0.01 each. The float sum
    // need not be exactly 1, hence the tolerance; the next update sets exactly 1 and makes the
    // request.
    EXPECT_NEAR(SpriteOf(fade)->opacity, 1, 1e-5);
    transition->Update(0.016f);
    EXPECT_EQ(world.state.requestedLevelName, ".\\Levels\\Next.level");
    EXPECT_EQ(SpriteOf(fade)->opacity, 1);
    EXPECT_FALSE(transition->active);
    world.state.requestedLevelName = "unchanged";
    transition->Update(0.016f);
    EXPECT_EQ(world.state.requestedLevelName, "unchanged") << "one request per NextLevel";
}

TEST_F(FlowWorld, TransitionSubscribesOnceAndIgnoresOtherNames) {
    GameObject* fade = Screen(0, 0, "TransitionBehavior");
    fade->Initialize(); // a level placement initialises twice
    EXPECT_EQ(GetEvent("NextLevel").handlers.size(), 1u);
    // Handlers of an unregistered event receive an empty name.
    auto* transition = fade->Get<TransitionBehavior>();
    transition->OnNextLevel("", GetEvent("NextLevel").args);
    EXPECT_FALSE(transition->active);
    // Destroying the object must also unsubscribe it, or the event would keep a handler for an
    // object that is gone.
    fade->Destroy();
    EXPECT_TRUE(GetEvent("NextLevel").handlers.empty());
}

// ---------------------------------------------------------------- loading screen

TEST_F(FlowWorld, LoadingScreensCountOnceAndLeaveTheCountWhenDestroyed) {
    GameObject* a = Screen(0, 0, "LoadingBehavior");
    // The second Initialize must not count the screen again: a initialised twice and b once give
    // 2, not 3.
    a->Initialize();
    GameObject* b = Screen(0, 0, "LoadingBehavior");
    EXPECT_EQ(LoadingBehavior::liveCount, 2);
    EXPECT_EQ(LoadingBehavior::pending, 2);
    EXPECT_EQ(GetEvent("UpdateLoad").handlers.size(), 2u);
    EXPECT_EQ(GetEvent("FinishLoad").handlers.size(), 2u);
    a->Destroy();
    EXPECT_EQ(LoadingBehavior::liveCount, 1);
    EXPECT_EQ(GetEvent("UpdateLoad").handlers.size(), 1u);
    b->Destroy();
    EXPECT_EQ(LoadingBehavior::liveCount, 0);
    EXPECT_EQ(LoadingBehavior::pending, 0);
}

TEST_F(FlowWorld, TheNextLoadingLevelStartsWithNoScreenDone) {
    GameObject* first = Screen(1, 0, "LoadingBehavior");
    SendEvent("FinishLoad");
    ASSERT_TRUE(loadFinished);
    // The first level leaves loadFinished true and one screen done. If that count survived, the
    // text screen, done at once at opacity 1, would make it 2 of 2 and end the new load while the
    // other screen is still at 0.5.
    first->Destroy();
    // A second loading level whose load sends no "UpdateLoad" still runs its own fade.
    Screen(0.5f, 0, "LoadingBehavior");
    GameObject* text = Screen(1, 0, "LoadingBehavior");
    EXPECT_FALSE(loadFinished);
    SendEvent("FinishLoad");
    EXPECT_FALSE(loadFinished) << "one of the two screens is still fading";
    EXPECT_EQ(SpriteOf(text)->opacity, 1);
}

TEST_F(FlowWorld, EachUpdateLoadDrawsOneFrameOfEveryLoadingScreen) {
    GameObject* back = Screen(0.5f, 0, "LoadingBehavior");
    GameObject* text = Screen(0.999f, 3, "LoadingBehavior");
    // The camera, loadFinished and doneCount are given leftover values, so the checks below show
    // that UpdateLoad itself resets them.
    graphics.camera->transform.position = {500, 200};
    loadFinished = true;
    LoadingBehavior::doneCount = 2;
    for (int send = 1; send <= 3; ++send) {
        SendEvent("UpdateLoad");
        // Two handlers run for each send but one frame is presented, so the screens of a pass
        // share a scene. pending is back at 2 after each pass, ready for the next.
        EXPECT_EQ(device->presents, send);
        EXPECT_EQ(device->scenes, send);
        EXPECT_EQ(device->draws.size(), 2u) << "both sprites in one frame";
        EXPECT_EQ(LoadingBehavior::pending, 2) << "the pass is complete";
    }
    EXPECT_FALSE(loadFinished);
    EXPECT_EQ(LoadingBehavior::doneCount, 0);
    // Each send adds 0.006: 0.5 + 3 x 0.006 = 0.518. The text would go from 0.999 to 1.005 and is
    // held at 1.
    EXPECT_NEAR(SpriteOf(back)->opacity, 0.518f, 1e-5);
    EXPECT_EQ(SpriteOf(text)->opacity, 1) << "held at 1";
    EXPECT_TRUE(text->Get<LoadingBehavior>()->fadedIn);
    EXPECT_FLOAT_EQ(YOf(text), 1) << "the last screen of a pass moves down while above 1";
    EXPECT_FLOAT_EQ(YOf(back), 0);
    EXPECT_EQ(graphics.camera->transform.position, Vec2(0, 0));
    EXPECT_EQ(graphics.camera->transform.scale, Vec2(0.8f, 0.8f));
}

TEST_F(FlowWorld, FinishLoadFadesTheScreensOutThenReportsTheLoadFinished) {
    GameObject* back = Screen(0.97f, 0, "LoadingBehavior");
    GameObject* text = Screen(0.5f, 2, "LoadingBehavior");
    playerPosition = {321, 45};
    // The back screen fades in to 1 and then out below 0; the text, last of each pass, fades
    // in to 1 and is done there.
    int sends = 0;
    float previous = SpriteOf(back)->opacity;
    bool rose = false, fell = false;
    // The limit of 1000 sends turns a load that does not finish into a failed check instead of an
    // endless loop.
    while (!loadFinished && sends < 1000) {
        SendEvent("FinishLoad");
        ++sends;
        float alpha = SpriteOf(back)->opacity;
        rose = rose || alpha > previous;
        fell = fell || alpha < previous;
        previous = alpha;
        ASSERT_EQ(device->presents, sends);
    }
    ASSERT_TRUE(loadFinished);
    EXPECT_TRUE(rose && fell);
    // From 0.97 the back screen needs about 5 sends to reach 1 and then a little over 100 to fade
    // out, about 106 in all. The text needs about 84 to rise from 0.5, so the back screen decides
    // when the load ends.
    EXPECT_GT(sends, 100 + 4) << "the fade-out alone takes over 100 frames";
    EXPECT_LT(sends, 110);
    EXPECT_EQ(SpriteOf(back)->opacity, 0);
    EXPECT_EQ(SpriteOf(text)->opacity, 1);
    EXPECT_FLOAT_EQ(YOf(text), 0) << "moved down to 0 and held there";
    EXPECT_EQ(LoadingBehavior::doneCount, 2);
    EXPECT_EQ(graphics.camera->transform.position, Vec2(321, 45));
    EXPECT_EQ(graphics.camera->transform.scale, Vec2(0.8f, 0.8f));

    SendEvent("FinishLoad");
    EXPECT_EQ(device->presents, sends) << "nothing is drawn once the load has finished";
    SendEvent("UpdateLoad");
    EXPECT_FALSE(loadFinished) << "a new load starts over";
    EXPECT_EQ(LoadingBehavior::doneCount, 0);
}

TEST_F(FlowWorld, ASingleLoadingScreenFinishesOnceFadedIn) {
    // A lone screen is also the last of its pass, so it is done at 1 without fading out: 0.99,
    // 0.996, then 1.002 held at 1 on the second send.
    GameObject* only = Screen(0.99f, 0, "LoadingBehavior");
    SendEvent("FinishLoad");
    EXPECT_FALSE(loadFinished) << "0.996 is still below 1";
    SendEvent("FinishLoad");
    EXPECT_TRUE(loadFinished);
    EXPECT_EQ(SpriteOf(only)->opacity, 1);
    EXPECT_EQ(device->presents, 2);
}

TEST_F(FlowWorld, LoadingScreensDrawWithoutARenderDevice) {
    // Graphics owns the device, so its pointer is cleared after the delete to avoid a second one.
    // The load must still finish, since its progress may not depend on drawing.
    delete graphics.device;
    graphics.device = nullptr;
    Screen(1, 0, "LoadingBehavior");
    SendEvent("UpdateLoad");
    SendEvent("FinishLoad");
    EXPECT_TRUE(loadFinished);
}

// ---------------------------------------------------------------- cursor and start animation

TEST_F(FlowWorld, MouseBehaviorPutsItsObjectOnTheCursor) {
    GameObject* cursor = Screen(1, 0, "MouseBehavior");
    world.input.mouseWorld = {-12.5f, 300};
    cursor->Get<MouseBehavior>()->Update(0.016f);
    EXPECT_EQ(cursor->Get<CompTransform>()->position, Vec2(-12.5f, 300));
}

TEST_F(FlowWorld, StartAnimationBehaviorStartsStart) {
    // Idle is listed before Start, so Start does not play merely by being first. No Update is
    // called: the behaviour has to start it while the object is being made.
    GameObject* title =
        world.Make("CompTransform 0 0 1 1 0 CompAnimation Idle a.png 1 AnimationEnd Start b.png 1 "
                   "c.png 1 AnimationEnd CompAnimationEnd StartAnimationBehavior");
    EXPECT_TRUE(title->Get<CompAnimation>()->IsPlaying("Start"));
}

} // namespace
