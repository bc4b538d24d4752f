#include "BenchGame.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "flow/LoadingBehavior.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/SMPlayerMove.h"
#include "platform/headless/HeadlessWindow.h"

namespace fs = std::filesystem;

BenchGame::BenchGame(const std::string& level, const std::string& content, bool render)
    : saves(fs::temp_directory_path() / "talve-bench-saves"),
      backend({render ? PlatformBackend::Kind::Offscreen : PlatformBackend::Kind::Recording, content,
               saves.string()}) {
    fs::create_directories(saves);
    ResetProcessState();
    engine = std::make_unique<Engine>();
    engine->firstLevel = level;
    engine->Initialize();
    engine->BeginLoop();
}

BenchGame::~BenchGame() {
    engine->Shutdown();
    engine.reset();
    std::error_code ec;
    fs::remove_all(saves, ec);
}

void BenchGame::Frame() {
    backend.ScriptedWindow()->SetFrame(frame++);
    engine->RunFrame();
}

void BenchGame::ResetProcessState() {
    playerPosition = {0, 0};
    audioMuted = false;
    loadFinished = false;
    loadProgress = 0;
    SMPlayerMove::landingPending = false;
    SMPlayerMove::jumpStarted = false;
    SMPlayerMove::moveAirborne = false;
    LoadingBehavior::liveCount = 0;
    LoadingBehavior::pending = 0;
    LoadingBehavior::doneCount = 0;
}
