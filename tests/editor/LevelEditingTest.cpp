// Making a level in the running game: objects added, dragged, typed into, deleted and brought
// back, saved, and the saved file loaded by a fresh game.
#include "SimRunner.h"
#include "editor/LevelSaver.h"
#include "support/ContentCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Fixture = fs::path(TALVE_SOURCE_DIR) / "tests/fixtures/editor";
const char* const EditLevel = ".\\Levels\\Edit.level";

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file of EditLevel in a copy of the fixture content.
fs::path LevelFile(const ContentCopy& copy) {
    return copy.root / "Levels" / "Edit.level";
}

std::string RunSim(const fs::path& content, const std::string& script, long long frames) {
    SimOptions o;
    o.content = content.string();
    o.level = EditLevel;
    o.frames = frames;
    o.inputText = script;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    return sim.dump;
}

// The object text without its field `"key":VALUE,` (the first one: the object's own).
std::string Without(std::string object, const std::string& key) {
    size_t at = object.find("\"" + key + "\":");
    if (at == std::string::npos)
        return object;
    int depth = 0;
    size_t end = at;
    for (; end < object.size(); ++end) {
        char c = object[end];
        if (c == '[' || c == '{')
            ++depth;
        else if (c == ']' || c == '}')
            --depth;
        else if (c == ',' && depth == 0)
            break;
    }
    return object.erase(at, end + 1 - at);
}

// The objects of a dump as a sorted list, without the ids that tell one run from another.
std::vector<std::string> Placed(const std::string& dump) {
    std::vector<std::string> list;
    size_t at = dump.find("\"objects\":[");
    if (at == std::string::npos)
        return list;
    int depth = 0;
    size_t start = 0;
    for (size_t i = at + 11; i < dump.size() && depth >= 0; ++i) {
        char c = dump[i];
        if (c == '{' && depth++ == 0)
            start = i;
        else if (c == '}' && --depth == 0)
            list.push_back(
                Without(Without(Without(dump.substr(start, i + 1 - start), "id"), "parent"), "children"));
        else if (c == ']' && depth == 0)
            break;
    }
    std::sort(list.begin(), list.end());
    return list;
}

