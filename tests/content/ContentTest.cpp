// Checks the shipped content against the file formats, independently of the game's readers:
// every named file exists, every component block has the words its reader consumes, and the
// levels chain from the splash screen through the first playable level.
#include "platform/disk/DiskFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Adjacent string literals are joined at compile time, so TALVE_SOURCE_DIR must expand to a quoted
// literal. The checks read the content folder of the source tree, not the one under the build
// directory.
const std::string ContentRoot = TALVE_SOURCE_DIR "/content";

// Spaces, tabs and line breaks all separate words, so the layout of a content file carries no
// meaning here. There is no quoting either: a path that contains a space would come out as two
// words.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// A file that can't be opened yields an empty string rather than an error. Checker then reports
// it, because an empty word list has no ENDFILE.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An optional sign, then at least one digit and nothing else: "-1" passes, while "-", "1.0" and ""
// fail. The empty word matters because Take returns it at the end of the list; reading w[0] of an
// empty std::string is defined and gives the null character.
bool IsInt(const std::string& w) {
    size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
    return i < w.size() && std::all_of(w.begin() + i, w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole word must be consumed: "0.5" leaves end on the terminator, while "5px" leaves it on
// the p and fails. The first test rejects words from which strtof reads nothing, the empty word
// among them.
bool IsFloat(const std::string& w) {
    char* end = nullptr;
    std::strtof(w.c_str(), &end);
    return end != w.c_str() && *end == '\0';
}

// Words of the fixed-size blocks: s a word, i an integer, f a number.
const std::map<std::string, std::string>& FixedBlocks() {
    // One letter stands for one word after the component's name, in file order. An empty pattern
    // means that the name stands alone, and the next word must already begin another item.
    static const std::map<std::string, std::string> blocks = {
        {"CompTransform", "fffff"},
        {"CompPhysics", "fff"},
        {"CompCollidable", "ff"},
        {"Sprite", "siifffif"},
        {"DynamicMeshContainer", "ssififf"},
        {"SlideCompMass", "ffffffifis"},
        {"InstructionsBehavior", "i"},
        {"PlayerBehavior", ""},
        {"BoxBehavior", ""},
        {"SlideBoxBehavior", ""},
        {"AreaBehavior", ""},
        {"NextStepBehavior", ""},
        {"TransitionBehavior", ""},
        {"LoadingBehavior", ""},
        {"MouseBehavior", ""},
        {"StartAnimationBehavior", ""},
        {"CheckpointBehavior", ""},
        {"NoiseBehavior", ""},
        {"ControlsBehavior", ""},
        {"ResumeButtonBehavior", ""},
        {"RestartButtonBehavior", ""},
        {"ExitButtonBehavior", ""},
        {"FullScreenButtonBehavior", ""},
        {"MuteBehavior", ""},
        {"FlashBehavior", ""},
        {"BrotherBehavior", ""},
        {"LionBehavior", "fffffffi"},
        {"LionFlagBehavior", "ffffff"},
        {"ReactPlayerBehavior", "i"},
        {"GunMagazineBehavior", ""},
        {"GunBehavior", ""},
        {"BulletBehavior", ""},
        {"DianaBehavior", ""},
        {"TobrinBehavior", ""},
        {"PhotoBehavior", ""},
        {"AnimationPart1Behavior", ""},
        {"CircusSoundBehavior", ""},
        {"CameraInterpoletionBehavior", ""},
        {"ChupeteBehavior", ""},
        {"BabyBehavior", ""},
        {"BabyroomAnimationBehavior", ""},
        {"Flash2Behavior", ""},
        {"ForestBehavior", ""},
        {"ObjectLevel3", ""},
        {"CreditsBehavior", ""},
    };
    return blocks;
}

const std::set<std::string> EmissionTypes = {"Point",        "Line",      "Circle",     "Implosion",
                                             "BoxImplosion", "AroundBox", "PointPlayer"};

// Walks a token list and reports the first place where it breaks the formats.
class Checker {
public:
    // The position moves forward through the list and is not reset, so a Checker serves for one
    // parse: create a new one per file and call either ObjectFile or Level on it.
    explicit Checker(std::vector<std::string> words) : w(std::move(words)) {}

    // Empty until something fails, then the first failure, with the number of words consumed by
    // that point.
    std::string error;
    std::vector<std::string> objectPaths;          // the object files a level places, in order
    std::vector<std::pair<std::string, float>> xs; // each placement's object and overridden x
    std::vector<float> checkpointXs;
    std::string nextLevel;

    // Consumes items until ENDFILE, counting Child and EndChild to keep them paired. Components
    // are checked the same way at each depth, and CompEditor is a marker without words of its own.
    // What follows ENDFILE is not looked at.
    bool ObjectFile() {
        int depth = 0;
        while (At() != "ENDFILE") {
            if (Done())
                return Fail("no ENDFILE");
            const std::string item = Take();
            if (item == "Child")
                ++depth;
            else if (item == "EndChild") {
                if (--depth < 0)
                    return Fail("EndChild without Child");
            } else if (item == "LocalTransform") {
                if (!Fixed("fffff"))
                    return false;
            } else if (item != "CompEditor" && !Component(item))
                return false;
        }
        // Fail returns false, so this gives true when the children are balanced, and otherwise
        // records the message and gives false. The same idiom ends Placement.
        return depth == 0 || Fail("Child without EndChild");
    }

    // The sections have a fixed order: next level, camera records, checkpoint records, saves, then
    // the placed objects. Each end word is consumed before the next section starts. As it goes it
    // fills nextLevel, checkpointXs, objectPaths and xs, which the tests read afterwards; they are
    // complete if this returns true.
    bool Level() {
        nextLevel = Take();
        while (At() != "EndCamera") { // startX (read as text), zoom x, zoom y, minY
            // A record is four words, the first an integer. If Fixed fails it has already recorded
            // which word was wrong, and that message is kept instead of this more general one.
            if (Done() || !IsInt(Take()) || !Fixed("ffi"))
                return Fail("bad camera block");
        }
        Take();
        while (At() != "EndCheckpoints") { // triggerX, extra, respawn x, y, reached
            // The trigger is looked at without being taken, because its value still has to be
            // stored below; Fixed would consume the word and drop it.
            if (Done() || !IsFloat(At()))
                return Fail("bad checkpoint block");
            checkpointXs.push_back(std::strtof(Take().c_str(), nullptr));
            if (!Fixed("fffi"))
                return false;
        }
        Take();
        // Words in the saves section have no checked format; they are skipped until the end word,
        // which must be present.
        while (At() != "EndSaves")
            if (Done() || Take().empty())
                return Fail("no EndSaves");
        Take();
        while (At() != "ENDFILE") {
            if (Done())
                return Fail("no ENDFILE");
            if (Take() != "Object")
                return Fail("stray word before " + At());
            if (!Placement())
                return false;
        }
        return true;
    }

    // The caller has already taken the component's name, so the position stands on its first word.
    // Fixed-size blocks come from the table; the others have variable length and are read up to an
    // end word or by a count. An unlisted name is an error, since without its length the following
    // words can't be told apart from new items.
    bool Component(const std::string& type) {
        const auto fixed = FixedBlocks().find(type);
        if (fixed != FixedBlocks().end())
            return Fixed(fixed->second);
        if (type == "CompAnimation")
            return Animation();
        if (type == "CompAudio")
            return Repeated("fiii", "EndCompAudio");
        if (type == "ClickCompMass")
            return Fixed("if") && Repeated("ff", "EndClickCompMass");
        if (type == "Emitter")
            return EmitterBlock();
        if (type == "CompInterpolate")
            return Interpolation();
        if (type == "SolvedStateBehavior") // per entry: triggerX, stage, position
            return Repeated("iff", "EndSolvedState");
        return Fail("unknown component " + type);
    }

private:
    std::vector<std::string> w;
    // Index of the next unread word, which is also the number of words consumed so far.
    size_t pos = 0;

    bool Done() const { return pos >= w.size(); }
    // Past the end this gives "", which Tokens does not produce. A loop waiting for an end word
    // therefore doesn't stop by itself when the words run out, and must test Done as well.
    std::string At() const { return Done() ? "" : w[pos]; }
    std::string Take() { return Done() ? "" : w[pos++]; }
    // Keeps the first message: an inner check fails before the outer one that called it and knows
    // more about the cause. It returns false so that callers can write return Fail(...).
    bool Fail(const std::string& what) {
        if (error.empty())
            error = what + " at word " + std::to_string(pos);
        return false;
    }

    // Takes one word per letter and stops at the first that doesn't fit. A word missing at the end
    // of the list arrives as "" and fails for each kind, s included. Otherwise s accepts anything,
    // even an end word, so a miscounted block may be noticed only at a later numeric word.
    bool Fixed(const std::string& pattern) {
        for (char kind : pattern) {
            const std::string word = Take();
            const bool ok = !word.empty() && (kind == 's' || (kind == 'i' ? IsInt(word) : IsFloat(word)));
            if (!ok)
                return Fail(std::string("expected ") + kind + " but found '" + word + "'");
        }
        return true;
    }

    // A head word (checked as a number unless it is the end word), then the pattern, repeated.
    bool Repeated(const std::string& pattern, const std::string& end) {
        while (At() != end) {
            // The added s takes the head word as it is; the pattern applies to the words after it.
            // CompAudio with "fiii" thus uses five words per entry. For ClickCompMass 0 650 5 60
            // ENDFILE, the first two words fill "if", then 5 is the head, 60 the first number, and
            // ENDFILE fails as the second.
            if (Done() || !Fixed("s" + pattern))
                return Fail("unterminated block, expected " + end);
        }
        Take();
        return true;
    }

    // Named assets of four channel types and their keyframes, up to "EndInterpolate".
    bool Interpolation() {
        // Each asset starts with five words, its name and four channel types, whose spelling is
        // not checked. Any number of keyframes may follow, none included, before EndAsset.
        while (At() != "EndInterpolate") {
            if (Done() || !Fixed("sssss"))
                return Fail("no EndInterpolate");
            // The s covers the word keyframe itself, which has been seen but not taken; seven
            // numbers follow it.
            while (At() == "keyframe")
                if (!Fixed("sfffffff"))
                    return Fail("bad keyframe");
            if (Take() != "EndAsset")
                return Fail("no EndAsset");
        }
        Take();
        return true;
    }

    // Two nested lists: an animation's name, then pairs of a word and a number up to AnimationEnd,
    // and so on up to CompAnimationEnd. If AnimationEnd is missing, CompAnimationEnd is taken as
    // the first word of a pair and the word after it fails as a number.
    bool Animation() {
        while (At() != "CompAnimationEnd") {
            if (Done() || Take().empty())
                return Fail("no CompAnimationEnd");
            while (At() != "AnimationEnd")
                if (Done() || !Fixed("sf"))
                    return Fail("bad animation frame");
            Take();
        }
        Take();
        return true;
    }

    // The length depends on a count in the middle: three words, the emission type, the count, that
    // many behaviour names, then 25 numbers.
    bool EmitterBlock() {
        if (!Fixed("sif"))
            return false;
        if (EmissionTypes.count(Take()) == 0)
            return Fail("unknown emission type");
        const std::string count = Take();
        if (!IsInt(count))
            return Fail("bad behaviour count");
        // The names are skipped unchecked. A count that is too large swallows words of the number
        // block, or runs off the end where Take gives "", and the check below then finds too few
        // numbers.
        for (int i = 0; i < std::atoi(count.c_str()); ++i)
            Take();
        // The adjacent literals join into one pattern of 4+4+1+4+2+8+2 = 25 words, of which the
        // second must be an integer.
        return Fixed("fiff"
                     "ffff"
                     "f"
                     "ffff"
                     "ff"
                     "ffffffff"
                     "ff");
    }

    // Starts after the word Object. The object's path is followed by items in the same form as in
    // an object file, but closed by EndObject. The path is stored at once, so it is listed even if
    // the placement then turns out to be malformed.
    bool Placement() {
        const std::string path = Take();
        objectPaths.push_back(path);
        float x = 0;
        bool haveX = false;
        int depth = 0;
        while (At() != "EndObject") {
            if (Done())
                return Fail("no EndObject for " + path);
            const std::string item = Take();
            if (item == "Child")
                ++depth;
            else if (item == "EndChild") {
                if (--depth < 0)
                    return Fail("EndChild without Child");
            } else if (item == "LocalTransform") {
                if (!Fixed("fffff"))
                    return false;
            } else {
                // Peeks at x and leaves the word in place, because Component still has to count
                // all five words of the block. Only the placement's own first transform counts,
                // not one inside a child.
                if (item == "CompTransform" && depth == 0 && !haveX)
                    x = std::strtof(At().c_str(), nullptr), haveX = true;
                if (!Component(item))
                    return false;
            }
        }
        Take();
        // A placement that doesn't override the transform gets no entry, so xs can be shorter than
        // objectPaths and must not be indexed alongside it.
        if (haveX)
            xs.emplace_back(path, x);
        return depth == 0 || Fail("Child without EndChild in " + path);
    }
};

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(ContentRoot + "/" + folder))
        if (e.path().extension() == extension)
            out.push_back(e.path().string());
    // A directory is listed in no guaranteed order; sorting makes failures appear in the same
    // order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

class Content : public ::testing::Test {
protected:
    DiskFileSystem files{ContentRoot, TALVE_BINARY_DIR};
    // The content files write paths with backslashes, so they go through Resolve before the disk
    // is asked. A folder of that name doesn't count as a file.
    bool Exists(const std::string& gamePath) const { return fs::is_regular_file(files.Resolve(gamePath)); }
};

TEST_F(Content, EveryNamedFileExists) {
    std::vector<std::string> sources = FilesIn("Levels", ".level");
    const std::vector<std::string> objects = FilesIn("Objects", ".txt");
    sources.insert(sources.end(), objects.begin(), objects.end());
    // Guards against passing with nothing checked, for example when the content folders are nearly
    // empty.
    ASSERT_GE(sources.size(), 10u);
    for (const std::string& source : sources)
        for (const std::string& word : Tokens(ReadFile(source))) {
            if (word.rfind(".\\", 0) == 0) {
                EXPECT_TRUE(Exists(word)) << word << " named in " << source;
            }
        }
    // Files the code names itself.
    for (const char* path : {".\\Levels\\Halvane.level",
                             ".\\Objects\\Player.txt",
                             ".\\Objects\\Crate.txt",
                             ".\\Textures\\kkk.png",
                             ".\\Textures\\kkk2.png",
                             ".\\Textures\\checkpointTaken.png",
                             ".\\Textures\\invisible.dds",
                             ".\\Textures\\move.DDS",
                             ".\\Textures\\moveBox.DDS",
                             ".\\Textures\\clickPausa.DDS",
                             ".\\animation\\pause\\invisible.DDS",
                             ".\\animation\\Pause\\Pause.DDS",
                             ".\\animation\\pause\\resume.DDS",
                             ".\\animation\\pause\\resume2.DDS",
                             ".\\animation\\pause\\restart.DDS",
                             ".\\animation\\pause\\restart2.DDS",
                             ".\\animation\\pause\\exit.DDS",
                             ".\\animation\\pause\\exit2.DDS",
                             ".\\animation\\pause\\FullScreenOn.dds",
                             ".\\animation\\pause\\FullScreenOff.dds",
                             ".\\animation\\pause\\muteOn.dds",
                             ".\\animation\\pause\\muteOff.dds",
                             ".\\Audio\\ComaCheckpoint.wav",
                             ".\\Audio\\Flash.wav"})
        EXPECT_TRUE(Exists(path)) << path;
}

TEST_F(Content, ObjectFilesFollowTheirBlockFormats) {
    for (const std::string& path : FilesIn("Objects", ".txt")) {
        Checker c(Tokens(ReadFile(path)));
        EXPECT_TRUE(c.ObjectFile()) << path << ": " << c.error;
    }
}

TEST_F(Content, CheckerRejectsMiscountedBlocks) {
    // Most of these fail on a later word than the one at fault. In the first, 0 is accepted in the
    // seventh place of Sprite and ENDFILE then fails as the eighth. With three channel types, the
    // word keyframe is taken as the fourth, and the 0 after it is found where EndAsset is due.
    const char* bad[] = {
        "Sprite .\\Textures\\a.png 1 0 0 0 1 0 ENDFILE",           // one word short
        "CompPhysics 0 0 ENDFILE",                                 // mass missing
        "ClickCompMass 0 650 5 60 ENDFILE",                        // no end word
        "CompAnimation Run .\\a.png 0.1 CompAnimationEnd ENDFILE", // no AnimationEnd
        "Emitter .\\a.png 5 -1 Point 0 0 0 1 1 ENDFILE",           // ranges missing
        "Child CompTransform 0 0 1 1 0 ENDFILE",                   // no EndChild
        "Mystery 1 2 ENDFILE",                                     // not a component
        "CompInterpolate A LINEAR LINEAR LINEAR LINEAR keyframe 0 0 1 1 0 1 EndAsset EndInterpolate ENDFILE",
        "CompInterpolate A LINEAR LINEAR LINEAR LINEAR keyframe 0 0 1 1 0 1 1 EndInterpolate ENDFILE",
        "LionBehavior 0 0 0 0 0 0 0.5 ENDFILE", // pair id missing
        "CompInterpolate A LINEAR LINEAR LINEAR keyframe 0 0 1 1 0 1 1 EndAsset EndInterpolate ENDFILE",
        "ReactPlayerBehavior ENDFILE", // the reaction's number missing
    };
    for (const char* text : bad)
        EXPECT_FALSE(Checker(Tokens(text)).ObjectFile()) << text;
    // Valid samples keep the test honest in the other direction: a checker that refused everything
    // would pass the loop above.
    EXPECT_TRUE(Checker(Tokens("Sprite .\\a.png 1 0 0 0 1 0 1 CompEditor ENDFILE")).ObjectFile());
    EXPECT_TRUE(Checker(Tokens("CompInterpolate A LINEAR LINEAR LINEAR CATMULL keyframe 0 0 1 1 0 1 1 "
                               "keyframe 5 5 1 1 0 0 1 EndAsset EndInterpolate ENDFILE"))
                    .ObjectFile());
    // Asset B has no keyframes, which is allowed. The component after EndInterpolate shows that
    // the block consumed exactly its own words, or the name would not be recognised.
    EXPECT_TRUE(
        Checker(Tokens("CompInterpolate A LINEAR CATMULL LINEAR LINEAR keyframe 0 0 1 1 0 1 1 EndAsset "
                       "B LINEAR LINEAR LINEAR LINEAR EndAsset EndInterpolate ReactPlayerBehavior 3 ENDFILE"))
            .ObjectFile());
}

TEST_F(Content, LevelsParseAndChainFromTheSplashThroughEveryLevelBackToTheStartScreen) {
    std::map<std::string, Checker> levels;
    for (const std::string& path : FilesIn("Levels", ".level")) {
        Checker c(Tokens(ReadFile(path)));
        EXPECT_TRUE(c.Level()) << path << ": " << c.error;
        EXPECT_TRUE(Exists(c.nextLevel)) << path << " -> " << c.nextLevel;
        for (const std::string& object : c.objectPaths)
            EXPECT_TRUE(Exists(object)) << object << " placed by " << path;
        // The key is rebuilt in the form in which levels name each other, so that nextLevel values
        // and the chain below can be looked up directly. The checker is moved from, so this must
        // stay the last use of c.
        levels.emplace(".\\Levels\\" + fs::path(path).filename().string(), std::move(c));
    }
    const std::vector<std::string> chain = {".\\Levels\\Halvane.level",
                                            ".\\Levels\\StartScreen.level",
                                            ".\\Levels\\LoadingToIntro.level",
                                            ".\\Levels\\Intro.level",
                                            ".\\Levels\\LoadingToBabyroom.level",
                                            ".\\Levels\\Babyroom.level",
                                            ".\\Levels\\LoadingToCircus.level",
                                            ".\\Levels\\Circus.level",
                                            ".\\Levels\\LoadingToForest.level",
                                            ".\\Levels\\Forest.level",
                                            ".\\Levels\\LoadingToEnd.level",
                                            ".\\Levels\\End.level",
                                            ".\\Levels\\LoadingToStartScreen.level",
                                            ".\\Levels\\StartScreen.level"};
    // Checks each neighbouring pair, 13 links for 14 names. The final StartScreen serves only as a
    // target; its own next level is checked at its first appearance.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        // Must stop the test if the level is absent, because at() would throw on the next line.
        ASSERT_TRUE(levels.count(chain[i])) << chain[i];
        EXPECT_EQ(levels.at(chain[i]).nextLevel, chain[i + 1]);
    }
}

