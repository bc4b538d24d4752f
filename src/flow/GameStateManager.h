#pragma once
#include "engine/ISystem.h"
#include "flow/Checkpoint.h"
#include "flow/Level.h"
#include "objects/Vec2.h"
#include <set>
#include <string>
#include <vector>

class ISerializer;
class IDeserializer;

// The level flow: the current and the requested level, the switch between frames, restarts,
// the loading screen's closing handshake, and the level's checkpoints, tags and save file.
class GameStateManager : public ISystem {
public:
    Level currentLevel;
    std::string requestedLevelName;
    std::string nextLevelName;
    Vec2 respawnPoint{0, 0};
    std::vector<Checkpoint> checkpoints;
    std::vector<std::string> savedTags;

    GameStateManager();
    ~GameStateManager() override;
    // The checkpoint test, then the pending level switch.
    void Update(float dt) override;
    static constexpr const char* TypeName = "GameStateManager";
    std::string GetName() override { return TypeName; }

    std::string GetLevelName() const { return currentLevel.name; }
    void LoadFirstLevel(const std::string& path);
    void GoToLevel(const std::string& path);
    void RestartLevel();

    // Checkpoints, saved tags and save files.
    void ReadCheckpoints(ISerializer& reader);
    void WriteCheckpoints(IDeserializer& writer) const;
    void WriteSave(const std::string& levelPath);
    void LoadSave(const std::string& levelPath);
    void DeleteAllSaves();
    bool HasTag(const std::string& word) const;
    void AddTag(const std::string& word);
    int CheckpointProgress() const;
    bool IsCurrentCheckpoint(float x) const;

    // The folder holding the save files, and the save file of a level.
    static std::string SaveFolder();
    static std::string SavePath(const std::string& levelPath);

    // Upper bound on "FinishLoad" sends after one load; a real loading screen fades out in a
    // few hundred.
    static constexpr int MaxFinishLoadSends = 2000;

    // Records a level or save file may hold; those past the limits are read and dropped. A real
    // level has a few checkpoints and tags, and every checkpoint reached rewrites the save.
    static constexpr std::size_t MaxCheckpoints = 256;
    static constexpr std::size_t MaxSavedTags = 256;

    // The first save of the session that cannot be written is also told on screen, in one
    // line at the top, for this long.
    static constexpr float SaveNoticeSeconds = 5.0f;
    std::string saveNotice;      // "Progress cannot be saved: REASON" while it is shown
    float saveNoticeSeconds = 0; // how much longer it is shown

private:
    void TestCheckpoints();
    void ShowSaveNotice(float dt);
    void SwitchLevel();
    void FinishLoading();
    void LoadCurrentLevel();
    void TellOnce(const std::string& line);
    // The index of the current checkpoint (the first reached record), or -1.
    int CurrentCheckpointIndex() const;
    // Both blocks into the given lists; true when both end words were read.
    static bool ReadBlocks(ISerializer& reader, std::vector<Checkpoint>& records,
                           std::vector<std::string>& tags);
    void UseBlocks(std::vector<Checkpoint> records, std::vector<std::string> tags);

    // A failed save or delete is told once on stderr; play goes on.
    bool saveFailureTold = false;
    bool deleteFailureTold = false;
    std::set<std::string> toldLevelLines;
};

extern GameStateManager* gGameStateManager;
// Shared with the loading-screen behaviour: set once the loading screen has faded out.
extern bool loadFinished;
// Raised by a loading-screen behaviour each time its handling of "FinishLoad" changes
// something, so the finishing loop can tell a closing fade from a screen that is stuck.
extern unsigned loadProgress;
