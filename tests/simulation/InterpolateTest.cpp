/*
 * Plays keyframe animations on a small world and checks where they leave the object. Asset text is
 * read into a CompInterpolate, Play starts an asset by name, and stepping the world's
 * KeyFrameManager then writes the pose to the transform and the sprite. Expected values are worked
 * out by hand or with CatmullRom. A keyframe's duration is that of the segment it starts, so the
 * duration of the last one plays no part in a single linear pass. The truncated-input test drives
 * a bare component without a world.
 */
#include "SimWorld.h"
#include "graphics/Sprite.h"
#include "simulation/CompInterpolate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// "keyframe" words for poses at x = xs[i] (y 0, scale 1 1, angle 0, opacity 1) with the given durations.
std::string Path(std::initializer_list<float> xs, float duration) {
    // Every keyframe brings its own leading space, so the result can follow the type words
    // directly, but whatever comes after it, such as " EndAsset", needs a space of its own.
    std::string text;
    for (float x : xs)
        text += " keyframe " + Num(x) + " 0 1 1 0 " + Num(duration) + " 1";
    return text;
}

// Holds one object with a transform, a CompInterpolate and a sprite. The text passed in is the
// inside of the interpolate block, so one string can define several assets.
struct Interpolated {
    SimWorld world;
    GameObject* object = nullptr;
    CompInterpolate* interp = nullptr;
    Sprite* sprite = new Sprite();

    explicit Interpolated(const std::string& assets) {
        object = world.Make("CompTransform 0 0 1 1 0 CompInterpolate " + assets + " EndInterpolate");
        interp = object->Get<CompInterpolate>();
        sprite->owner = object;
        // The sprite is not part of the object text, so it is entered by hand under its type name.
        // This comes before Initialize, which may already start an asset.
        object->components[Sprite::TypeName] = sprite;
        interp->Initialize();
    }
    float X() const { return TransformOf(object)->position.x; }
    void Step(float dt) { world.keyframes.Update(dt); }
    // Updates until the pass stops; returns how many it took (or -1 after a limit).
    int UpdatesUntilStopped(float dt) {
        // The step comes before the check, so the update that ends the pass is counted, and a
        // component that was already stopped would give 1 rather than 0.
        for (int i = 1; i <= 1000; ++i) {
            Step(dt);
            if (!interp->playing)
                return i;
        }
        return -1;
    }
};

// Uniform Catmull-Rom spline, which gives p1 at t = 0 and p2 at t = 1. With (0, 0, 10, 40) and t =
// 0.5 it is 0.5 * (0 + 5 + 0 + 1.25) = 3.125.
float CatmullRom(float p0, float p1, float p2, float p3, float t) {
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                   (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

} // namespace

TEST(Interpolate, LinearPassInEightUpdates) {
    Interpolated a("Move LINEAR LINEAR LINEAR LINEAR" + Path({0, 100, 200}, 1) + " EndAsset");
    ASSERT_TRUE(a.interp->Play("Move", false, 0));
    const float expected[] = {25, 50, 75, 100, 125, 150, 175, 200};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(a.interp->IsPlaying("Move")) << "update " << i + 1;
        a.Step(0.25f);
        EXPECT_FLOAT_EQ(a.X(), expected[i]) << "update " << i + 1;
    }
    // The update that reaches the last pose also stops the pass, and segment stays at 1, the
    // second of the two segments, instead of moving past the end.
    EXPECT_FALSE(a.interp->playing);
    EXPECT_EQ(a.interp->segment, 1);
    a.Step(0.25f);
    EXPECT_FLOAT_EQ(a.X(), 200); // the last pose is held
    EXPECT_FLOAT_EQ(a.sprite->opacity, 1);
    EXPECT_FLOAT_EQ(TransformOf(a.object)->scale.x, 1);
}

TEST(Interpolate, OvershootIsEvaluatedThenDropped) {
    Interpolated a("Move LINEAR LINEAR LINEAR LINEAR" + Path({0, 100, 200}, 1) + " EndAsset");
    ASSERT_TRUE(a.interp->Play("Move", false, 0));
    a.Step(0.6f);
    // Segment time is now 1.2 of 1, so the pose is extrapolated to 0 + 100 * 1.2 before the
    // segment advances.
    a.Step(0.6f);
    EXPECT_FLOAT_EQ(a.X(), 120); // t = 1.2, not clamped
    EXPECT_EQ(a.interp->segment, 1);
    // The new segment starts from time 0, giving 100 + 100 * 0.6 = 160; carrying the 0.2 over
    // would have given 180.
    a.Step(0.6f);
    EXPECT_FLOAT_EQ(a.X(), 160); // the 0.2 beyond the first segment is gone
}