// The code picks a level's rules by substrings of its path: each gameplay level must hold its own
// and none of the others', and none may look like a loading level, the start screen or the splash.
TEST_F(Content, GameplayLevelNamesSelectTheirOwnRules) {
    // The contains list names the words the path must hold; the other words of the seven tested
    // below must be absent from it.
    struct Case {
        const char* path;
        std::vector<std::string> contains;
    };
    const Case cases[] = {{".\\Levels\\Intro.level", {"Intro"}},
                          {".\\Levels\\Babyroom.level", {}},
                          {".\\Levels\\Circus.level", {"Circus"}},
                          {".\\Levels\\Forest.level", {"Forest"}},
                          {".\\Levels\\End.level", {"End"}}};
    for (const Case& c : cases) {
        const std::string path = c.path;
        EXPECT_TRUE(Exists(path)) << path;
        for (const char* word : {"Intro", "Circus", "Forest", "End", "Loading", "Start", "Halvane"}) {
            const bool wanted = std::find(c.contains.begin(), c.contains.end(), word) != c.contains.end();
            // Comparing the two booleans covers both directions: a wanted word that is missing and
            // an unwanted one that is present. The search is case-sensitive.
            EXPECT_EQ(path.find(word) != std::string::npos, wanted) << path << " and " << word;
        }
    }
    // The loading levels of the number keys all exist and are loading levels.
    for (const char* path : {".\\Levels\\LoadingToIntro.level", ".\\Levels\\LoadingToBabyroom.level",
                             ".\\Levels\\LoadingToCircus.level", ".\\Levels\\LoadingToForest.level",
                             ".\\Levels\\LoadingToEnd.level"})
        EXPECT_TRUE(Exists(path)) << path;
}

