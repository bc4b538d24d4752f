/*
 * Starts an engine on a scripted window and steps it one frame per call; the save folder and the
 * backend exist before the engine and outlast it.
 */
#include "BenchGame.h"
#include "SimRunner.h"

#include "engine/Engine.h"
#include "platform/headless/HeadlessWindow.h"

namespace fs = std::filesystem;

BenchGame::BenchGame(const std::string& level, const std::string& content, bool render)
    : saves(fs::temp_directory_path() / "talve-bench-saves"),
      backend({render ? PlatformBackend::Kind::Offscreen : PlatformBackend::Kind::Recording, content,
               saves.string()}) {
    fs::create_directories(saves);
    SimRunner::ResetProcessState(); // games follow each other in one process
    engine = std::make_unique<Engine>();
    engine->firstLevel = level;
    engine->Initialize();
    engine->BeginLoop();
}

BenchGame::~BenchGame() {
    engine->Shutdown();
    engine.reset();
    std::error_code ec;
    // With an error code, a failed removal is reported in ec and not thrown out of the destructor.
    fs::remove_all(saves, ec);
}

void BenchGame::Frame() {
    backend.ScriptedWindow()->SetFrame(frame++);
    engine->RunFrame();
}
