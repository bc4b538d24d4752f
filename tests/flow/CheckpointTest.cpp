/*
 * Moves a player past three triggers, at x 900, 600 and 300, and checks the flags, the respawn
 * point, the save file and the marker objects. Frame sets the shared player position, then updates
 * the state before the logic, so a marker sees a checkpoint taken in the same frame. Taking a
 * checkpoint writes Forest.sav, and RestartLevel reads that file back, so several tests prepare,
 * compare or delete it on disk between steps.
 */
#include "flow/CheckpointBehavior.h"
#include "flow/FlowFixture.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/TextDeserializer.h"
#include "support/FileSizeLimit.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Checkpoints in decreasing order of x, as levels list them.
const char* const ThreeCheckpoints = "900 0 90 9 0\n600 1.5 60 6 0\n300 0 30 3 0\nEndCheckpoints EndSaves";

class CheckpointTest : public FlowTest {
protected:
    // The markers stand at 600 and 900, where the second and first checkpoints trigger; the one at
    // 300 has no marker. Both object files must exist before LoadFirstLevel, which builds the
    // level's objects from them.
    void SetUp() override {
        FlowTest::SetUp();
        content.Write("Objects/Marker.txt", "CompTransform 600 0 1 1 0 CheckpointBehavior ENDFILE\n");
        content.Write("Objects/FarMarker.txt", "CompTransform 900 0 1 1 0 CheckpointBehavior ENDFILE\n");
        WriteLevel("Forest",
                   "Object .\\Objects\\Marker.txt EndObject Object .\\Objects\\FarMarker.txt EndObject",
                   ThreeCheckpoints);
        state.LoadFirstLevel(LevelPath("Forest"));
    }
    void Frame(float px) {
        playerPosition = {px, 0};
        state.Update(0.016f);
        logic.Update(0.016f);
    }
    // Flags come in list order, so the first belongs to the trigger at 900 and the last to the one
    // at 300.
    std::vector<bool> Reached() const {
        std::vector<bool> reached;
        for (const Checkpoint& c : state.checkpoints)
            reached.push_back(c.reached);
        return reached;
    }
};