TEST_F(Content, IntroCheckpointsDecreaseAndHaveMarkersAtTheirX) {
    Checker intro(Tokens(ReadFile(ContentRoot + "/Levels/Intro.level")));
    ASSERT_TRUE(intro.Level()) << intro.error;
    ASSERT_EQ(intro.checkpointXs.size(), 2u);
    // Reading the list backwards in rising order means that it falls in the file: 6000, 3000
    // becomes 3000, 6000 and passes. Equal neighbours pass too.
    EXPECT_TRUE(std::is_sorted(intro.checkpointXs.rbegin(), intro.checkpointXs.rend()))
        << "the checkpoint test takes the first unreached record, so farther ones come first";
    for (float x : intro.checkpointXs) {
        // Exact comparison of floats works here because both numbers were read from text by
        // strtof. The marker must give its x in the level itself, since xs holds only overrides.
        const auto marker = std::find(intro.xs.begin(), intro.xs.end(),
                                      std::pair<std::string, float>(".\\Objects\\Checkpoint.txt", x));
        EXPECT_NE(marker, intro.xs.end()) << "no marker at x " << x;
        EXPECT_LT(x, 9000) << "the level ends at x 9000";
    }
    for (const char* needed : {".\\Objects\\Player.txt", ".\\Objects\\Crate.txt", ".\\Objects\\MassBox.txt",
                               ".\\Objects\\SlideBox.txt", ".\\Objects\\Transition.txt"})
        EXPECT_NE(std::find(intro.objectPaths.begin(), intro.objectPaths.end(), needed),
                  intro.objectPaths.end())
            << needed;
}