TEST(Interpolate, CatmullNeedsFourKeyframes) {
    // Only the fourth type word is CATMULL and the position is LINEAR, yet x does not move to 25:
    // one spline channel with three keyframes is enough to stop the whole pass.
    Interpolated a("Curve LINEAR LINEAR LINEAR CATMULL" + Path({0, 100, 200}, 1) + " EndAsset");
    ASSERT_TRUE(a.interp->Play("Curve", true, -1));
    a.Step(0.25f);
    EXPECT_FALSE(a.interp->playing);
    EXPECT_EQ(a.X(), 0); // nothing was evaluated
}

TEST(Interpolate, CatmullFollowsTheSpline) {
    Interpolated a("Curve CATMULL LINEAR LINEAR LINEAR" + Path({0, 10, 40, 90}, 1) + " EndAsset");
    ASSERT_TRUE(a.interp->Play("Curve", false, 0));
    a.Step(0.5f); // segment 0: P0 = P1 = v[0]
    EXPECT_FLOAT_EQ(a.X(), CatmullRom(0, 0, 10, 40, 0.5f));
    a.Step(0.5f); // t = 1 reaches v[1]
    EXPECT_FLOAT_EQ(a.X(), 10);
    a.Step(0.25f); // segment 1, the last of the pass: P3 = v[3]
    // The value is 0.5 * (20 + 10 + 1.25 + 0) = 15.625, where a straight line from 10 to 40 would
    // give 17.5.
    EXPECT_FLOAT_EQ(a.X(), CatmullRom(0, 10, 40, 90, 0.25f));
    a.Step(0.75f);
    EXPECT_FLOAT_EQ(a.X(), 40); // the last keyframe only steered the curve
    EXPECT_FALSE(a.interp->playing);
}

// The same loop count of 2 gives two passes in the LINEAR case (8 updates) and three in the
// CATMULL case (12), so the two rows cannot share one formula.
TEST(Interpolate, CountedLoops) {
    struct Case {
        const char* positionType;
        std::string path;
        int updates; // until the component stops
    };
    // Durations 1 with dt 0.5: a LINEAR pass over three keyframes takes 4 updates, a CATMULL pass
    // over four keyframes also 4 (it ends one segment early).
    const Case cases[] = {
        {"LINEAR", Path({0, 100, 200}, 1), 2 * 4},
        {"CATMULL", Path({0, 100, 200, 300}, 1), 3 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionType);
        Interpolated a(std::string("Move ") + c.positionType + " LINEAR LINEAR LINEAR" + c.path +
                       " EndAsset");
        ASSERT_TRUE(a.interp->Play("Move", true, 2));
        EXPECT_EQ(a.UpdatesUntilStopped(0.5f), c.updates);
        EXPECT_FALSE(a.interp->Loop_);
    }
    Interpolated zero("Move LINEAR LINEAR LINEAR LINEAR" + Path({0, 100, 200}, 1) + " EndAsset");
    ASSERT_TRUE(zero.interp->Play("Move", true, 0));
    // A count of 0 plays a single pass even with looping on, and leaves Number_Loops at -1, the
    // value that an endless loop also carries.
    EXPECT_EQ(zero.UpdatesUntilStopped(0.5f), 4);
    EXPECT_EQ(zero.interp->Number_Loops, -1);
}

TEST(Interpolate, EndlessLoopRestartsAtTheFirstKeyframe) {
    Interpolated a("AutoPlay LINEAR LINEAR LINEAR LINEAR" + Path({0, 100, 200}, 1) + " EndAsset");
    EXPECT_TRUE(a.interp->IsPlaying("AutoPlay")); // started by Initialize
    EXPECT_TRUE(a.interp->Loop_);
    EXPECT_EQ(a.interp->Number_Loops, -1);
    for (int i = 0; i < 4; ++i)
        a.Step(0.5f);
    // The fourth update completes the pass, but the pose it leaves is that of the restart, so 200
    // is not seen here.
    EXPECT_FLOAT_EQ(a.X(), 0); // restart evaluates keyframe 0
    EXPECT_EQ(a.interp->segment, 0);
    // -1 means the pass was still running after 1000 further updates.
    EXPECT_EQ(a.UpdatesUntilStopped(0.5f), -1);
}

