// Many crates in one level, run by the unchanged engine on the headless platform: 5,000 crates
// spread apart (a frame simulated, and the level's load: engine start to its first frame) and
// 1,000 crates on one spot (a restart: the level unloaded and read again, and the frame that
// destroys the old objects). The crates are the game's own Crate.txt; the content folder is a
// copy of the game's with the crate levels added ($TALVE_CRATE_CONTENT, or a temporary folder).
#include "BenchGame.h"
#include "flow/GameStateManager.h"
#include "platform/disk/DiskFileSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int SpreadCrates = 5000;
constexpr int PiledCrates = 1000;
constexpr int CratesPerRow = 100;
constexpr int CrateSpacing = 300; // three crate widths between neighbours' centres

// A level of `count` crates, in rows when `spacing` is not 0, all on one spot otherwise.
std::string CrateLevel(int count, int spacing) {
    std::string text = ".\\Levels\\StartScreen.level\nEndCamera\nEndCheckpoints\nEndSaves\n";
    for (int i = 0; i < count; ++i) {
        int x = (i % CratesPerRow) * spacing, y = (i / CratesPerRow) * spacing;
        text += "Object .\\Objects\\Crate.txt CompTransform " + std::to_string(x) + " " + std::to_string(y) +
                " 100 100 0 EndObject\n";
    }
    return text + "ENDFILE\n";
}

std::string CrateContent() {
    static const std::string folder = [] {
        const char* given = std::getenv("TALVE_CRATE_CONTENT");
        fs::path root = given && *given ? fs::path(given) : fs::temp_directory_path() / "talve-bench-crates";
        if (!fs::exists(root / "Levels" / "Crates5000.level")) {
            fs::create_directories(root);
            fs::copy(DiskFileSystem::ExecutableFolder() + "/content", root,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            std::ofstream(root / "Levels" / "Crates5000.level") << CrateLevel(SpreadCrates, CrateSpacing);
            std::ofstream(root / "Levels" / "CratePile1000.level") << CrateLevel(PiledCrates, 0);
        }
        return root.string();
    }();
    return folder;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void CrateFrame(benchmark::State& state) {
    BenchGame game(".\\Levels\\Crates5000.level", CrateContent(), false);
    for (int i = 0; i < 5; ++i)
        game.Frame();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        game.Frame();
        state.SetIterationTime(Since(start));
    }
}

void CrateLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        BenchGame game(".\\Levels\\Crates5000.level", CrateContent(), false);
        game.Frame();
        state.SetIterationTime(Since(start));
    }
}

void CratePileRestart(benchmark::State& state) {
    BenchGame game(".\\Levels\\CratePile1000.level", CrateContent(), false);
    game.Frame();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        gGameStateManager->RestartLevel();
        game.Frame(); // destroys the objects of the level before the restart
        state.SetIterationTime(Since(start));
    }
}

BENCHMARK(CrateFrame)->Name("Crates/frame/5000")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CrateLoad)->Name("Crates/load/5000")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(CratePileRestart)
    ->Name("Crates/pileRestart/1000")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