// A placed object: its object file's words followed by the level's override words, so that a
// search finds a component whether the object file or the placement gives it.
struct Placement {
    std::string path;
    std::vector<std::string> words;
    float x = 0, y = 0, width = 0, height = 0; // the last CompTransform given

    bool Has(const std::string& word) const {
        return std::find(words.begin(), words.end(), word) != words.end();
    }
    // The word after the last occurrence of the given one (the override wins), or "".
    std::string After(const std::string& word) const {
        // In a reversed range the element before it is the word that follows in file order. If the
        // match is the very last word nothing follows, and it equals rbegin, where it - 1 would be
        // invalid.
        const auto it = std::find(words.rbegin(), words.rend(), word);
        return it == words.rend() || it == words.rbegin() ? "" : *(it - 1);
    }
};

class LevelContent : public Content {
protected:
    // Collects placements without checking the format; Checker does that. Each result joins two
    // files, the object file first, so that a search from the back meets the level's overrides
    // before the defaults.
    std::vector<Placement> Placements(const std::string& level) const {
        const std::vector<std::string> w = Tokens(ReadFile(ContentRoot + "/Levels/" + level));
        std::vector<Placement> out;
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i] != "Object" || i + 1 >= w.size())
                continue;
            Placement p;
            p.path = w[i + 1];
            p.words = Tokens(ReadFile(files.Resolve(p.path)));
            size_t end = i + 2;
            while (end < w.size() && w[end] != "EndObject")
                p.words.push_back(w[end++]);
            const auto t = std::find(p.words.rbegin(), p.words.rend(), std::string("CompTransform"));
            // The distance from the back is the number of words after the last CompTransform. With
            // four or more, stepping back through the reversed range reads x, y, width and height
            // in file order.
            if (t - p.words.rbegin() >= 4) {
                p.x = std::strtof((t - 1)->c_str(), nullptr);
                p.y = std::strtof((t - 2)->c_str(), nullptr);
                p.width = std::strtof((t - 3)->c_str(), nullptr);
                p.height = std::strtof((t - 4)->c_str(), nullptr);
            }
            out.push_back(std::move(p));
            // Continues behind EndObject, so words inside a placement are not examined as the
            // start of another.
            i = end;
        }
        return out;
    }

    // The pointers refer to elements of the given vector, which must outlive them and stay
    // unchanged. This is why the tests keep the placements in a local variable instead of passing
    // the call's result straight in.
    static std::vector<const Placement*> With(const std::vector<Placement>& all, const std::string& word) {
        std::vector<const Placement*> found;
        for (const Placement& p : all)
            if (p.Has(word))
                found.push_back(&p);
        return found;
    }
};

