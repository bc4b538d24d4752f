// talve-soak: random input over every level in the content folder, one long simulator run
// per level, with a fixed seed so that a run can be repeated. The input mixes movement,
// jumps, grabs, clicks at world points and at screen pixels, Escape, R, the level shortcuts,
// F5 and L. Prints, per level, the frames run and the resident memory after a tenth of the
// frames and at the end; fails when memory grows by more than half and 64 MB in between.
//   talve-soak [--frames N per level] [--seed S] [--content DIR]
#include "SimOptions.h"
#include "SimRunner.h"

#include "platform/disk/DiskFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The raw generator output only, so the script is the same with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : engine(seed) {}
    int Below(int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

private:
    std::mt19937 engine;
};

std::string RandomScript(Dice& dice, long long frames) {
    static const char* const holds[] = {"A", "D", "A", "D", "E", "SHIFT", "LEFT", "RIGHT"};
    static const char* const taps[] = {"W", "SPACE", "W", "ESCAPE", "R", "F5", "1", "2", "3", "4", "5", "L"};
    static const int tapOdds[] = {1, 1, 1, 8, 10, 40, 60, 60, 60, 60, 60, 80};
    std::string script;
    char line[96];
    for (long long f = 0; f < frames; ++f) {
        if (dice.OneIn(12)) {
            std::snprintf(line, sizeof line, "%lld hold %s %d\n", f, holds[dice.Below(8)],
                          1 + dice.Below(120));
            script += line;
        }
        if (dice.OneIn(20)) {
            int t = dice.Below(12);
            if (dice.OneIn(tapOdds[t])) {
                std::snprintf(line, sizeof line, "%lld tap %s\n", f, taps[t]);
                script += line;
            }
        }
        if (dice.OneIn(30)) {
            if (dice.OneIn(2))
                std::snprintf(line, sizeof line, "%lld mouse-world %d %d\n", f, dice.Below(12000) - 2000,
                              dice.Below(2000) - 500);
            else
                std::snprintf(line, sizeof line, "%lld mouse %d %d\n", f, dice.Below(1280), dice.Below(720));
            script += line;
            std::snprintf(line, sizeof line, "%lld click %s\n", f + 1, dice.OneIn(6) ? "right" : "left");
            script += line;
        }
    }
    return script;
}

struct LevelResult {
    long long frames = 0;
    int runs = 0;
    std::string lastLevel;
    long earlyKb = 0, endKb = 0;
};

// Runs the level for the given frames; a run the game quits (Escape on the start screen) is
// followed by a new one from the same level until the frames are used up.
bool Soak(const std::string& content, const std::string& saves, const std::string& level, long long frames,
          unsigned seed, LevelResult& result) {
    Dice dice(seed);
    long long early = std::max(1LL, frames / 10);
    while (result.frames < frames) {
        SimOptions options;
        options.content = content;
        options.saves = saves;
        options.level = ".\\Levels\\" + level;
        options.frames = frames - result.frames;
        options.inputText = RandomScript(dice, options.frames);
        options.keepTrace = false;
        long long done = result.frames;
        options.afterFrame = [&](long long frame) {
            if (done + frame + 1 == early)
                result.earlyKb = ResidentKb();
        };
        SimRunner sim(options);
        if (sim.Run() != 0) {
            std::fprintf(stderr, "talve-soak: %s: %s\n", level.c_str(), sim.error.c_str());
            return false;
        }
        result.frames += std::max(1LL, sim.framesRun);
        ++result.runs;
        size_t at = sim.dump.find("\"level\":\"");
        if (at != std::string::npos)
            result.lastLevel = sim.dump.substr(at + 9, sim.dump.find('"', at + 9) - at - 9);
    }
    result.endKb = ResidentKb();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long long frames = 3000;
    unsigned seed = 1;
    std::string content = DiskFileSystem::ExecutableFolder() + "/content";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--frames")
            frames = std::max(1LL, std::atoll(argv[i + 1]));
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--content")
            content = argv[i + 1];
    }
    std::vector<std::string> levels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(content + "/Levels", ec))
        if (entry.path().extension() == ".level")
            levels.push_back(entry.path().filename().string());
    std::sort(levels.begin(), levels.end());
    if (levels.empty()) {
        std::fprintf(stderr, "talve-soak: no levels in %s/Levels\n", content.c_str());
        return 2;
    }
    std::string saves = (fs::temp_directory_path() / ("talve-soak-" + std::to_string(getpid()))).string();
    fs::create_directories(saves);

    std::printf("soak: seed %u, %lld frames per level, %zu levels\n", seed, frames, levels.size());
    int status = 0;
    long long total = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelResult r;
        if (!Soak(content, saves, levels[i], frames, seed + static_cast<unsigned>(i) * 7919u, r)) {
            status = 1;
            continue;
        }
        total += r.frames;
        bool flat = r.endKb - r.earlyKb <= std::max(64L * 1024, r.earlyKb / 2);
        std::printf("  %-28s %lld frames in %d runs (last in %s), memory %ld kB after a tenth, %ld kB at the "
                    "end%s\n",
                    levels[i].c_str(), r.frames, r.runs, r.lastLevel.c_str(), r.earlyKb, r.endKb,
                    flat ? "" : "  GROWS");
        std::fflush(stdout);
        if (!flat)
            status = 1;
    }
    std::printf("soak: %lld frames in all%s\n", total, status ? ", FAILED" : "");
    fs::remove_all(saves, ec);
    return status;
}
