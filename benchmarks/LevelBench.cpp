// Every level in content/Levels (found at run time), run by the unchanged engine on the
// headless platform: the cost of one frame simulated only and drawn through the OpenGL device
// into an offscreen surface, and the level's load (its first frame: objects built, textures and
// sounds decoded, the first picture drawn). Run with LP_NUM_THREADS and taskset to choose the
// rasteriser's cores; `make bench` does so for all cores and for two.
#include "BenchGame.h"
#include "flow/GameStateManager.h"
#include "graphics/ResourcesManager.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/sdl/AllocationPolicy.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int WarmUpFrames = 30;

// Loads are measured with the allocation policy the game runs with.
const bool GameAllocationPolicy = (UseReturnableLargeAllocations(), true);
constexpr int MaxLoadingFrames = 600;

std::string ContentFolder() {
    return DiskFileSystem::ExecutableFolder() + "/content";
}

// One frame of the level, after its load and a few frames to settle.
// Frames that load (a loading screen bringing in the next level) count as loading, not as
// frames: each figure is the time of the next frame that asked for no texture.
void LevelFrame(benchmark::State& state, const std::string& level, bool render) {
    BenchGame game(level, ContentFolder(), render);
    for (int i = 0; i < WarmUpFrames; ++i)
        game.Frame();
    for (auto _ : state) {
        double seconds = 0;
        for (int tries = 0; tries < MaxLoadingFrames; ++tries) {
            int requests = gResourcesManager ? gResourcesManager->textureRequests : 0;
            auto start = std::chrono::steady_clock::now();
            game.Frame();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!gResourcesManager || gResourcesManager->textureRequests == requests)
                break;
        }
        state.SetIterationTime(seconds);
    }
}

// From the engine's start to its first picture of the level: the render device made, the
// level's objects built, its textures and sounds decoded, the first frame drawn. The same with a
// level that does not exist is the engine's own start; the difference is the level's load.
void FirstFrame(benchmark::State& state, const std::string& level) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        BenchGame game(level, ContentFolder(), true);
        game.Frame();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// The shipped levels in name order, spelled as the game spells them.
std::vector<std::string> Levels() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(ContentFolder() + "/Levels", ec))
        if (entry.path().extension() == ".level")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

const bool registered = [] {
    for (const std::string& name : Levels()) {
        std::string level = ".\\Levels\\" + name + ".level";
        benchmark::RegisterBenchmark(("LevelSimulation/" + name).c_str(), LevelFrame, level, false)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("LevelDrawing/" + name).c_str(), LevelFrame, level, true)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("LevelFirstFrame/" + name).c_str(), FirstFrame, level)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    }
    benchmark::RegisterBenchmark("LevelFirstFrame/none", FirstFrame, std::string(".\\Levels\\none.level"))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    return true;
}();

} // namespace
