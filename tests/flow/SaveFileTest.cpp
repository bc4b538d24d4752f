// Save files that do not hold both blocks, record limits, and the one-line report of a save
// or a delete that fails.
#include "flow/FlowFixture.h"
#include "graphics/Graphics.h"
#include "support/FileSizeLimit.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const char* const LevelBlocks = "700 0 70 7 0\n300 0 30 3 0\nEndCheckpoints\nEndSaves";

class SaveFileTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        WriteLevel("Forest", "ENDFILE", LevelBlocks);
    }
    void Frame(float px) {
        playerPosition = {px, 0};
        state.Update(0.016f);
    }
    std::vector<bool> Reached() const {
        std::vector<bool> reached;
        for (const Checkpoint& c : state.checkpoints)
            reached.push_back(c.reached);
        return reached;
    }
};

// 0-byte, garbage and cut-short files: the level starts from its own lists, and the first
// checkpoint reached replaces the bad file with a complete one.
TEST_F(SaveFileTest, IncompleteSaveIsNoSaveAndTheNextCheckpointReplacesIt) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string("\x01\x02\xff\xfe zz\n\x00q", 10)},
        {"cut inside a record", "700 0\n70 7\n1\n300 0\n30"},
        {"no EndCheckpoints", "700 0\n70 7\n1\n300 0\n30 3\n1\n"},
        {"no EndSaves", "700 0\n70 7\n1\n300 0\n30 3\n1\nEndCheckpoints\nTag\n"},
        {"only the first end word", "EndCheckpoints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContent::WriteDisk(SaveFile("Forest"), c.bytes);
        state.LoadFirstLevel(LevelPath("Forest"));
        EXPECT_EQ(Reached(), (std::vector<bool>{false, false}));
        EXPECT_TRUE(state.savedTags.empty());
        EXPECT_EQ(state.respawnPoint, Vec2(-1, -1));

        Frame(400);
        EXPECT_EQ(Reached(), (std::vector<bool>{false, true}));
        state.RestartLevel();
        EXPECT_EQ(Reached(), (std::vector<bool>{false, true}));
        EXPECT_EQ(state.respawnPoint, Vec2(30, 3));
    }
}

TEST_F(SaveFileTest, CompleteSaveReplacesTheLevelLists) {
    TestContent::WriteDisk(SaveFile("Forest"), "700 0\n70 7\n1\nEndCheckpoints\nLionOpen\nEndSaves\n");
    state.LoadFirstLevel(LevelPath("Forest"));
    EXPECT_EQ(Reached(), (std::vector<bool>{true}));
    EXPECT_EQ(state.savedTags, (std::vector<std::string>{"LionOpen"}));
    EXPECT_EQ(state.respawnPoint, Vec2(70, 7));
}

std::string ManyRecords(size_t count, const std::string& record) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += record;
    return text;
}

// 200,000 checkpoints at one x: only the first MaxCheckpoints are kept, so reaching them all
// takes that many saves, and the blocks after them still read.
TEST_F(SaveFileTest, RecordsPastTheLimitsAreDropped) {
    const size_t many = 200000;
    WriteLevel("Crowded", "Object .\\Objects\\Marker.txt EndObject ENDFILE",
               ManyRecords(many, "100 0 10 1 0\n") + "EndCheckpoints\n" + ManyRecords(1000, "Tag\n") +
                   "EndSaves");
    content.Write("Objects/Marker.txt", "CompTransform 5 5 1 1 0 ENDFILE");
    state.LoadFirstLevel(LevelPath("Crowded"));
    EXPECT_EQ(state.checkpoints.size(), GameStateManager::MaxCheckpoints);
    EXPECT_EQ(state.savedTags.size(), GameStateManager::MaxSavedTags);
    EXPECT_EQ(state.currentLevel.objects.size(), 1u);
    for (size_t frame = 0; frame < GameStateManager::MaxCheckpoints; ++frame)
        Frame(200);
    EXPECT_TRUE(state.checkpoints.back().reached);

    TestContent::WriteDisk(SaveFile("Crowded"),
                           ManyRecords(1000, "100 0 10 1 1\n") + "EndCheckpoints\nEndSaves");
    state.RestartLevel();
    EXPECT_EQ(state.checkpoints.size(), GameStateManager::MaxCheckpoints);
    EXPECT_EQ(state.respawnPoint, Vec2(10, 1));
}

// The saves folder cannot be created (a file stands in its place): one line names the save
// file and the reason, however many saves fail; play goes on.
TEST_F(SaveFileTest, FailedSaveIsToldOnceOnStderr) {
    TestContent::WriteDisk(content.SaveFolder(), "a file, not a folder");
    state.LoadFirstLevel(LevelPath("Forest"));
    testing::internal::CaptureStderr();
    Frame(400);
    Frame(800);
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Reached(), (std::vector<bool>{true, true}));
    EXPECT_EQ(told, "TALVE: cannot write the save file " + SaveFile("Forest") + ": Not a directory\n");
}

