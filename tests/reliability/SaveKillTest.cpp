// talve-sim is killed at random moments while it writes saves, many times over one saves
// folder. After every kill each save file that exists reads back complete, and at most one
// temporary file is left behind. Each run is killed at a random moment after it first changes
// the saves. TALVE_SAVE_KILLS sets the number of runs (default 100).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A level whose 128 checkpoints lie behind a player at x = 0: one is reached, and the save
// rewritten, every frame. The script deletes the saves (L) and restarts the level (R), so
// every run writes again whatever the previous run left.
constexpr int Checkpoints = 128;
const char* const Script = "1 tap L\n3 tap R\n";

std::string LevelText() {
    std::string text = ".\\Levels\\Run.level\nEndCamera\n";
    for (int i = 1; i <= Checkpoints; ++i)
        text += std::to_string(-i) + " 0 " + std::to_string(i) + " 5 0\n";
    return text + "EndCheckpoints\nRunTag\nEndSaves\nENDFILE\n";
}

// A complete save: records of five numbers, "EndCheckpoints", tags, "EndSaves", nothing after.
bool CompleteSave(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    size_t i = 0;
    for (; i < words.size() && words[i] != "EndCheckpoints"; ++i)
        if (words[i].find_first_not_of("-0123456789.e+") != std::string::npos)
            return false;
    if (i == words.size() || i % 5 != 0)
        return false;
    for (++i; i < words.size() && words[i] != "EndSaves"; ++i) {
    }
    return i + 1 == words.size() && !text.empty() && text.back() == '\n';
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

pid_t Start(const std::string& content, const std::string& saves, const std::string& script) {
    std::string sim = std::string(TALVE_BINARY_DIR) + "/talve-sim";
    std::vector<std::string> args = {sim,       "--content", content,   "--level", ".\\Levels\\Run.level",
                                     "--saves", saves,       "--input", script,    "--frames",
                                     "140"};
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

long long Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// Polls until the save file's contents differ from `before`, noting when; false when the
// process ended first (its status is then in `status`).
bool WaitForSaving(pid_t pid, const fs::path& saveFile, const std::string& before, int& status,
                   std::chrono::steady_clock::time_point& changed) {
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        if (ReadAll(saveFile) != before) {
            changed = std::chrono::steady_clock::now();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

TEST(SaveKill, EverySaveLeftReadsBackComplete) {
    // In memory where possible: what is tested is the replace under a killed process, not the disk.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path root = base / ("talve-savekill-" + std::to_string(getpid()));
    fs::create_directories(root / "content" / "Levels");
    std::ofstream(root / "content" / "Levels" / "Run.level") << LevelText();
    std::ofstream(root / "script.txt") << Script;
    fs::path saves = root / "saves";
    fs::create_directories(saves);
    fs::path saveFile = saves / "TalveSaves" / "Run.sav";

    // A whole run gives the time from its first change of the saves to its end; kills are spread
    // over the longest such time seen so far, which follows the machine's load.
    int status = 0;
    pid_t pid = Start((root / "content").string(), saves.string(), (root / "script.txt").string());
    auto changed = std::chrono::steady_clock::now();
    bool saving = WaitForSaving(pid, saveFile, "", status, changed);
    ASSERT_TRUE(saving || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    if (saving) {
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    long long window = Since(changed);
    ASSERT_TRUE(CompleteSave(ReadAll(saveFile)));

    const char* setting = std::getenv("TALVE_SAVE_KILLS");
    int kills = setting ? std::atoi(setting) : 100;
    std::mt19937 random(20261218);
    int killed = 0;
    for (int k = 0; k < kills; ++k) {
        std::string before = ReadAll(saveFile);
        pid = Start((root / "content").string(), saves.string(), (root / "script.txt").string());
        if (WaitForSaving(pid, saveFile, before, status, changed)) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (window + 1)));
            kill(pid, SIGKILL);
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
        }
        killed += WIFSIGNALED(status);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << k;
            window = std::max(window, Since(changed));
        }

        int temporary = 0;
        for (const auto& entry : fs::directory_iterator(saves / "TalveSaves")) {
            std::string name = entry.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
                ++temporary;
                continue;
            }
            std::string text = ReadAll(entry.path());
            ASSERT_TRUE(CompleteSave(text)) << "after kill " << k << ", " << name << ":\n" << text;
        }
        ASSERT_LE(temporary, 1) << "after kill " << k;
    }
    EXPECT_GT(killed, 0);
    RecordProperty("kills", killed);
    std::printf("%d of %d runs killed while writing saves\n", killed, kills);
    fs::remove_all(root);
}

} // namespace