// A designer adds three boxes, drags one (snapped), types values into another, deletes the
// level's box, undoes the delete and saves: a fresh game shows exactly that level.
TEST(LevelEditing, AnEditedLevelSavedIsTheLevelAFreshGameLoads) {
    ContentCopy copy(Fixture);
    const std::string original = Text(LevelFile(copy));
    const char* session = R"(1 tap F1
3 editor-button Add_Object
3 choose-file Objects/Box.txt
5 editor-button Add_Object
5 choose-file Objects/Box.txt
7 editor-button Add_Object
7 choose-file Objects/Box.txt
9 key-down SHIFT
10 mouse-world 0 0
11 button-down left
13 mouse-world 200 -3
15 mouse-world 404 -3
17 button-up left
18 key-up SHIFT
20 mouse-world 0 0
21 click left
24 editor-set PositionY 250
25 editor-set ScaleX 60
27 mouse-world 300 100
28 click left
31 editor-button Delete_Object
33 editor-key Z
35 editor-key S
)";
    const std::string dump = RunSim(copy.root, session, 38);
    EXPECT_NE(
        dump.find(
            R"("undoDepth":6,"redoDepth":1,"lastSave":{"path":".\\Levels\\Edit.level","ok":true,"reason":""})"),
        std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("transform":{"position":[400,)"), std::string::npos) << "dragged, snapped to 10";
    EXPECT_NE(dump.find(R"(,250],"scale":[60,100])"), std::string::npos) << "typed";
    EXPECT_EQ(Text(copy.root / "Levels" / "Edit.level.bak"), original);

    std::vector<std::string> shown = Placed(dump);
    ASSERT_EQ(shown.size(), 8u) << "four boxes, four knobs";
    EXPECT_EQ(Placed(RunSim(copy.root, "", 2)), shown);
}

TEST(LevelEditing, AFailedSaveSaysWhyAndLeavesTheFileAsItWas) {
    ContentCopy copy(Fixture);
    const std::string original = Text(LevelFile(copy));
    // Folders where the atomic write's temporary files would go (the level's path, this process's
    // id and a counter of the process's writes): the write cannot create its file.
    for (int write = 1; write <= 256; ++write)
        fs::create_directories(
            copy.root / "Levels" /
            ("Edit.level." + std::to_string(::getpid()) + "." + std::to_string(write) + ".tmp"));
    std::string dump = RunSim(copy.root,
                              "1 tap F1\n3 mouse-world 300 100\n4 click left\n7 editor-set PositionX 5\n"
                              "8 editor-button Save_Level\n",
                              10);
    EXPECT_NE(
        dump.find(
            R"("lastSave":{"path":".\\Levels\\Edit.level","ok":false,"reason":"cannot write .\\Levels\\Edit.level: Is a directory"})"),
        std::string::npos)
        << dump;
    EXPECT_EQ(Text(LevelFile(copy)), original);
}

// A save writes only the level it loaded, and only a level file of the content's Levels folder.
TEST(LevelEditing, OnlyLevelFilesOfTheLevelsFolderAreWritten) {
    struct Case {
        const char* path;
        bool level;
    };
    const Case cases[] = {
        {".\\Levels\\Edit.level", true},      {".\\Levels\\Loading-To_2.level", true},
        {".\\Levels\\..\\Edit.level", false}, {".\\Levels\\a\\Edit.level", false},
        {".\\Levels\\.level", false},         {".\\Levels\\Edit.txt", false},
        {"/tmp/Edit.level", false},           {".\\Objects\\Box.level", false},
        {".\\Levels\\..level", false},        {".\\Levels\\Edit.level/../../x.level", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelSaver::IsLevelPath(c.path), c.level) << c.path;
}

TEST(LevelEditing, ScriptLinesOfTheLevelEditorAreChecked) {
    for (const char* bad :
         {"3 editor-set PositionX", "3 editor-set A B C", "3 editor-key", "3 editor-key NOKEY"}) {
        SimOptions o;
        o.content = Fixture.string();
        o.level = EditLevel;
        o.inputText = bad;
        SimRunner sim(o);
        EXPECT_EQ(sim.Run(), 2) << bad;
        EXPECT_NE(sim.error.find("line 1"), std::string::npos) << sim.error;
    }
}

} // namespace

namespace {

const char* const LevelWithAChildOverride = R"(.\Levels\Edit.level
EndCamera
EndCheckpoints
EndSaves
Object .\Objects\Box.txt
Child
Sprite .\Textures\knob.png 12 0 0 0 1 0 1
EndChild
EndObject
ENDFILE
)";

// An edit of a child goes into the child's own block of the entry, after what it held.
TEST(LevelEditing, AChildsEditGoesIntoItsChildBlock) {
    ContentCopy copy(Fixture);
    std::ofstream(LevelFile(copy), std::ios::trunc) << LevelWithAChildOverride;
    const char* session = R"(1 tap F1
3 mouse-world 400 100
4 click left
7 editor-set L_PositionX 150
8 editor-set z_order 13
9 mouse-world 300 100
10 click left
13 editor-set AngleDeg 30
14 editor-key S
)";
    std::string dump = RunSim(copy.root, session, 16);
    ASSERT_NE(dump.find(R"("lastSave":{"path":".\\Levels\\Edit.level","ok":true,)"), std::string::npos)
        << dump;
    EXPECT_EQ(Text(LevelFile(copy)), R"(.\Levels\Edit.level
EndCamera
EndCheckpoints
EndSaves
Object .\Objects\Box.txt
Child
Sprite .\Textures\knob.png 12 0 0 0 1 0 1
LocalTransform 150 0 0.5 0.5 0
Sprite .\Textures\knob.png 13 0 0 0 1 0 1
EndChild
CompTransform 300 100 100 100 30
EndObject
ENDFILE
)");
    EXPECT_EQ(Placed(RunSim(copy.root, "", 2)), Placed(dump));
}

// The old file is kept once per session: a second save keeps the first backup.
TEST(LevelEditing, TheBackupIsTheFileAsTheSessionFoundIt) {
    ContentCopy copy(Fixture);
    const std::string original = Text(LevelFile(copy));
    RunSim(copy.root,
           "1 tap F1\n3 mouse-world 300 100\n4 click left\n7 editor-set PositionX 5\n8 editor-key S\n"
           "9 editor-set PositionX 6\n10 editor-key S\n",
           12);
    EXPECT_EQ(Text(copy.root / "Levels" / "Edit.level.bak"), original);
    // The entry keeps its text; the one block of its latest values comes before its EndObject.
    std::string expected = original;
    expected.insert(expected.find("EndObject"), "CompTransform 6 100 100 100 0\n");
    EXPECT_EQ(Text(LevelFile(copy)), expected);
}

} // namespace
