// Damaged content never leaves the player in an empty level without a word: a level that
// cannot be opened is named on stderr and the game goes to the start screen; without a start
// screen the game ends with status 1 and its message.
#include "SimRunner.h"
#include "flow/GameStateManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tests only read this folder. Damage goes to the copy under root, and Restore takes the
// intact files from here.
const fs::path SourceContent = fs::path(TALVE_SOURCE_DIR) / "content";

// What one Run leaves to check. When the game ends before its first frame, level and levels stay
// empty and levelObjects stays 0, so status and err are all there is to go by.
struct Outcome {
    int status = 0;
    std::string level;               // the current level after the last frame
    size_t levelObjects = 0;         // the objects it placed
    std::vector<std::string> levels; // the current level after each frame
    std::string err;
};

// A copy of the game's content in a temporary folder, for damaging one file at a time.
class DamagedContent : public testing::Test {
protected:
    // Runs once for each suite, so DamagedObjectFiles and DamagedMedia, which inherit it, each
    // begin with a fresh copy. The tests within a suite share that copy, which is why each one
    // restores what it damaged.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("talve-damage-" + std::to_string(getpid()));
        // The copy below does not overwrite, so a folder left under the same process id would make
        // it throw.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(SourceContent, root / "content", fs::copy_options::recursive);
        fs::create_directories(root / "saves");
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static fs::path Content() { return root / "content"; }
    static std::string Level(const std::string& base) { return ".\\Levels\\" + base + ".level"; }

    // Plays the level on the content as it is at this moment, so damage has to be applied before
    // the call and undone after it. The saves are emptied first, so that no run starts from the
    // progress of an earlier one.
    static Outcome Run(const std::string& level, long long frames, const std::string& input = "") {
        fs::remove_all(root / "saves");
        fs::create_directories(root / "saves");
        SimOptions options;
        options.content = Content().string();
        options.saves = (root / "saves").string();
        options.level = level;
        options.frames = frames;
        options.inputText = input;
        Outcome outcome;
        // Called after each frame: level and levelObjects end up holding the last frame's values,
        // while levels grows by one entry a frame. Its size is therefore the number of frames
        // played.
        options.afterFrame = [&outcome](long long) {
            outcome.level = gGameStateManager->GetLevelName();
            outcome.levelObjects = gGameStateManager->currentLevel.objects.size();
            outcome.levels.push_back(outcome.level);
        };
        SimRunner runner(options);
        // Capturing starts once the runner is built, so err holds what Run and the frames write,
        // not what the constructor may write.
        testing::internal::CaptureStderr();
        outcome.status = runner.Run();
        outcome.err = testing::internal::GetCapturedStderr();
        return outcome;
    }

    // Puts a damaged file back as it was shipped.
    static void Restore(const fs::path& relative) {
        // The damage may have put a folder in the file's place, hence remove_all. The path must
        // also be free, because fs::copy without options fails on an existing file.
        fs::remove_all(Content() / relative);
        fs::copy(SourceContent / relative, Content() / relative);
    }

    static fs::path root;
};
fs::path DamagedContent::root;

// Counts overlapping matches too, as the search goes on one character after each hit: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The reproducers -------------------------------------------------------------------------

TEST_F(DamagedContent, LoadingLevelWhoseLevelIsMissingGoesToTheStartScreen) {
    fs::remove(Content() / "Levels/Intro.level");
    Outcome run = Run(Level("LoadingToIntro"), 10);
    Restore("Levels/Intro.level");
    EXPECT_EQ(run.level, Level("StartScreen"));
    EXPECT_GT(run.levelObjects, 0u);
    EXPECT_EQ(Count(run.err, "TALVE: cannot open the level .\\Levels\\Intro.level\n"), 1u) << run.err;
    EXPECT_EQ(std::count(run.levels.begin(), run.levels.end(), ""), 0) << "never an empty level name";
}

// Looks at the level after each frame, not just the last one, so even a single frame in Intro or
// LoadingToIntro fails the test.
TEST_F(DamagedContent, ShortcutToAMissingLoadingLevelGoesToTheStartScreenNotTheIntro) {
    fs::remove(Content() / "Levels/LoadingToBabyroom.level");
    Outcome run = Run(Level("StartScreen"), 30, "5 tap 2\n");
    Restore("Levels/LoadingToBabyroom.level");
    EXPECT_EQ(run.level, Level("StartScreen"));
    for (const std::string& level : run.levels)
        EXPECT_EQ(level.find("Intro"), std::string::npos) << level;
    EXPECT_EQ(Count(run.err, "TALVE: cannot open the level .\\Levels\\LoadingToBabyroom.level\n"), 1u)
        << run.err;
}

TEST_F(DamagedContent, MissingSplashLevelStartsOnTheStartScreen) {
    fs::remove(Content() / "Levels/Halvane.level");
    Outcome run = Run(Level("Halvane"), 3);
    Restore("Levels/Halvane.level");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.level, Level("StartScreen"));
    EXPECT_GT(run.levelObjects, 0u);
}