TEST_F(LevelContent, TheBabyroomHoldsItsDummyBabyAndFiftyTwoPictures) {
    const std::vector<Placement> room = Placements("Babyroom.level");
    const auto dummies = With(room, "ChupeteBehavior");
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_LT(dummies[0]->x, 10700) << "the dummy starts before the place that ends the level";
    for (const char* part : {"CompPhysics", "CompCollidable", "BoxBehavior", "Sprite"})
        EXPECT_TRUE(dummies[0]->Has(part)) << "the dummy is pushed like a box and fades: " << part;

    const auto babies = With(room, "BabyBehavior");
    ASSERT_EQ(babies.size(), 1u);
    for (const char* sound : {".\\Audio\\Cry.wma", ".\\Audio\\ChildLaugh.wav"})
        EXPECT_TRUE(babies[0]->Has(sound)) << sound;
    EXPECT_GT(babies[0]->y, 385) << "the baby sinks towards y 385 while it calms down";

    const auto pictures = With(room, "BabyroomAnimationBehavior");
    EXPECT_EQ(pictures.size(), 52u) << "the level ends when the 52nd picture path has finished";
    for (const Placement* p : pictures) {
        const std::vector<std::string>& w = p->words;
        // The base of the reverse match is the position just after the last TestLeft. If there is
        // none it is the beginning of the words, which the assertion below rejects.
        const auto path = std::find(w.rbegin(), w.rend(), std::string("TestLeft")).base();
        ASSERT_NE(path, w.begin()) << "every picture needs its TestLeft path";
        EXPECT_GE(std::count(path, w.end(), std::string("keyframe")), 2)
            << "a path of fewer than two keyframes never moves";
    }
}

