#pragma once
// A whole engine on the headless backend over tests/fixtures/menus: a level holding the pause
// menu, the fade that ends a level and the checkpoint flash, as the intro level places them.
#include "InputScript.h"
#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "platform/DiskFileSystem.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessWindow.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class MenuGame {
public:
    static constexpr const char* MenuLevel = ".\\Levels\\Menu.level";

    explicit MenuGame(const std::string& script = "")
        : saves(std::filesystem::temp_directory_path() / ("talve-menus-test-" + std::to_string(::getpid()))),
          files(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/menus", saves.string()) {
        std::filesystem::create_directories(saves);
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_TRUE(InputScript::Parse(script, events, error)) << error;
        window.SetScript(std::move(events));
        saved = GetPlatform();
        Platform& p = GetPlatform();
        p.window = &window;
        p.clock = &clock;
        p.files = &files;
        p.audio = nullptr;
        p.makeRenderDevice = [](IWindow*) { return static_cast<IRenderDevice*>(nullptr); };
        audioMuted = false;
        engine = new Engine();
        engine->firstLevel = MenuLevel;
        engine->Initialize();
        engine->BeginLoop();
    }

    ~MenuGame() {
        engine->Shutdown();
        delete engine;
        audioMuted = false;
        GetPlatform() = saved;
        std::error_code ec;
        std::filesystem::remove_all(saves, ec);
    }

    // Runs whole main-loop passes with the scripted input.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.SetFrame(frame++);
            engine->RunFrame();
        }
    }

    // An object made from the words of an object file, initialised as a level would.
    GameObject* Make(const std::string& body) {
        TextSerializer reader;
        reader.OpenText(body + " ENDFILE");
        Factory& factory = *engine->factory;
        auto* object = new GameObject();
        object->id = factory.nextId++;
        factory.ReadObjectBody(object, reader);
        factory.objects[object->id] = object;
        object->Initialize();
        return object;
    }

    // The live object carrying the named component, or null.
    GameObject* Find(const std::string& component) const {
        for (auto& [id, object] : engine->factory->objects)
            if (object->alive && object->Get(component))
                return object;
        return nullptr;
    }
    Sprite* SpriteOf(const std::string& component) const {
        GameObject* object = Find(component);
        return object ? object->Get<Sprite>("Sprite") : nullptr;
    }
    std::string Texture(const std::string& component) const {
        Sprite* sprite = SpriteOf(component);
        return sprite ? sprite->textName : "<no sprite>";
    }
    long long Sends(const std::string& name) const {
        auto it = engine->eventRegistry->sendCounts.find(name);
        return it == engine->eventRegistry->sendCounts.end() ? 0 : it->second;
    }

    // One pass of the behaviours alone, with the cursor at centred screen pixel (x, y, y up)
    // and the left button in the given state (2: triggered).
    void Behaviours(float x, float y, unsigned char left) {
        engine->inputManager->mouseScreen = {x, y};
        engine->inputManager->mouseLeft = left;
        engine->gameLogicManager->Update(0.016f);
    }

    std::filesystem::path saves;
    HeadlessWindow window;
    HeadlessClock clock;
    DiskFileSystem files;
    Platform saved;
    Engine* engine = nullptr;
    long long frame = 0;
};