// Covers both ways to the missing level: as the level the game is started on, and as the one
// reached from the splash during play.
TEST_F(DamagedContent, MissingStartScreenEndsTheGameWithItsMessage) {
    fs::remove(Content() / "Levels/StartScreen.level");
    Outcome atStart = Run(Level("StartScreen"), 50);
    // The splash level runs its five seconds and fades out to the start screen.
    Outcome fromSplash = Run(Level("Halvane"), 1000);
    Restore("Levels/StartScreen.level");
    for (const Outcome& run : {atStart, fromSplash}) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Count(run.err, "LM407: Cannot open the start screen .\\Levels\\StartScreen.level\n"), 1u)
            << run.err;
    }
    EXPECT_TRUE(atStart.levels.empty()) << "the game ends before its first frame";
    // Fewer frames than asked for means that the game ended by itself and did not just run out of
    // frames.
    EXPECT_LT(fromSplash.levels.size(), 1000u);
}

TEST_F(DamagedContent, LoadingLevelWithNothingInItGoesToTheStartScreen) {
    // The temporary stream empties the file, writes only white space and closes at the end of the
    // statement, so the text is on disk before the run starts.
    std::ofstream(Content() / "Levels/LoadingToIntro.level") << "\n \n";
    Outcome run = Run(Level("StartScreen"), 10, "2 tap 1\n");
    Restore("Levels/LoadingToIntro.level");
    EXPECT_EQ(run.level, Level("StartScreen"));
    EXPECT_EQ(Count(run.err, "TALVE: the level .\\Levels\\LoadingToIntro.level is empty\n"), 1u) << run.err;
}

// The damage campaign ---------------------------------------------------------------------

enum class Damage { Deleted, CutInHalf, Overwritten, Folder };
const Damage AllDamage[] = {Damage::Deleted, Damage::CutInHalf, Damage::Overwritten, Damage::Folder};
const char* Name(Damage d) {
    switch (d) {
    case Damage::Deleted:
        return "deleted";
    case Damage::CutInHalf:
        return "cut in half";
    case Damage::Overwritten:
        return "64 bytes overwritten";
    case Damage::Folder:
        return "replaced by a folder";
    }
    return "";
}

// Expects an intact regular file, since file_size throws on a folder or a missing file; Restore
// must come between two calls on one path. The seed matters only for Overwritten, where it picks
// both the place and the bytes.
void Apply(Damage damage, const fs::path& file, uint32_t seed) {
    uintmax_t size = fs::file_size(file);
    switch (damage) {
    case Damage::Deleted:
        fs::remove(file);
        break;
    case Damage::CutInHalf:
        fs::resize_file(file, size / 2);
        break;
    case Damage::Overwritten: {
        // Opening for reading as well as writing keeps the old contents; writing alone would empty
        // the file first.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        // The remainder 0 to 6 spreads the start from the beginning of the file to its last 64
        // bytes. With 664 bytes and seed 3 it is 600 * 3 / 6 = 300, so bytes 300 to 363 change. A
        // file of 64 bytes or less is overwritten from 0 and may grow to 64.
        out.seekp(static_cast<std::streamoff>(size > 64 ? (size - 64) * (seed % 7) / 6 : 0));
        for (int i = 0; i < 64; ++i) {
            // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes each time. The
            // top byte is written because the low bits of such a sequence repeat after few steps.
            seed = seed * 1664525u + 1013904223u;
            out.put(static_cast<char>(seed >> 24));
        }
        break;
    }
    case Damage::Folder:
        fs::remove(file);
        fs::create_directory(file);
        break;
    }
}

// The game is in a level that placed objects, or it has said why not; or it ended with its
// message and status 1.
void ExpectNoSilentEmptyLevel(const Outcome& run) {
    // An ended game may not have played a frame, so its level and object count are not looked at,
    // only its message.
    if (run.status == 1) {
        EXPECT_NE(run.err.find("LM407: "), std::string::npos) << run.err;
        return;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.level.empty());
    EXPECT_EQ(std::count(run.levels.begin(), run.levels.end(), ""), 0);
    // An empty level passes as long as some "TALVE: " line was written; which line it was is not
    // checked.
    if (run.levelObjects == 0) {
        EXPECT_NE(run.err.find("TALVE: "), std::string::npos)
            << run.level << " is empty and nothing was said";
    }
}