TEST_F(LevelContent, EveryPlayableLevelListsItsCheckpointsFarthestFirstWithAMarkerAtEach) {
    for (const char* level : {"Intro.level", "Babyroom.level", "End.level"}) {
        Checker c(Tokens(ReadFile(ContentRoot + "/Levels/" + level)));
        ASSERT_TRUE(c.Level()) << level << ": " << c.error;
        EXPECT_FALSE(c.checkpointXs.empty()) << level;
        EXPECT_TRUE(std::is_sorted(c.checkpointXs.rbegin(), c.checkpointXs.rend())) << level;
        const std::vector<Placement> placed = Placements(level);
        for (float x : c.checkpointXs) {
            // Unlike the Intro test, this recognises a marker by its component, not by its object
            // file, and its x may come from either file.
            const bool marker = std::any_of(placed.begin(), placed.end(), [&](const Placement& p) {
                return p.Has("CheckpointBehavior") && p.x == x;
            });
            EXPECT_TRUE(marker) << level << ": no marker at x " << x;
        }
    }
}

TEST_F(LevelContent, TheEndFallsPastItsLightsOfEveryReaction) {
    const std::vector<Placement> end = Placements("End.level");
    std::set<std::string> reactions;
    for (const Placement* p : With(end, "ReactPlayerBehavior")) {
        const std::string type = p->After("ReactPlayerBehavior");
        reactions.insert(type);
        if (type == "5") {
            EXPECT_TRUE(p->Has("Light") && p->Has("Normal")) << "a flickering light needs both animations";
        } else if (type == "6") {
            EXPECT_TRUE(p->Has(".\\Audio\\ComaEnd.wav")) << "the ending light plays ComaEnd.wav";
        } else if (type == "4") {
            EXPECT_GT(p->x, 5500) << "lights that brighten along the level stand where they can be seen";
        }
    }
    // Set equality demands that each of the six numbers occurs at least once and that no other
    // does, including an empty one. Reactions 1 to 3 have no further condition above.
    EXPECT_EQ(reactions, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));

    // Below the player's start the shaft is open down past y -16000, where the level ends.
    const auto players = With(end, "PlayerBehavior");
    ASSERT_EQ(players.size(), 1u);
    float lowestTop = 0;
    // The position is a centre, so half the height is added to get the top edge: a box at y -17600
    // with height 200 has its top at -17500. If no collidable lies below -16000, lowestTop stays 0
    // and the expectation fails.
    for (const Placement& p : end)
        if (p.Has("CompCollidable") && p.y < -16000)
            lowestTop = std::min(lowestTop, p.y + p.height / 2);
    EXPECT_LT(lowestTop, -17000) << "the floor of the shaft lies well below y -16000";
}

TEST_F(LevelContent, TheIntroStartsAboveTheCreditsBandWithSixCredits) {
    const std::vector<Placement> intro = Placements("Intro.level");
    const auto credits = With(intro, "CreditsBehavior");
    EXPECT_EQ(credits.size(), 6u) << "the credits end when six of them have finished";
    for (const Placement* p : credits) {
        EXPECT_TRUE(p->Has("Start")) << "each credit plays its Start path";
        EXPECT_EQ(p->After("Sprite").rfind(".\\Textures\\credit", 0), 0u);
    }
    const auto players = With(intro, "PlayerBehavior");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_GT(players[0]->y, 1850) << "the player falls through 1800..1850, where the credits start";
    // Picks collidables horizontally in the player's way: centres closer than half the box's width
    // plus 50. A box 200 wide counts at a distance of 140 but not at 160. The player is excluded
    // by address, which works because players points into intro.
    for (const Placement& p : intro)
        if (p.Has("CompCollidable") && &p != players[0] &&
            std::fabs(p.x - players[0]->x) < p.width / 2 + 50) {
            EXPECT_LT(p.y + p.height / 2, 1800) << p.path << " would stop the fall above the credits band";
        }
}

} // namespace
