#pragma once
// A whole engine on the headless backend, over a fixture content folder of tests/fixtures/
// (by default the tiny content of tests/fixtures/engine).
#include "InputScript.h"
#include "engine/Engine.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/SavedPlatform.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class HeadlessGame {
public:
    static constexpr const char* Splash = ".\\Levels\\Halvane.level";
    static constexpr const char* StartScreen = ".\\Levels\\StartScreen.level";

    explicit HeadlessGame(const std::string& script = "", const std::string& firstLevel = Splash,
                          const std::string& fixture = "engine")
        : saves(std::filesystem::temp_directory_path() /
                ("talve-" + fixture + "-test-" + std::to_string(::getpid()))),
          files(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/" + fixture, saves.string()) {
        std::filesystem::create_directories(saves);
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(script, events, error)) << error;
        window.SetScript(std::move(events));
        Platform& p = GetPlatform();
        p.window = &window;
        p.clock = &clock;
        p.files = &files;
        p.audio = nullptr;
        p.makeRenderDevice = [](IWindow*) { return static_cast<IRenderDevice*>(nullptr); };
        engine = new Engine();
        engine->firstLevel = firstLevel;
    }

    ~HeadlessGame() {
        if (initialized)
            engine->Shutdown();
        delete engine;
        std::error_code ec;
        std::filesystem::remove_all(saves, ec);
    }

    void Start() {
        engine->Initialize();
        initialized = true;
        engine->BeginLoop();
    }

    // Runs frames until `count` have run or the quit flag ends the loop; false when it ended.
    bool Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.SetFrame(frame++);
            if (!engine->RunFrame())
                return false;
        }
        return true;
    }

    std::filesystem::path saves;
    HeadlessWindow window;
    HeadlessClock clock;
    DiskFileSystem files;
    SavedPlatform savedPlatform; // restored once the engine is gone
    Engine* engine = nullptr;
    bool initialized = false;
    long long frame = 0;
};
