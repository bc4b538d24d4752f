// Frame time of N textured, alpha-blended 32 x 32 sprites drawn offscreen at 1280 x 720
// through the OpenGL device, with the call sequence the sprites use.
#include "graphics/MatrixMath.h"
#include "platform/IRenderDevice.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/SdlRenderDevice.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

void RenderSpriteFrame(benchmark::State& state) {
    std::unique_ptr<IRenderDevice> device(MakeOffscreenRenderDevice(1280, 720));
    if (!device) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    std::vector<std::uint8_t> rgba(32 * 32 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 120;
        rgba[i + 2] = 40;
        rgba[i + 3] = static_cast<std::uint8_t>(i % 256); // real alpha to blend
    }
    std::string png = (std::filesystem::temp_directory_path() / "talve-bench-sprite.png").string();
    ImageDecoder::WritePng(png, rgba.data(), 32, 32);
    TextureHandle texture = device->CreateTextureFromFile(png);
    const QuadVertex quad[6] = {{-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0}, {-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 1},
                                {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}, {-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0},
                                {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}, {0.5f, 0.5f, 0, 0xFFFFFFFF, 1, 0}};
    VertexBufferHandle buffer = device->CreateVertexBuffer(quad, 6);
    device->SetAlphaBlending(true);
    device->SetTransform(TransformType::Projection, MatrixMath::OrthoRH(1280, 720, 1, 1000));
    Matrix4 view = MatrixMath::LookAtRH({0, 0, 60}, {0, 0, 0}, {0, 1, 0});
    const int count = static_cast<int>(state.range(0));
    std::vector<Vec2> positions(count);
    std::srand(7);
    for (Vec2& p : positions)
        p = {static_cast<float>(std::rand() % 1248 - 624), static_cast<float>(std::rand() % 688 - 344)};
    auto* gl = dynamic_cast<GlRenderDevice*>(device.get());
    int drawCallsBefore = gl ? gl->DrawCalls() : 0;
    for (auto _ : state) {
        device->Clear(0xFF000000);
        device->BeginScene();
        for (const Vec2& p : positions) {
            device->SetSpriteBlend(0xFFFFFFFF);
            device->SetTexture(0, texture);
            device->SetTransform(TransformType::View, view);
            Matrix4 world = MatrixMath::Scaling(32, 32, 1);
            world.m[3][0] = p.x;
            world.m[3][1] = p.y;
            device->SetTransform(TransformType::World, world);
            device->DrawPrimitive(buffer, 0, 2);
        }
        device->EndScene();
        device->Present(); // finishes the frame offscreen
    }
    if (gl && state.iterations() > 0)
        state.counters["drawCalls/frame"] =
            static_cast<double>(gl->DrawCalls() - drawCallsBefore) / static_cast<double>(state.iterations());
    device->ReleaseTexture(texture);
    std::filesystem::remove(png);
}

BENCHMARK(RenderSpriteFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