// A file system whose removals fail, as on a read-only medium.
class ReadOnlyRemovals : public DiskFileSystem {
public:
    using DiskFileSystem::DiskFileSystem;
    bool RemoveFile(const std::string&) override {
        errno = EROFS;
        return false;
    }
};

// A file system whose saves fail, as on a read-only medium.
class ReadOnlySaves : public DiskFileSystem {
public:
    using DiskFileSystem::DiskFileSystem;
    bool ReplaceFile(const std::string&, const std::string&) override {
        errno = EROFS;
        return false;
    }
};

// The first save of the session that fails is also shown: one line at the top of the screen,
// in the renderer's line of text, for five seconds; a later failure shows nothing more.
TEST_F(SaveFileTest, FailedSaveIsShownOnScreenOnceForAFewSeconds) {
    const struct {
        const char* what;
        const char* reason;
    } cases[] = {
        {"the saves folder is a file", "Not a directory"},
        {"the disk is read-only", "Read-only file system"},
        {"the disk is full", "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameStateManager session; // a new game process
        Graphics graphics(nullptr);
        TestContent disk;
        ReadOnlySaves readOnly(disk.root + "/content", disk.Documents());
        if (std::string(c.what) == "the saves folder is a file")
            TestContent::WriteDisk(disk.SaveFolder(), "a file, not a folder");
        if (std::string(c.what) == "the disk is read-only")
            GetPlatform().files = &readOnly;
        disk.Write("Levels/Forest.level",
                   ".\\Levels\\Next.level\nEndCamera\n" + std::string(LevelBlocks) + "\nENDFILE");
        std::unique_ptr<FileSizeLimit> full;
        if (std::string(c.what) == "the disk is full")
            full = std::make_unique<FileSizeLimit>(1);
        session.LoadFirstLevel(LevelPath("Forest"));
        const std::string line = std::string("Progress cannot be saved: ") + c.reason;

        testing::internal::CaptureStderr();
        int shownFrames = 0, lastShown = -1;
        for (int frame = 0; frame < 600; ++frame) {
            playerPosition = {frame < 400 ? 400.0f : 800.0f, 0}; // the second checkpoint at frame 400
            graphics.debugText.clear();
            session.Update(1.0f / 60);
            if (frame == 0) {
                EXPECT_EQ(session.saveNotice, line);
            }
            if (graphics.debugText.empty())
                continue;
            EXPECT_EQ(graphics.debugText, line + "\n");
            EXPECT_EQ(lastShown, frame - 1) << "shown without a break from the failed save on";
            lastShown = frame;
            ++shownFrames;
        }
        EXPECT_TRUE(session.saveNotice.empty());
        full.reset();
        GetPlatform().files = disk.files.get();
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(shownFrames, 300, 1) << "five seconds at 60 frames a second";
        if (std::string(c.what) != "the disk is full") { // the limit holds for stderr's capture too
            EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
            EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        }
        EXPECT_EQ(session.checkpoints.size(), 2u);
        EXPECT_TRUE(session.checkpoints[0].reached && session.checkpoints[1].reached) << "play goes on";
    }
}

TEST_F(SaveFileTest, FailedDeleteIsToldOnceOnStderr) {
    TestContent::WriteDisk(content.SaveFolder() + "/A.sav", "EndCheckpoints EndSaves");
    TestContent::WriteDisk(content.SaveFolder() + "/B.sav", "EndCheckpoints EndSaves");
    ReadOnlyRemovals files(content.root + "/content", content.Documents());
    GetPlatform().files = &files;
    testing::internal::CaptureStderr();
    state.DeleteAllSaves();
    state.DeleteAllSaves();
    std::string told = testing::internal::GetCapturedStderr();
    GetPlatform().files = content.files.get();
    EXPECT_EQ(told.rfind("TALVE: cannot delete the save file " + content.SaveFolder() + "/", 0), 0u) << told;
    EXPECT_NE(told.find(".sav: Read-only file system\n"), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1);
    EXPECT_TRUE(fs::exists(content.SaveFolder() + "/A.sav"));
}

TEST_F(SaveFileTest, DeletesThatSucceedSayNothing) {
    TestContent::WriteDisk(content.SaveFolder() + "/A.sav", "EndCheckpoints EndSaves");
    testing::internal::CaptureStderr();
    state.DeleteAllSaves();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(content.SaveFolder() + "/A.sav"));
}

} // namespace