// Each level is started itself and through each loading level that names it.
std::map<std::string, std::vector<std::string>> LevelStarts() {
    // Maps a level's base name to the levels to start from. The order within a list follows the
    // directory listing, which is unspecified.
    std::map<std::string, std::vector<std::string>> starts;
    for (const auto& entry : fs::directory_iterator(SourceContent / "Levels")) {
        std::string base = entry.path().stem().string();
        starts[base].push_back(".\\Levels\\" + base + ".level");
        std::string next;
        std::ifstream(entry.path()) >> next;
        // A loading level's first word is the path of the level it leads to. For
        // ".\Levels\Intro.level", 20 characters, dropping the 9 of the folder and the 6 of
        // ".level" leaves 5, "Intro", so LoadingToIntro is added to Intro's starts.
        if (base.rfind("Loading", 0) == 0 && next.rfind(".\\Levels\\", 0) == 0)
            starts[next.substr(9, next.size() - 9 - 6)].push_back(".\\Levels\\" + base + ".level");
    }
    return starts;
}

TEST_F(DamagedContent, EveryLevelFileDamagedLeavesARealLevelOrTheMessage) {
    uint32_t seed = 1;
    // The map is sorted by name, so a level gets the same seeds in each run as long as the set of
    // levels is unchanged: 1 to 4 for the first, 5 to 8 for the second. Their overwrites, with
    // seeds 3 and 7, then fall at different places.
    for (const auto& [base, starts] : LevelStarts()) {
        fs::path relative = "Levels/" + base + ".level";
        for (Damage damage : AllDamage) {
            Apply(damage, Content() / relative, seed++);
            for (const std::string& start : starts) {
                SCOPED_TRACE(relative.string() + " " + Name(damage) + ", started at " + start);
                ExpectNoSilentEmptyLevel(Run(start, 4));
            }
            Restore(relative);
        }
    }
}

// An object file is tried in the first level that places it (a level file names it as
// ".\Objects\Name.txt").
std::map<std::string, std::string> FirstLevelOf() {
    std::map<std::string, std::string> first;
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(SourceContent / "Levels"))
        levels.push_back(entry.path());
    // Directory order is unspecified; sorting makes "first" mean first by name, the same on each
    // machine.
    std::sort(levels.begin(), levels.end());
    for (const fs::path& path : levels) {
        std::ifstream in(path);
        // Reads words split at white space. The prefix is 10 characters long, so
        // ".\Objects\Box.txt" is stored as "Box.txt", and a name already present keeps its earlier
        // level.
        for (std::string word; in >> word;)
            if (word.rfind(".\\Objects\\", 0) == 0 && !first.count(word.substr(10)))
                first[word.substr(10)] = ".\\Levels\\" + path.filename().string();
    }
    return first;
}

class DamagedObjectFiles : public DamagedContent, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedObjectFiles, LeaveARealLevelOrTheMessage) {
    std::map<std::string, std::string> first = FirstLevelOf();
    uint32_t seed = 7;
    for (const auto& entry : fs::directory_iterator(SourceContent / "Objects")) {
        std::string file = entry.path().filename().string();
        auto it = first.find(file);
        // An object file that no level names is still damaged, and Intro is played with it.
        std::string level = it == first.end() ? Level("Intro") : it->second;
        fs::path relative = "Objects/" + file;
        Apply(GetParam(), Content() / relative, seed++);
        {
            SCOPED_TRACE(relative.string() + " " + Name(GetParam()) + ", in " + level);
            ExpectNoSilentEmptyLevel(Run(level, 3));
        }
        Restore(relative);
    }
}

// Makes one test for each kind of damage, so a failure names its kind and the others still run.
INSTANTIATE_TEST_SUITE_P(Each, DamagedObjectFiles, testing::ValuesIn(AllDamage));

// Pictures and sounds only look or sound wrong: every one of them is damaged at once.
class DamagedMedia : public DamagedContent, public testing::WithParamInterface<Damage> {};

// Asks for more than the level and object tests do: status 0 and placed objects, with no message
// accepted in their place.
TEST_P(DamagedMedia, EveryLevelStillLoads) {
    std::vector<fs::path> media;
    for (const auto& entry : fs::recursive_directory_iterator(SourceContent))
        if (entry.is_regular_file()) {
            fs::path relative = fs::relative(entry.path(), SourceContent);
            // The first part of the relative path, such as "Levels" for "Levels/Intro.level". A
            // file lying directly in the content folder gives its own name and so counts as media.
            std::string top = relative.begin()->string();
            if (top != "Levels" && top != "Objects")
                media.push_back(relative);
        }
    uint32_t seed = 11;
    for (const fs::path& relative : media)
        Apply(GetParam(), Content() / relative, seed++);
    // The loading levels move on to their own levels within the four frames, so those are tried
    // with the damaged media too.
    for (const char* base : {"Halvane", "StartScreen", "LoadingToIntro", "LoadingToBabyroom",
                             "LoadingToCircus", "LoadingToForest", "LoadingToEnd"}) {
        SCOPED_TRACE(std::string(Name(GetParam())) + ", started at " + base);
        Outcome run = Run(Level(base), 4);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_GT(run.levelObjects, 0u) << run.level;
    }
    for (const fs::path& relative : media)
        Restore(relative);
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedMedia, testing::ValuesIn(AllDamage));

} // namespace
