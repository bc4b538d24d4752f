/*
 * Plays text-defined animations in a small world and checks which texture name the sprite shows
 * after a counted number of fixed time steps. Reading a block fills the component's animations,
 * Play picks one, and the world's animation manager advances it and writes the new frame's name
 * into the sprite. The expected counts follow from one order: an update first compares the time
 * gathered so far with the frame's duration, and then adds its own step. Other cases cover reading
 * and writing blocks, input that is cut short, and the texture references held for the frames.
 */
#include "SimWorld.h"
#include "graphics/ResourcesManager.h"
#include "graphics/Sprite.h"
#include "simulation/CompAnimation.h"

#include <gtest/gtest.h>

namespace {

// An object with a transform, a sprite showing "start" and the given animation block.
struct Animated {
    // The pointers below are plain and lead into objects of this world, so they are good only
    // while it holds them.
    SimWorld world;
    GameObject* object = nullptr;
    CompAnimation* anim = nullptr;
    Sprite* sprite = new Sprite();

    // The block must start with an animation name and bring its own end words. Initialize comes
    // last so that it runs with the sprite already among the object's components.
    explicit Animated(const std::string& block) {
        object = world.Make("CompTransform 0 0 1 1 0 CompAnimation " + block);
        anim = object->Get<CompAnimation>();
        sprite->textName = "start";
        sprite->owner = object;
        object->components[Sprite::TypeName] = sprite;
        anim->Initialize();
    }
    const std::string& Texture() const { return sprite->textName; }
    // At the default step a 0.1 frame needs seven updates to fill: six give 0.096, seven give
    // 0.112.
    void Step(int times = 1, float dt = 0.016f) {
        for (int i = 0; i < times; ++i)
            world.animation.Update(dt);
    }
};

const char* const RunAndIdle = "Run a 0.1 b 0.1 c 0.1 AnimationEnd Idle i 0.5 AnimationEnd CompAnimationEnd";

} // namespace

// The switch comes one update after the time is full, in update 8, and that update's own step
// already counts for the next frame. Later switches are therefore seven apart: 8, 15 and 22.
TEST(Animation, FrameShownUntilItsDurationHasPassed) {
    Animated a(RunAndIdle);
    ASSERT_TRUE(a.anim->Play("Run", true, -1));
    a.Step(7);
    EXPECT_EQ(a.Texture(), "start"); // Play itself changes nothing
    a.Step();
    EXPECT_EQ(a.Texture(), "b"); // frame time reached 0.112 in the seventh update
    a.Step(6);
    EXPECT_EQ(a.Texture(), "b");
    a.Step();
    EXPECT_EQ(a.Texture(), "c"); // the seventh update after the switch
    a.Step(7);
    EXPECT_EQ(a.Texture(), "a"); // endless loop wraps to frame 0
    EXPECT_TRUE(a.anim->IsPlaying("Run"));
}

// With no time passing, 0 against a duration of 0 already counts as reached, and an update moves
// on by one frame, not through the whole list.
TEST(Animation, ZeroDurationAdvancesEveryUpdate) {
    Animated a("Blink d 0 e 0 f 0 AnimationEnd CompAnimationEnd");
    ASSERT_TRUE(a.anim->Play("Blink", true, -1));
    const char* expected[] = {"e", "f", "d", "e"};
    for (const char* texture : expected) {
        a.Step(1, 0);
        EXPECT_EQ(a.Texture(), texture);
    }
}

TEST(Animation, SinglePassStopsOnTheLastFrame) {
    Animated a(RunAndIdle);
    ASSERT_TRUE(a.anim->Play("Run", false, 0));
    a.Step(40);
    EXPECT_EQ(a.Texture(), "c");
    EXPECT_FALSE(a.anim->playing);
    EXPECT_EQ(a.anim->animations["Run"]->index, 2u);
    // Updates 22 to 40 are 19 steps, because the update that resets the time also adds its own
    // step.
    EXPECT_NEAR(a.anim->elapsed, 19 * 0.016f, 1e-4f); // reset in update 22 when the pass ended
    // Playing the stopped animation again continues from the stopped frame: it stays there.
    ASSERT_TRUE(a.anim->Play("Run", false, 0));
    a.Step(40);
    EXPECT_EQ(a.Texture(), "c");
}