TEST_F(CheckpointTest, PassedOnlyStrictlyBeyondTheTrigger) {
    Frame(300);
    EXPECT_EQ(Reached(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(fs::exists(SaveFile("Forest")));
    Frame(300.01f);
    EXPECT_EQ(Reached(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(state.respawnPoint, Vec2(30, 3));
    // A save holds every checkpoint, reached or not, each on three lines: trigger and extra value,
    // respawn point, flag. The tag block follows even when it is empty.
    EXPECT_EQ(TestContent::ReadDisk(SaveFile("Forest")),
              "900 0\n90 9\n0\n600 1.5\n60 6\n0\n300 0\n30 3\n1\nEndCheckpoints\nEndSaves\n");
}

TEST_F(CheckpointTest, OnePerFrameInListOrder) {
    // At 1000 all three triggers are passed, yet a frame takes just the first unreached one in the
    // list, so the second needs another frame.
    Frame(1000);
    EXPECT_EQ(Reached(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(state.respawnPoint, Vec2(90, 9));
    Frame(1000);
    EXPECT_EQ(Reached(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(state.respawnPoint, Vec2(60, 6)) << "the last one reached is the respawn point until a reload";
    // Progress counts from the end of the list to the earliest entry reached: index 0 of 3 gives
    // 3, index 2 gives 1, none gives 0. The current checkpoint is that same entry, 900, even
    // though the respawn point has moved on to the one at 600.
    EXPECT_EQ(state.CheckpointProgress(), 3);
    EXPECT_TRUE(state.IsCurrentCheckpoint(900));
    EXPECT_FALSE(state.IsCurrentCheckpoint(600));
}

TEST_F(CheckpointTest, SaveWithFlagsZeroZeroOneGivesTheThirdRespawn) {
    TestContent::WriteDisk(SaveFile("Forest"),
                           "900 0\n90 9\n0\n600 0\n60 6\n0\n300 0\n30 3\n1\nEndCheckpoints\n"
                           "LionOpen\nEndSaves\n");
    // The file was written behind the state's back, so the flags, respawn point and tag can only
    // arrive by this reload.
    state.RestartLevel();
    EXPECT_EQ(Reached(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(state.respawnPoint, Vec2(30, 3));
    EXPECT_EQ(state.CheckpointProgress(), 1);
    EXPECT_TRUE(state.IsCurrentCheckpoint(300));
    EXPECT_TRUE(state.HasTag("LionOpen"));
}

TEST_F(CheckpointTest, NoCurrentCheckpoint) {
    EXPECT_EQ(state.CheckpointProgress(), 0);
    EXPECT_FALSE(state.IsCurrentCheckpoint(300));
    // (-1, -1) marks that no respawn point is set.
    EXPECT_EQ(state.respawnPoint, Vec2(-1, -1));
}

TEST_F(CheckpointTest, TagsAreUniqueAndWrittenAfterTheCheckpoints) {
    state.AddTag("LionOpen");
    state.AddTag("LionOpen");
    state.AddTag("Door");
    EXPECT_EQ(state.savedTags, (std::vector<std::string>{"LionOpen", "Door"}));
    EXPECT_FALSE(state.HasTag("lionopen"));
    // Cutting the list to two shows that WriteSave writes what is in memory and does not go back
    // to the level file for the third record.
    state.checkpoints.resize(2);
    state.checkpoints[0].reached = true;
    state.WriteSave(state.GetLevelName());
    EXPECT_EQ(TestContent::ReadDisk(SaveFile("Forest")),
              "900 0\n90 9\n1\n600 1.5\n60 6\n0\nEndCheckpoints\nLionOpen\nDoor\nEndSaves\n");
}

TEST_F(CheckpointTest, ReachingACheckpointEndsCameraTargetMode) {
    Graphics graphics(nullptr);
    graphics.camera->targetMode = true;
    // 100 is short of every trigger, so the mode must survive a plain frame; 400 passes the
    // trigger at 300 and ends it.
    Frame(100);
    EXPECT_TRUE(graphics.camera->targetMode);
    Frame(400);
    EXPECT_FALSE(graphics.camera->targetMode);
}

TEST_F(CheckpointTest, FailedWriteKeepsTheOldSave) {
    Frame(400);
    std::string before = TestContent::ReadDisk(SaveFile("Forest"));
    // Without a real first save the comparison at the end would hold for two empty strings and
    // prove nothing.
    ASSERT_FALSE(before.empty());
    {
        // The limit lasts for this block only. Passing 600 under it still sets the flag in memory,
        // while the file keeps the earlier progress.
        FileSizeLimit full(1); // no save can be written, as on a full disk
        Frame(700);
    }
    EXPECT_TRUE(state.checkpoints[1].reached);
    EXPECT_EQ(TestContent::ReadDisk(SaveFile("Forest")), before);
}

TEST_F(CheckpointTest, SaveNamesUseTheBaseNameOnly) {
    EXPECT_EQ(GameStateManager::SavePath(".\\Levels\\LoadingToIntro.level"),
              content.SaveFolder() + "/LoadingToIntro.sav");
    EXPECT_EQ(GameStateManager::SavePath(".\\Other\\Levels\\LoadingToIntro.level"),
              GameStateManager::SavePath(".\\Levels\\LoadingToIntro.level"));
    // The dot in the folder name x.y must not be taken for the start of the extension. Since
    // folders are dropped, levels with the same base name share one save.
    EXPECT_EQ(GameStateManager::SavePath("/tmp/x.y/Forest.level"), content.SaveFolder() + "/Forest.sav");
}

TEST_F(CheckpointTest, DeleteAllSavesRemovesOnlyRegularFilesInTheFolder) {
    Frame(400);
    ASSERT_TRUE(fs::exists(SaveFile("Forest")));
    std::string outside = content.root + "/outside.sav";
    TestContent::WriteDisk(outside, "keep");
    TestContent::WriteDisk(content.SaveFolder() + "/Sub/inner.sav", "keep");
    // Both links lead out of the save folder, one to a file and one to the level content. Deleting
    // through either would destroy data that is not a save, so their targets are checked
    // afterwards.
    fs::create_symlink(outside, content.SaveFolder() + "/link.sav");
    fs::create_directory_symlink(content.root + "/content", content.SaveFolder() + "/dirlink");
    state.DeleteAllSaves();
    EXPECT_FALSE(fs::exists(SaveFile("Forest")));
    EXPECT_EQ(TestContent::ReadDisk(outside), "keep");
    EXPECT_TRUE(fs::exists(content.SaveFolder() + "/Sub/inner.sav"));
    EXPECT_TRUE(fs::exists(content.root + "/content/Levels/Forest.level"));
    // With the save gone, the reload falls back on the level's own flags, which are all 0.
    state.RestartLevel();
    EXPECT_EQ(Reached(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(state.respawnPoint, Vec2(-1, -1));
}

TEST_F(CheckpointTest, DeleteAllSavesWithoutAFolderDoesNothing) {
    // Loading a level does not create the save folder, and deleting must not create it either.
    ASSERT_FALSE(fs::exists(content.SaveFolder()));
    state.DeleteAllSaves();
    EXPECT_FALSE(fs::exists(content.SaveFolder()));
}

TEST_F(CheckpointTest, MarkerShowsTakenOnlyWhileItsCheckpointIsCurrent) {
    auto* near = state.currentLevel.objects.front()->Get<CheckpointBehavior>();
    auto* far = state.currentLevel.objects.back()->Get<CheckpointBehavior>();
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Frame(650);
    EXPECT_TRUE(near->taken);
    EXPECT_FALSE(far->taken);
    EXPECT_EQ(Sends("Flash"), 1);
    // This frame takes the checkpoint at 300 as well, but 600 is still the earliest reached in the
    // list, so the near marker stays current and sends no second Flash.
    Frame(650);
    EXPECT_EQ(Sends("Flash"), 1) << "taken once";
    Frame(950);
    EXPECT_TRUE(far->taken);
    EXPECT_TRUE(near->taken) << "the flag stays set";
    EXPECT_EQ(Sends("Flash"), 2);
    TextDeserializer writer;
    near->Serialize(writer);
    // Only the type name is written: the taken flag is run-time state and does not reach the file.
    EXPECT_EQ(writer.Text(), "CheckpointBehavior\n");
}

} // namespace