TEST(Interpolate, PlayIsRefusedWhileAnyAssetPlays) {
    Interpolated a("A LINEAR LINEAR LINEAR LINEAR" + Path({0, 100, 200}, 1) +
                   " EndAsset B LINEAR LINEAR LINEAR LINEAR" + Path({5, 6}, 1) + " EndAsset");
    EXPECT_FALSE(a.interp->Play("Nope", false, 0));
    // An unknown name is refused without leaving any trace in current.
    EXPECT_TRUE(a.interp->current.empty());
    ASSERT_TRUE(a.interp->Play("A", false, 0));
    a.Step(0.5f);
    // A refused call must not touch the running pass: name, loop flag and segment time are all
    // checked below, and the differing loop arguments would show up if they were stored.
    EXPECT_FALSE(a.interp->Play("B", true, 3));
    EXPECT_FALSE(a.interp->Play("A", true, 3));
    EXPECT_EQ(a.interp->current, "A");
    EXPECT_FALSE(a.interp->Loop_);
    EXPECT_FLOAT_EQ(a.interp->segmentTime, 0.5f);
    a.UpdatesUntilStopped(0.5f);
    // Once the first pass has stopped by itself, a new one is accepted without any reset in
    // between.
    EXPECT_TRUE(a.interp->Play("B", false, 0));
}

TEST(Interpolate, ZeroDurationKeyframeEndsItsSegmentAtOnce) {
    Interpolated a("Jump LINEAR LINEAR LINEAR LINEAR keyframe 0 0 1 1 0 0 1" + Path({100, 200}, 1) +
                   " EndAsset");
    ASSERT_TRUE(a.interp->Play("Jump", false, 0));
    a.Step(0.5f);
    // The whole step of 0.5 is used up by the empty segment, so x is exactly 100 and not 150.
    EXPECT_FLOAT_EQ(a.X(), 100);
    EXPECT_EQ(a.interp->segment, 1);
    a.Step(0.5f);
    EXPECT_FLOAT_EQ(a.X(), 150);
    // Dividing the elapsed time by a duration of 0 would leave an infinite or NaN t.
    EXPECT_TRUE(std::isfinite(a.interp->t));
}

TEST(Interpolate, ChannelsWriteTransformAndOpacity) {
    Interpolated a(
        "Fade LINEAR LINEAR LINEAR LINEAR keyframe 0 0 1 1 0 1 0 keyframe 10 20 3 5 90 1 1 EndAsset");
    ASSERT_TRUE(a.interp->Play("Fade", false, 0));
    // Halfway through, each channel is the mean of its two keyframes, for example scale y (1 + 5)
    // / 2 = 3 and rotation (0 + 90) / 2 = 45.
    a.Step(0.5f);
    CompTransform* t = TransformOf(a.object);
    EXPECT_EQ(t->position, Vec2(5, 10));
    EXPECT_EQ(t->scale, Vec2(2, 3));
    EXPECT_FLOAT_EQ(t->rotation, 45);
    EXPECT_FLOAT_EQ(a.sprite->opacity, 0.5f);
    EXPECT_FLOAT_EQ(t->matrix[0][2], 5); // rebuilt
}

TEST(Interpolate, BlockReadingAndWriting) {
    Interpolated a(
        "Move CATMULL LINEAR other LINEAR junk keyframe 1 2 3 4 5 6 7 EndAsset Move LINEAR CATMULL "
        "LINEAR LINEAR keyframe 1 2 3 4 5 6 0.5 EndAsset");
    // The second Move replaces the first: one asset remains, with one keyframe rather than two,
    // and the types come from the later block. The unknown words "other" and "junk" do not keep
    // the reader from reaching it.
    ASSERT_EQ(a.interp->assets.size(), 1u);
    const Asset& move = a.interp->assets["Move"]; // read again: emptied first
    EXPECT_EQ(move.keyframeCount, 1);
    EXPECT_EQ(move.positionType, Asset::LINEAR);
    EXPECT_EQ(move.scaleType, Asset::CATMULL);
    EXPECT_EQ(move.owner, a.interp);
    TextDeserializer out;
    a.interp->Serialize(out);
    EXPECT_EQ(out.Text(),
              "CompInterpolate\nMove\nLINEAR\nCATMULL\nLINEAR\nLINEAR\nkeyframe\n1 2\n3 4\n5\n6\n0.5\n"
              "EndAsset\nEndInterpolate\n");
}

TEST(Interpolate, TruncatedBlockStops) {
    for (const char* text : {"Move LINEAR", "Move LINEAR LINEAR LINEAR LINEAR keyframe 1 2",
                             "Move LINEAR LINEAR "
                             "LINEAR LINEAR keyframe 1 2 3 4 5 6 7 keyframe 1 q",
                             ""}) {
        SCOPED_TRACE(text);
        CompInterpolate interp;
        TextSerializer reader;
        reader.OpenText(text);
        interp.Deserialize(reader);
        // The result is not checked, because the empty text defines no asset called Move and the
        // call may be refused.
        interp.Play("Move", true, -1);
        interp.Update(0.5f); // no transform, no sprite: nothing to write, nothing breaks
        EXPECT_LE(interp.assets.size(), 1u);
    }
}
