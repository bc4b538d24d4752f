// Frame time of N textured, alpha-blended 32 x 32 sprites at 1280 x 720 through the OpenGL
// device, with the call sequence the sprites use: drawn offscreen (the device alone) and
// presented into a real window (needs a display: `make bench` starts Xvfb when there is none).
#include "graphics/MatrixMath.h"
#include "platform/IRenderDevice.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/OffscreenRenderDevice.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window of the back-buffer size with a device drawing into it, swapping without waiting for
// the display's refresh; null without a display.
IRenderDevice* MakeWindowDevice() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return nullptr;
    // The offscreen series leaves SDL video running on its offscreen driver: start it afresh on
    // the display's.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::string(driver) == "offscreen")
        while (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("TALVE bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window)
        return nullptr;
    GlRenderDevice* device = GlRenderDevice::Create(window, true, true, 1280, 720);
    if (device)
        SDL_GL_SetSwapInterval(0);
    return device;
}

void SpriteFrames(benchmark::State& state, IRenderDevice* device) {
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
    auto* gl = dynamic_cast<GlRenderDevice*>(device);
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
        device->Present();
    }
    if (gl && state.iterations() > 0)
        state.counters["drawCalls/frame"] =
            static_cast<double>(gl->DrawCalls() - drawCallsBefore) / static_cast<double>(state.iterations());
    device->ReleaseTexture(texture);
    std::filesystem::remove(png);
}

// The device alone: drawn offscreen, Present only finishes the frame.
void RenderSpriteFrame(benchmark::State& state) {
    std::unique_ptr<IRenderDevice> device(MakeOffscreenRenderDevice(1280, 720));
    if (!device) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    SpriteFrames(state, device.get());
}

// The same frame presented into a window.
void PresentedSpriteFrame(benchmark::State& state) {
    std::unique_ptr<IRenderDevice> device(MakeWindowDevice());
    if (!device) {
        state.SkipWithError("no display or no OpenGL 3.3 core context in a window");
        return;
    }
    SpriteFrames(state, device.get());
}

BENCHMARK(RenderSpriteFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(PresentedSpriteFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
