/*
 * Points the global Platform at test doubles first, then builds the systems, and takes them down
 * in exactly the reverse order. Graphics gets its device through Platform::makeRenderDevice, so
 * tests choose the device by passing a maker to the constructor. Call graphics->Initialize() in
 * the test itself when it needs a device.
 */
#pragma once
// Systems and a content folder for the graphics tests: a temporary content root behind a
// DiskFileSystem, the recording render device (or a given one), and the systems that
// graphics code reaches through global pointers.
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/PlayerPosition.h"
#include "graphics/Graphics.h"
#include "graphics/ResourcesManager.h"
#include "objects/Factory.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "support/SavedPlatform.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

class GraphicsTestEnv {
public:
    explicit GraphicsTestEnv(std::function<IRenderDevice*(IWindow*)> makeDevice = nullptr) {
        // The process id keeps parallel test runs apart, the counter keeps environments within one
        // process apart.
        root = std::filesystem::temp_directory_path() /
               ("talve-graphics-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "Textures");
        files = std::make_unique<DiskFileSystem>(root.string(), root.string());
        Platform& p = GetPlatform();
        p.window = &window;
        p.files = files.get();
        p.audio = nullptr;
        // The default maker captures this, and the Platform holds the address of window, so the
        // environment has to stay at one address while it is in use.
        p.makeRenderDevice = makeDevice ? makeDevice : [this](IWindow*) -> IRenderDevice* {
            recording = new RecordingRenderDevice();
            return recording;
        };
        windowManager = std::make_unique<WindowManager>();
        inputManager = std::make_unique<InputManager>();
        gameStateManager = std::make_unique<GameStateManager>();
        eventRegistry = std::make_unique<EventRegistry>();
        factory = std::make_unique<Factory>();
        resources = std::make_unique<ResourcesManager>();
        graphics = std::make_unique<Graphics>(nullptr);
        graphics->camera->followed = &playerPosition;
        // playerPosition is a global that outlives the environment; without this reset the camera
        // would follow whatever an earlier test left there.
        playerPosition = {0, 0};
    }

    ~GraphicsTestEnv() {
        // All three Shutdown calls run while every system still exists; only afterwards are the
        // objects destroyed.
        resources->Shutdown();
        graphics->Shutdown();
        factory->Shutdown();
        graphics.reset();
        resources.reset();
        factory.reset();
        eventRegistry.reset();
        gameStateManager.reset();
        inputManager.reset();
        windowManager.reset();
        // The error_code overload reports a failed removal without throwing, which matters because
        // an exception leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Writes a file below the content root; `gamePath` is spelled as the game spells it.
    std::string Write(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path root;
    std::unique_ptr<DiskFileSystem> files;
    HeadlessWindow window;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<InputManager> inputManager;
    std::unique_ptr<GameStateManager> gameStateManager;
    std::unique_ptr<EventRegistry> eventRegistry;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<ResourcesManager> resources;
    std::unique_ptr<Graphics> graphics;
    // Stays null until the default maker has run, and for good when the test supplies its own
    // maker.
    RecordingRenderDevice* recording = nullptr; // owned by graphics

private:
    // As a member it is constructed before the constructor body changes the Platform. As the last
    // non-static member it is destroyed right after the destructor body, while window and files
    // still exist.
    SavedPlatform savedPlatform; // restored after everything else
    static inline int counter = 0;
};