TEST(Animation, CountedRepeats) {
    {
        Animated a(RunAndIdle);
        ASSERT_TRUE(a.anim->Play("Run", true, 1)); // one pass that ends on frame 0
        a.Step(40);
        EXPECT_EQ(a.Texture(), "a");
        EXPECT_FALSE(a.anim->playing);
        EXPECT_FALSE(a.anim->loop);
        EXPECT_EQ(a.anim->repeats, 0);
    }
    {
        // The first pass wraps in update 22 and leaves one repeat; the second wraps in update 43,
        // within the 48 run here.
        Animated a(RunAndIdle);
        ASSERT_TRUE(a.anim->Play("Run", true, 2));
        a.Step(24);
        EXPECT_TRUE(a.anim->playing);
        EXPECT_EQ(a.anim->repeats, 1);
        a.Step(24);
        EXPECT_FALSE(a.anim->playing);
    }
    {
        // A count of 0 drops to -1 at the first wrap and stays there through the later ones.
        Animated a(RunAndIdle);
        ASSERT_TRUE(a.anim->Play("Run", true, 0)); // passes to -1: endless
        a.Step(200);
        EXPECT_TRUE(a.anim->playing);
        EXPECT_EQ(a.anim->repeats, -1);
    }
}

TEST(Animation, PlayRefusals) {
    Animated a(RunAndIdle);
    ASSERT_TRUE(a.anim->Play("Run", true, -1));
    // Eight updates bring Run to frame 1, so a wrongly accepted restart would show as a changed
    // index.
    a.Step(8);
    ASSERT_EQ(a.anim->animations["Run"]->index, 1u);
    EXPECT_FALSE(a.anim->Play("Run", false, 3)); // already running: nothing changes
    EXPECT_TRUE(a.anim->loop);
    EXPECT_EQ(a.anim->repeats, -1);
    EXPECT_EQ(a.anim->animations["Run"]->index, 1u);
    EXPECT_FALSE(a.anim->Play(static_cast<const char*>(nullptr), true, -1));
    EXPECT_EQ(a.anim->current, "Run");

    // An unknown name also returns false but, unlike the refusals above, it stops what was
    // running.
    EXPECT_FALSE(a.anim->Play("Missing", true, -1));
    const float frameTime = a.anim->frameTime;
    a.Step(50);
    EXPECT_EQ(a.Texture(), "b"); // no animation is shown any more
    EXPECT_EQ(a.anim->frameTime, frameTime);
    // Playing a name resets every other animation's frame; the named one keeps its own.
    EXPECT_EQ(a.anim->animations["Run"]->index, 0u);
    EXPECT_TRUE(a.anim->Play("Run", true, -1));
}

TEST(Animation, BlockReadingAndWriting) {
    // The later block replaces the earlier one whole; their frames are not merged.
    Animated a("Run a 0.1 AnimationEnd Run b 0.2 c 0.3 AnimationEnd CompAnimationEnd");
    ASSERT_EQ(a.anim->animations.size(), 1u); // the second of the same name is kept
    const Animation& run = *a.anim->animations["Run"];
    EXPECT_EQ(run.frameCount, 2u);
    EXPECT_EQ(run.frames, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(run.name, "Run");
    TextDeserializer out;
    a.anim->Serialize(out);
    EXPECT_EQ(out.Text(), "CompAnimation\nRun\nb\n0.2\nc\n0.3\nAnimationEnd\nCompAnimationEnd\n");
}

TEST(Animation, TruncatedBlockStops) {
    for (const char* text : {"Run a 0.1 b", "Run a", "Run a x0.1 b 0.2 AnimationEnd", ""}) {
        SCOPED_TRACE(text);
        CompAnimation anim;
        TextSerializer reader;
        reader.OpenText(text);
        anim.Deserialize(reader);
        EXPECT_LE(anim.animations.size(), 1u);
        anim.Play("Run", true, -1);
        // Two updates are needed: the first only gathers 0.5, the second finds a 0.1 frame overdue
        // and tries to switch.
        anim.Update(0.5f);
        anim.Update(0.5f); // no crash without a sprite or with missing durations
    }
}

TEST(Animation, AutoPlayStartsLoopingOnInitialize) {
    Animated a("AutoPlay x 0.1 y 0.1 AnimationEnd CompAnimationEnd");
    EXPECT_TRUE(a.anim->IsPlaying("AutoPlay"));
    EXPECT_TRUE(a.anim->loop);
    EXPECT_EQ(a.anim->repeats, -1);
    a.anim->Initialize(); // repeatable
    EXPECT_TRUE(a.anim->IsPlaying("AutoPlay"));
    // The fixture had already called Initialize, so the second call must not register the
    // component twice.
    EXPECT_EQ(a.world.animation.components.size(), 1u);
}

TEST(Animation, HoldsEveryFrameTextureUntilDestroyed) {
    // Must exist before the block is read, because reading is what requests the textures.
    ResourcesManager resources;
    {
        Animated a(RunAndIdle);
        for (const char* texture : {"a", "b", "c", "i"}) {
            ASSERT_NE(resources.FindTexture(texture), nullptr) << texture;
            EXPECT_EQ(resources.FindTexture(texture)->refCount, 1) << texture;
        }
        a.anim->Destroy();
        EXPECT_EQ(resources.FindTexture("a"), nullptr);
        EXPECT_EQ(resources.FindTexture("i"), nullptr);
    }
    resources.Shutdown();
}
