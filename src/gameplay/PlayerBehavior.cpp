/*
 * Drives the player frame by frame: the movement machine runs first, then the new position feeds
 * the listener, the respawn point, the level triggers and the shared player position. Initialize
 * can run again and keeps the machine and the event handler it already has. The level's name picks
 * the triggers, and some of them are held to one firing by a flag or a tag. Destroy frees the
 * machine and ends the subscription.
 */
#include "gameplay/PlayerBehavior.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/SMPlayerMove.h"
#include "graphics/Graphics.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompPhysics.h"

namespace {

constexpr float GameStartMinY = 1800, GameStartMaxY = 1850;
constexpr float IntroEndX = 9000;
constexpr float ForestUpX = 1400, ForestUpY = 675;
constexpr float ForestFlashX = 16000;
constexpr float EndFallY = -16000;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// The cast relies on Initialize having filled the base pointer with an SMPlayerMove.
SMPlayerMove* PlayerBehavior::Machine() const {
    return static_cast<SMPlayerMove*>(machine);
}

void PlayerBehavior::Initialize() {
    if (!machine)
        machine = new SMPlayerMove(owner);
    machine->Initialize("Idle", owner);
    // Kept across a second Initialize, so the player keeps its place among the handlers.
    if (!gameStart.handler)
        gameStart.Subscribe("GameStart", &PlayerBehavior::OnGameStart, this);
    gameStartSent = false;
    transform = owner ? owner->Get<CompTransform>() : nullptr;
    // An x of -1 marks an unset respawn point; the player then stays where it already is.
    if (transform && gGameStateManager && gGameStateManager->respawnPoint.x != -1) {
        transform->position = gGameStateManager->respawnPoint;
        transform->BuildMatrix();
    }
    // Published here too, so that readers have a place before the first update.
    if (transform)
        playerPosition = transform->position;
    if (auto* animation = owner ? owner->Get<CompAnimation>() : nullptr)
        animation->Play("Falling", true, -1);
}

void PlayerBehavior::OnGameStart(const std::string& name, EventArgs&) {
    if (name == "GameStart" && gEngine)
        gEngine->cutscene = true;
}

void PlayerBehavior::Destroy() {
    if (machine) {
        // The states go first, since they are reached through the machine.
        DeleteStates(machine);
        delete machine;
        machine = nullptr;
    }
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
    gameStart.Drop();
}

void PlayerBehavior::Update(float) {
    if (machine)
        machine->Update();
    if (!transform)
        return;
    const Vec2 position = transform->position;
    CompPhysics* physics = owner ? owner->Get<CompPhysics>() : nullptr;
    if (gAudioManager)
        gAudioManager->UpdateListener(position.x, position.y);
    if (gGraphics && physics)
        gGraphics->camera->lookAhead = physics->Velocity;
    // Stored in every update, before the triggers, which may write a save.
    if (gGameStateManager)
        gGameStateManager->respawnPoint = position;
    LevelTriggers(position);
    playerPosition = position;
}

void PlayerBehavior::LevelTriggers(const Vec2& position) {
    if (!gGameStateManager)
        return;
    const std::string level = gGameStateManager->GetLevelName();
    if (Contains(level, "Intro"))
        IntroTriggers(position);
    else if (Contains(level, "Forest"))
        ForestTriggers(position);
    if (Contains(level, "End") && position.y < EndFallY)
        SendEvent("NextLevel");
}

void PlayerBehavior::IntroTriggers(const Vec2& position) {
    // At y 1820 the first update sends the event; with the flag set, later ones fall through to
    // the x test below.
    if (GameStartMinY <= position.y && position.y <= GameStartMaxY && !gameStartSent) {
        SendEvent("GameStart");
        gameStartSent = true;
        if (gEngine)
            gEngine->cutscene = true;
        if (auto* physics = owner ? owner->Get<CompPhysics>() : nullptr)
            physics->Velocity = {0, 0};
    } else if (position.x > IntroEndX && gEngine && gEngine->nextLevelArmed) {
        // Disarmed before sending, so staying past the edge sends "NextLevel" once per arming.
        gEngine->nextLevelArmed = false;
        SendEvent("NextLevel");
    }
}

void PlayerBehavior::ForestTriggers(const Vec2& position) {
    // The tag keeps the save from being written again in every update spent up there.
    if (position.x > ForestUpX && position.y > ForestUpY && !gGameStateManager->HasTag("PlayerUpForest")) {
        gGameStateManager->AddTag("PlayerUpForest");
        gGameStateManager->WriteSave(gGameStateManager->GetLevelName());
    }
    if (position.x > ForestFlashX)
        SendEvent("Flash2");
}
