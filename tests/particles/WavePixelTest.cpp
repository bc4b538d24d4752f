// Draws a wave between two boxes with the real OpenGL device into an offscreen surface and
// probes the ribbon's pixels: texture A (red) within the fade radius, red and blue mixed by
// the fade beyond it. Skips when no OpenGL 3.3 core context can be made on this machine.
#include "../graphics/GraphicsTestEnv.h"
#include "ParticleTestSupport.h"
#include "graphics/DynamicMesh.h"
#include "graphics/DynamicMeshContainer.h"
#include "mass/ClickCompMass.h"
#include "objects/TextSerializer.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/OffscreenRenderDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

constexpr float FadeRadius = 200;
constexpr float SourceX = -200, SourceHalf = 20; // the source box is 40 x 40 at (-200, 0)

struct WaveCase {
    float radii;        // box distance to the target, in fade radii
    float expectedFade; // 1 - (d - r) / r, held to 0 ... 1
};

void PrintTo(const WaveCase& c, std::ostream* out) {
    *out << c.radii << " radii, fade " << c.expectedFade;
}

class WavePixelTest : public ::testing::TestWithParam<WaveCase> {
protected:
    WavePixelTest() : env([](IWindow*) { return MakeOffscreenRenderDevice(View::Width, View::Height); }) {}

    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver leaves allocations behind at exit that the leak checker
        // cannot attribute (its code is unloaded by then); the sanitizer build skips OpenGL.
        GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
        env.graphics->Initialize();
        if (!env.graphics->device)
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
        Camera& camera = *env.graphics->camera; // zoom 1: world (x, y) is pixel (640 + x, 360 - y)
        camera.transform.position = {0, 0};
        camera.transform.scale = {1, 1};
        camera.transform.BuildMatrix();
        SolidPng("Textures/waveA.png", {255, 0, 0});
        SolidPng("Textures/waveB.png", {0, 0, 255});

        source = std::make_unique<TestObject>(SourceX, 0, 2 * SourceHalf, 2 * SourceHalf);
        container = source->Add("DynamicMeshContainer", new DynamicMeshContainer());
        // textureA textureB segments thickness repeat radius period: a straight ribbon 20 wide
        TextSerializer reader;
        reader.OpenText(".\\Textures\\waveA.png .\\Textures\\waveB.png 10 10 3 0 1");
        container->Deserialize(reader);
        container->Initialize();
    }

    void TearDown() override {
        source.reset(); // leaves Graphics before the environment goes
        target.reset();
    }

    void SolidPng(const std::string& relative, Rgb colour) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16; ++i)
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
                         static_cast<std::uint8_t>(colour[2]), 255});
        ASSERT_TRUE(ImageDecoder::WritePng((env.root / relative).string(), rgba.data(), 4, 4));
    }

    void Frame() {
        env.graphics->Update(1.0f / 60);
        std::string shot = (env.root / "shot.png").string();
        ASSERT_TRUE(env.graphics->device->SaveScreenshot(shot));
        ASSERT_TRUE(ImageDecoder::DecodeFile(shot, pixels, width, height));
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
    }

    Rgb At(Vec2 world) const {
        int x = static_cast<int>(std::lround(640 + world.x)),
            y = static_cast<int>(std::lround(360 - world.y));
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // The segment whose two ends are both the most opaque: where the colour shows best.
    static int MostOpaqueSegment(const DynamicMesh& wave) {
        int best = 0, bestAlpha = -1;
        for (int j = 0; 6 * j + 5 < wave.vertexCount; ++j) {
            int alpha =
                static_cast<int>(std::min(wave.vertices[6 * j].color, wave.vertices[6 * j + 2].color) >> 24);
            if (alpha > bestAlpha) {
                best = j;
                bestAlpha = alpha;
            }
        }
        return best;
    }

    GraphicsTestEnv env;
    std::unique_ptr<TestObject> source, target;
    DynamicMeshContainer* container = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_P(WavePixelTest, RibbonShowsTextureAOrTheFadeMix) {
    const WaveCase& c = GetParam();
    // The target sits on the source's axis; the nearest box sample is the right side's midpoint.
    float targetX = SourceX + SourceHalf + c.radii * FadeRadius;
    target = std::make_unique<TestObject>(targetX, 0, 40, 40);
    target->Add("ClickCompMass", new ClickCompMass())->RadiusMass = 1000;
    container->AddOrRefreshWave(&target->object, FadeRadius);
    DynamicMesh* wave = container->FindWave(&target->object);
    ASSERT_NE(wave, nullptr);

    Frame();
    ASSERT_EQ(wave->vertexCount, 66);
    int j = MostOpaqueSegment(*wave);
    Vec2 middle = (wave->points[j] + wave->points[j + 1]) * 0.5f;
    int alphaP = static_cast<int>(wave->vertices[6 * j].color >> 24);
    int alphaQ = static_cast<int>(wave->vertices[6 * j + 2].color >> 24);
    ASSERT_GT(std::min(alphaP, alphaQ), 80) << "the probed segment must be clearly visible";

    // Over the black background: colour = (A x fade + B x (1 - fade)) x alpha, with alpha
    // between the two ends' vertex alphas.
    Rgb got = At(middle);
    SCOPED_TRACE(::testing::Message() << "segment " << j << " at pixel colour (" << got[0] << ", " << got[1]
                                      << ", " << got[2] << ")");
    EXPECT_LE(got[1], 2) << "neither texture has green";
    int sum = got[0] + got[2];
    EXPECT_GE(sum, std::min(alphaP, alphaQ) - 4);
    EXPECT_LE(sum, std::max(alphaP, alphaQ) + 4);
    ASSERT_GT(sum, 0);
    EXPECT_NEAR(static_cast<float>(got[0]) / static_cast<float>(sum), c.expectedFade, 0.03f)
        << "share of texture A";

    // Outside the ribbon (half-width 10) the background stays black.
    EXPECT_EQ(At(middle + Vec2{0, 16}), (Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Distances, WavePixelTest,
                         ::testing::Values(WaveCase{0.75f, 1.0f},   // within the radius: texture A only
                                           WaveCase{1.5f, 0.5f},    // half and half
                                           WaveCase{1.25f, 0.75f}), // mostly A
                         [](const ::testing::TestParamInfo<WaveCase>& testInfo) {
                             return "Radii" + std::to_string(static_cast<int>(testInfo.param.radii * 100));
                         });

} // namespace
