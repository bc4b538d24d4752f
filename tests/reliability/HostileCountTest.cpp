// Counts read from blocks are cut to limits far above any real level, so a hostile number
// neither exhausts memory nor overflows the sizes built from it, and the rest of the block
// still reads.
#include "particles/ParticleTestSupport.h"

#include "graphics/Camera.h"
#include "graphics/DynamicMesh.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/Emitter.h"
#include "graphics/Graphics.h"
#include "mass/ClickCompMass.h"
#include "objects/TextSerializer.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompInterpolate.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Passes the text straight to the component's own reader, so a test can give any block without a
// level file.
void ReadInto(Component& component, const std::string& text) {
    TextSerializer reader;
    reader.OpenText(text);
    component.Deserialize(reader);
}

// Builds blocks with more entries than a limit allows; zero or fewer times gives an empty string.
std::string Repeat(const std::string& item, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += item;
    return text;
}

TEST(HostileCount, EmitterPoolIsCutToItsLimit) {
    // Counts above the limit, up to the largest int, give exactly the limit. 100000 and 60 must
    // pass unchanged, which also keeps the limit from being lowered too far, and a negative count
    // gives an empty pool.
    const struct {
        const char* count;
        size_t pool;
    } cases[] = {{"1000000000", Emitter::MaxPoolSize},
                 {"2147483647", Emitter::MaxPoolSize},
                 {"100000", 100000},
                 {"60", 60},
                 {"-5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        TestObject object(0, 0, 10, 10);
        Emitter* emitter = object.Add("Emitter", new Emitter());
        ReadInto(*emitter, std::string(".\\Textures\\p.png ") + c.count +
                               " -1 Point 0 0 1 1 2 0 0 0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 0.5 0.25");
        emitter->Initialize();
        EXPECT_EQ(emitter->pool.size(), c.pool);
        // Before the first update the free list is as long as the pool.
        EXPECT_EQ(emitter->freeList.size(), c.pool);
        EXPECT_FLOAT_EQ(emitter->opacityEnd, 0.25f); // the words after the count still read
        // An update must also work on the empty pool that the count -5 leaves.
        emitter->Update(0.016f);
    }
}

class HostileMesh : public ::testing::Test {
protected:
    Graphics graphics{nullptr};
    RecordingTarget target;
    TestObject source{0, 0, 100, 100};
    TestObject far{500, 0, 10, 10};

    void SetUp() override {
        gMeshDrawTarget = &target;
        far.Add("ClickCompMass", new ClickCompMass())->RadiusMass = 1000;
    }
    // The target is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    void TearDown() override { gMeshDrawTarget = nullptr; }
};

TEST_F(HostileMesh, SegmentCountsAreCutAndTheWaveStillDraws) {
    const int limit = DynamicMesh::MaxSegments;
    const struct {
        const char* count;
        int segments;
    } cases[] = {{"2147483647", limit}, {"1000000000", limit}, {"10000", 10000}, {"40", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto* container = source.Add("DynamicMeshContainer", new DynamicMeshContainer());
        ReadInto(*container, std::string("a.png b.png ") + c.count + " 9 4 18 2");
        container->Initialize();
        EXPECT_EQ(container->segments, c.segments);
        // The period is the last word of the block, so reading 2 here shows that the cut count
        // didn't shift the words after it.
        EXPECT_FLOAT_EQ(container->period, 2.0f);
        container->AddOrRefreshWave(&far.object, 1000);
        ASSERT_EQ(container->waves.size(), 1u);
        DynamicMesh* wave = container->waves.front().first;
        // A wave has two points more than segments, and six vertices for each gap between
        // neighbouring points. With 40 segments that is 42 points, 41 gaps and 246 vertices.
        // Adding 2 to the largest int would overflow, so the cut has to come before these sums.
        EXPECT_EQ(wave->pointCount, c.segments + 2);
        // The target keeps what earlier cases drew; without clearing, the count of one wave below
        // would fail from the second case on.
        target.waves.clear();
        container->Update(0.016f);
        ASSERT_EQ(target.waves.size(), 1u);
        EXPECT_EQ(target.waves[0].vertices.size(), 6u * (c.segments + 1));
        container->Destroy();
        delete container;
        // The map would otherwise keep a pointer to the deleted container, and the next case adds
        // a new one under the same name.
        source.object.components.erase("DynamicMeshContainer");
    }
}

// A wave whose segment count is set directly (not read) is cut the same way.
TEST_F(HostileMesh, LargestIntSegmentsOnAWaveBuildWithinLimits) {
    DynamicMesh wave;
    wave.source = source.transform;
    wave.segments = 2147483647;
    wave.thickness = 5;
    wave.period = 1;
    // No reader is involved here, so the limit has to be applied while the wave is being built.
    wave.Rebuild(&far.object);
    EXPECT_EQ(wave.pointCount, DynamicMesh::MaxSegments + 2);
    wave.Draw(&target, 0.016f);
    EXPECT_EQ(wave.vertexCount, 6 * (DynamicMesh::MaxSegments + 1));
}

TEST(HostileCount, AnimationFramesPastTheLimitAreDropped) {
    CompAnimation animation;
    // The 100 extra frames must still be read up to AnimationEnd, though they aren't kept. If
    // reading stopped at the limit, the leftover words would be taken for what follows, and the
    // animation Short would not come out with its single frame.
    ReadInto(animation, "Long " + Repeat(".\\Textures\\f.png 0.1 ", Animation::MaxFrames + 100) +
                            "AnimationEnd Short .\\Textures\\g.png 0.2 AnimationEnd CompAnimationEnd");
    ASSERT_EQ(animation.animations.count("Long"), 1u);
    const Animation& longest = *animation.animations["Long"];
    EXPECT_EQ(longest.frameCount, Animation::MaxFrames);
    EXPECT_EQ(longest.frames.size(), Animation::MaxFrames);
    EXPECT_EQ(longest.durations.size(), Animation::MaxFrames);
    ASSERT_EQ(animation.animations.count("Short"), 1u);
    EXPECT_EQ(animation.animations["Short"]->frameCount, 1u);
}

TEST(HostileCount, KeyframesPastTheLimitAreDropped) {
    CompInterpolate interpolate;
    // The second asset plays the same part here: it is found under its name only if the surplus
    // keyframes of the first were read past.
    ReadInto(interpolate, "Path LINEAR LINEAR LINEAR LINEAR " +
                              Repeat("keyframe 1 2 3 4 5 0.5 1 ", Asset::MaxKeyframes + 100) +
                              "EndAsset Next LINEAR LINEAR LINEAR LINEAR keyframe 1 1 1 1 0 1 1 EndAsset "
                              "EndInterpolate");
    ASSERT_EQ(interpolate.assets.count("Path"), 1u);
    EXPECT_EQ(interpolate.assets["Path"].keyframeCount, Asset::MaxKeyframes);
    EXPECT_EQ(interpolate.assets["Path"].keyframes.size(), static_cast<size_t>(Asset::MaxKeyframes));
    EXPECT_EQ(interpolate.assets.count("Next"), 1u);
}

TEST(HostileCount, ZoomZonesPastTheLimitAreDroppedAndTheBlockEnds) {
    Camera camera;
    TextSerializer reader;
    // Each zone is four numbers. The word after the end marker shows where the reader stopped:
    // getting it next means that both the surplus zones and EndCamera were consumed.
    reader.OpenText(Repeat("100 0.5 0.5 20 ", static_cast<int>(Camera::MaxZoomZones) + 100) +
                    "EndCamera after");
    camera.ReadZoomZones(reader);
    EXPECT_EQ(camera.zoomZones.size(), Camera::MaxZoomZones);
    std::string next;
    reader.ReadString(next);
    EXPECT_EQ(next, "after");
}

} // namespace
