#include "flow/GameStateManager.h"

#include "flow/CreditsBehavior.h"

#include "engine/Engine.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/PlayerPosition.h"
#include "graphics/Graphics.h"
#include "graphics/ResourcesManager.h"
#include "objects/Factory.h"
#include "objects/TextDeserializer.h"
#include "objects/TextSerializer.h"
#include "platform/IFileSystem.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

GameStateManager* gGameStateManager = nullptr;
bool loadFinished = false;
unsigned loadProgress = 0;

namespace {

const char* const StartScreenLevel = ".\\Levels\\StartScreen.level";

Camera* TheCamera() {
    return gGraphics ? gGraphics->camera : nullptr;
}

// A gameplay level: not a loading level, the start screen or the splash level.
bool IsGameplayLevel(const std::string& path) {
    return path.find("Loading") == std::string::npos && path.find("Start") == std::string::npos &&
           path.find("Halvane") == std::string::npos;
}

// The part of a level path between its last folder separator and its last dot.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    size_t end = (dot == std::string::npos || dot < begin) ? path.size() : dot;
    return path.substr(begin, end - begin);
}

} // namespace

GameStateManager::GameStateManager() {
    gGameStateManager = this;
    Factory::levelObjects = &currentLevel.objects;
    // The loading screens draw a frame at every "UpdateLoad" while a level loads.
    ResourcesManager::onTenthTextureRequest = [] { SendEvent("UpdateLoad"); };
}

GameStateManager::~GameStateManager() {
    gGameStateManager = nullptr;
    Factory::levelObjects = nullptr;
    ResourcesManager::onTenthTextureRequest = nullptr;
}

void GameStateManager::Update(float dt) {
    TestCheckpoints();
    ShowSaveNotice(dt);
    if (currentLevel.name == requestedLevelName)
        return;
    SwitchLevel();
}

// The line goes into the renderer's line of text at the top left, over the scene, for a few
// seconds of frames (paused or not).
void GameStateManager::ShowSaveNotice(float dt) {
    if (saveNoticeSeconds <= 0)
        return;
    if (gGraphics)
        gGraphics->debugText += saveNotice + "\n";
    saveNoticeSeconds -= dt;
    if (saveNoticeSeconds <= 0)
        saveNotice.clear();
}

void GameStateManager::SwitchLevel() {
    currentLevel.Unload();
    currentLevel.name = requestedLevelName;
    LoadCurrentLevel();
    if (IsGameplayLevel(currentLevel.name))
        FinishLoading();
}

// Lets the loading screen of the level just left run its closing fade. The loop also ends
// after a send that no handler received or that changed nothing, when the game is quitting,
// or after a bounded number of sends, so a loading screen that never finishes cannot hang
// the game.
void GameStateManager::FinishLoading() {
    for (int sends = 0; !loadFinished && sends < MaxFinishLoadSends; ++sends) {
        bool answered = !GetEvent("FinishLoad").handlers.empty();
        unsigned progressBefore = loadProgress;
        SendEvent("FinishLoad");
        if (loadFinished)
            break;
        if (!answered || loadProgress == progressBefore || (gEngine && gEngine->quit))
            break;
    }
}

// Every load starts the level's credits sequence over, however far the last one counted.
// A level that cannot be opened, or holds not even its next level's name, is told once and
// the game goes to the start screen at once; without a start screen the game cannot go on.
void GameStateManager::LoadCurrentLevel() {
    CreditsBehavior::creditsLeft = CreditsBehavior::CreditsCount;
    bool opened = currentLevel.Load();
    if (opened && !nextLevelName.empty()) {
        if (currentLevel.objects.empty() && currentLevel.name.find("Loading") == std::string::npos)
            TellOnce("TALVE: the level " + currentLevel.name + " places no objects");
        return;
    }
    TellOnce((opened ? "TALVE: the level " + currentLevel.name + " is empty"
                     : "TALVE: cannot open the level " + currentLevel.name));
    nextLevelName.clear(); // the level before it named another level's successor
    if (currentLevel.name == StartScreenLevel) {
        if (gEngine)
            gEngine->Fail("Cannot open the start screen " + currentLevel.name);
        return;
    }
    GoToLevel(StartScreenLevel);
    currentLevel.name = StartScreenLevel;
    LoadCurrentLevel();
}

void GameStateManager::TellOnce(const std::string& line) {
    if (toldLevelLines.insert(line).second)
        std::fprintf(stderr, "%s\n", line.c_str());
}

void GameStateManager::LoadFirstLevel(const std::string& path) {
    currentLevel.name = path;
    requestedLevelName = path;
    LoadCurrentLevel();
}

void GameStateManager::GoToLevel(const std::string& path) {
    requestedLevelName = path;
    if (Camera* camera = TheCamera()) {
        camera->targetMode = path == StartScreenLevel;
        camera->target = nullptr;
    }
}

void GameStateManager::RestartLevel() {
    currentLevel.Unload();
    Camera* camera = TheCamera();
    if (camera) {
        camera->targetMode = false;
        camera->target = nullptr;
    }
    LoadCurrentLevel();
    if (camera) {
        camera->transform.position = playerPosition;
        camera->transform.BuildMatrix();
    }
}

// Checkpoints -----------------------------------------------------------------------------

void GameStateManager::TestCheckpoints() {
    float px = playerPosition.x;
    for (Checkpoint& checkpoint : checkpoints) {
        if (checkpoint.triggerX < px && !checkpoint.reached) {
            checkpoint.reached = true;
            respawnPoint = checkpoint.respawn;
            WriteSave(currentLevel.name);
            if (gEngine)
                gEngine->cutscene = false;
            if (Camera* camera = TheCamera())
                camera->targetMode = false;
            return;
        }
    }
}

int GameStateManager::CurrentCheckpointIndex() const {
    for (size_t i = 0; i < checkpoints.size(); ++i)
        if (checkpoints[i].reached)
            return static_cast<int>(i);
    return -1;
}

int GameStateManager::CheckpointProgress() const {
    int current = CurrentCheckpointIndex();
    return current < 0 ? 0 : static_cast<int>(checkpoints.size()) - current;
}

bool GameStateManager::IsCurrentCheckpoint(float x) const {
    int current = CurrentCheckpointIndex();
    return current >= 0 && checkpoints[current].triggerX == x;
}

bool GameStateManager::HasTag(const std::string& word) const {
    for (const std::string& tag : savedTags)
        if (tag == word)
            return true;
    return false;
}

void GameStateManager::AddTag(const std::string& word) {
    if (!HasTag(word))
        savedTags.push_back(word);
}

// Reads a checkpoint block and a tag block. Each block also ends with the input; a record
// cut short by the end of the input is dropped.
void GameStateManager::ReadCheckpoints(ISerializer& reader) {
    std::vector<Checkpoint> records;
    std::vector<std::string> tags;
    ReadBlocks(reader, records, tags);
    UseBlocks(std::move(records), std::move(tags));
}

void GameStateManager::UseBlocks(std::vector<Checkpoint> records, std::vector<std::string> tags) {
    checkpoints = std::move(records);
    savedTags = std::move(tags);
    int current = CurrentCheckpointIndex();
    respawnPoint = current < 0 ? Vec2{-1, -1} : checkpoints[current].respawn;
}

bool GameStateManager::ReadBlocks(ISerializer& reader, std::vector<Checkpoint>& records,
                                  std::vector<std::string>& tags) {
    std::string word;
    reader.ReadString(word);
    while (!word.empty() && word != "EndCheckpoints") {
        Checkpoint record;
        record.triggerX = TextSerializer::WordToFloat(word);
        bool complete = !reader.AtEnd();
        reader.ReadFloat(record.extra);
        complete = complete && !reader.AtEnd();
        reader.ReadVec2(record.respawn);
        complete = complete && !reader.AtEnd();
        int reached = 0;
        reader.ReadInt(reached);
        record.reached = reached != 0;
        if (!complete)
            return false;
        if (records.size() < MaxCheckpoints)
            records.push_back(record);
        word.clear();
        reader.ReadString(word);
    }
    if (word.empty())
        return false;
    word.clear();
    reader.ReadString(word);
    while (!word.empty() && word != "EndSaves") {
        if (tags.size() < MaxSavedTags)
            tags.push_back(word);
        word.clear();
        reader.ReadString(word);
    }
    return !word.empty();
}

void GameStateManager::WriteCheckpoints(IDeserializer& writer) const {
    for (const Checkpoint& checkpoint : checkpoints) {
        writer.WriteVec2({checkpoint.triggerX, checkpoint.extra});
        writer.WriteVec2(checkpoint.respawn);
        writer.WriteInt(checkpoint.reached ? 1 : 0);
    }
    writer.WriteString("EndCheckpoints");
    for (const std::string& tag : savedTags)
        writer.WriteString(tag);
    writer.WriteString("EndSaves");
}

std::string GameStateManager::SaveFolder() {
    IFileSystem* files = GetPlatform().files;
    return files ? files->DocumentsFolder() + "/TalveSaves" : std::string();
}

std::string GameStateManager::SavePath(const std::string& levelPath) {
    return SaveFolder() + "/" + BaseName(levelPath) + ".sav";
}

// The save replaces the old file atomically, so a failed write keeps the previous save.
void GameStateManager::WriteSave(const std::string& levelPath) {
    IFileSystem* files = GetPlatform().files;
    if (!files)
        return;
    TextDeserializer writer;
    WriteCheckpoints(writer);
    std::string path = SavePath(levelPath);
    if (files->ReplaceFile(path, writer.Text()))
        return;
    files->CreateFolder(SaveFolder());
    if (files->ReplaceFile(path, writer.Text()) || saveFailureTold)
        return;
    const char* reason = std::strerror(errno);
    std::fprintf(stderr, "TALVE: cannot write the save file %s: %s\n", path.c_str(), reason);
    saveFailureTold = true;
    saveNotice = std::string("Progress cannot be saved: ") + reason;
    saveNoticeSeconds = SaveNoticeSeconds;
}

// A save file counts only when it holds both blocks with their end words; a file cut short,
// empty or garbled is passed over, so the level's own lists are used and its next checkpoint
// replaces the file.
void GameStateManager::LoadSave(const std::string& levelPath) {
    TextSerializer reader;
    std::vector<Checkpoint> records;
    std::vector<std::string> tags;
    if (GetPlatform().files && reader.Open(SavePath(levelPath)) && ReadBlocks(reader, records, tags))
        UseBlocks(std::move(records), std::move(tags));
    else
        respawnPoint = {-1, -1};
}

// Removes the regular files directly inside the save folder; links are never followed.
void GameStateManager::DeleteAllSaves() {
    IFileSystem* files = GetPlatform().files;
    if (!files)
        return;
    std::string folder = SaveFolder();
    for (const std::string& name : files->ListFiles(folder)) {
        std::string path = folder + "/" + name;
        if (files->RemoveFile(path) || errno == ENOENT || deleteFailureTold)
            continue;
        std::fprintf(stderr, "TALVE: cannot delete the save file %s: %s\n", path.c_str(),
                     std::strerror(errno));
        deleteFailureTold = true;
    }
}
