/*
 * Builds the game's systems, loads the first level and then runs one frame after another until the
 * quit flag is set. Construction comes first, then Initialize, the loop inside Update, Shutdown
 * and finally deletion. A frame takes its dt from the frame before, steps the simulation unless
 * paused, draws, updates input and then reacts to keys and to the current level's name. The pause,
 * cutscene, quit and arming flags carry decisions between these steps and from one frame to the
 * next.
 */
#include "engine/Engine.h"
#include "platform/KeyCodes.h"

#include "audio/AudioManager.h"
#include "editor/Editor.h"
#include "engine/FrameRateController.h"
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/ContinueTarget.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/WaypointGraph.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleSystem.h"
#include "graphics/ResourcesManager.h"
#include "mass/MassManager.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "platform/IRenderDevice.h"
#include "simulation/AnimationManager.h"
#include "simulation/CollisionManager.h"
#include "simulation/KeyFrameManager.h"
#include "simulation/LinkManager.h"
#include "simulation/PhysicsManager.h"

#include <cstdio>
#include <iterator>
#include <vector>

Engine* gEngine = nullptr;

namespace {

// Level names are compared as text, so these must match what GetLevelName returns down to the
// leading dot and the backslashes.
const char* const SplashLevel = ".\\Levels\\Halvane.level";
const char* const StartScreen = ".\\Levels\\StartScreen.level";
const char* const LoadingPrefix = ".\\Levels\\Loading";
const char* const Shortcuts[5] = {
    ".\\Levels\\LoadingToIntro.level",  ".\\Levels\\LoadingToBabyroom.level",
    ".\\Levels\\LoadingToCircus.level", ".\\Levels\\LoadingToForest.level",
    ".\\Levels\\LoadingToEnd.level",
};

const float PhysicsStep = 0.016f;
const float SplashDuration = 5.0f;

// Takes the pointer by reference so that the engine's own member becomes null, not a copy;
// OnStartScreen tests for that.
template <class T> void DeleteSystem(T*& system) {
    delete system;
    system = nullptr;
}

} // namespace

Engine::Engine() {
    // Set before any system is made, so constructors can already reach the engine through gEngine,
    // but systems created further down are still null then.
    gEngine = this;
    // Factory holds the address of a member of this object, so the destructor has to clear it
    // again, which it does after the factory is deleted.
    Factory::armedByDestruction = &nextLevelArmed;
    // Must precede Graphics, which is constructed with this manager's window.
    windowManager = new WindowManager();
    graphics = new Graphics(windowManager->window);
    graphics->camera->followed = &playerPosition;
    inputManager = new InputManager();
    frameRateController = new FrameRateController();
    gameLogicManager = new GameLogicManager();
    physicsManager = new PhysicsManager();
    collisionManager = new CollisionManager();
    gameStateManager = new GameStateManager();
    animationManager = new AnimationManager();
    factory = new Factory();
    massManager = new MassManager();
    keyFrameManager = new KeyFrameManager();
    resourcesManager = new ResourcesManager();
    linkManager = new LinkManager();
    audioManager = new AudioManager();
    eventRegistry = new EventRegistry();
    particleSystem = new ParticleSystem();
    waypointGraph = new WaypointGraph();
    editor = new Editor();
}

// gEngine stays set until all systems are gone, so a destructor that goes through it finds the
// systems deleted earlier as null.
Engine::~Engine() {
    DeleteSystem(editor);
    DeleteSystem(windowManager);
    DeleteSystem(graphics);
    DeleteSystem(inputManager);
    DeleteSystem(frameRateController);
    DeleteSystem(factory);
    DeleteSystem(physicsManager);
    DeleteSystem(gameStateManager);
    DeleteSystem(collisionManager);
    DeleteSystem(animationManager);
    DeleteSystem(gameLogicManager);
    DeleteSystem(massManager);
    DeleteSystem(keyFrameManager);
    DeleteSystem(resourcesManager);
    DeleteSystem(linkManager);
    DeleteSystem(audioManager);
    DeleteSystem(eventRegistry);
    DeleteSystem(waypointGraph);
    DeleteSystem(particleSystem);
    gEngine = nullptr;
    Factory::armedByDestruction = nullptr;
}

void Engine::Initialize() {
    windowManager->Initialize();
    graphics->Initialize();
    inputManager->Initialize();
    frameRateController->Initialize();
    factory->Initialize();
    physicsManager->Initialize();
    collisionManager->Initialize();
    animationManager->Initialize();
    gameLogicManager->Initialize();
    massManager->Initialize();
    keyFrameManager->Initialize();
    resourcesManager->Initialize();
    linkManager->Initialize();
    audioManager->Initialize();
    RegisterAllEvents();
    particleSystem->Initialize();
    waypointGraph->Build();
    editor->Initialize();
    factory->Register<CompTransform>();
    splashTimer = 0;
    // Each arming lets SendNextLevelIfArmed send a single NextLevel event, so without this the
    // splash timeout would have nothing to send.
    nextLevelArmed = true;
    // Comes last so that the level loads with the systems initialised, the events registered and
    // CompTransform known to the factory.
    gameStateManager->LoadFirstLevel(firstLevel);
}

void Engine::Shutdown() {
    windowManager->Shutdown();
    graphics->Shutdown();
    inputManager->Shutdown();
    frameRateController->Shutdown();
    factory->Shutdown();
    physicsManager->Shutdown();
    gameStateManager->Shutdown();
    collisionManager->Shutdown();
    animationManager->Shutdown();
    gameLogicManager->Shutdown();
    massManager->Shutdown();
    keyFrameManager->Shutdown();
    resourcesManager->Shutdown();
    linkManager->Shutdown();
    audioManager->Shutdown();
    editor->Shutdown();
    ClearEvents();
}

// Ignores its dt and returns only when the game ends; a quit flag already set after BeginLoop
// means that not a single frame runs.
void Engine::Update(float) {
    BeginLoop();
    if (quit)
        return;
    while (RunFrame()) {
    }
}

void Engine::BeginLoop() {
    graphics->ToggleFullScreen();
}

bool Engine::Triggered(int key) const {
    return inputManager->IsTriggered(key);
}

bool Engine::RunFrame() {
    // Copied at the start because frameDt is overwritten near the end of the pass; the very first
    // frame runs with 0.
    const float dt = frameDt;
    // 1. Pause key.
    if (Triggered(Key::Escape) && gameStateManager->GetLevelName() != StartScreen) {
        // During a cutscene Escape only ends the cutscene, so pausing takes a second press. The
        // start screen is left out because LevelLogic quits on Escape there.
        if (cutscene)
            cutscene = false;
        else
            paused = !paused;
    }
    frameRateController->StartFrame();
    factory->Update(dt);
    // A pause skips just this step; logic, editor, drawing, audio and input go on, so the Escape
    // that ends the pause is still noticed.
    if (!paused)
        StepSimulation(dt);
    gameLogicManager->Update(dt);
    windowManager->Update(dt);
    editor->Update(dt);
    factory->UpdateChildTransforms();
    gameStateManager->Update(dt);
    // Files changed on disk are picked up before the frame is drawn, paused or not.
    resourcesManager->Update(dt);
    graphics->Update(dt);
    linkManager->Update(dt);
    audioManager->Update(dt);
    // Input is updated this late, so the Escape check at the top works with the state left by the
    // previous pass, while the key checks below use this one's.
    if (cutscene)
        inputManager->UpdateCutscene();
    else
        inputManager->Update(dt);
    graphics->camera->ManualControl();
    if (Triggered(Key::R) && gameStateManager->GetLevelName() != StartScreen)
        gameStateManager->RestartLevel();
    LevelLogic(gameStateManager->GetLevelName(), dt);
    GlobalKeys();
    frameRateController->EndFrame();
    frameDt = static_cast<float>(frameRateController->frameTime);
    ShowFrameRate();
    ++frameNumber;
    // Quitting does not cut a frame short: a flag set midway takes effect here, after the frame
    // has been finished and counted.
    return !quit;
}

void Engine::StepSimulation(float dt) {
    // A cutscene holds mass and physics still, while collisions, animations, key frames, particles
    // and the camera keep running.
    if (!cutscene) {
        massManager->Update(dt);
        // Physics advances by the same fixed step every time, whatever the frame's dt, unlike the
        // other systems here.
        physicsManager->Update(PhysicsStep);
    }
    collisionManager->Update(dt);
    animationManager->Update(dt);
    keyFrameManager->Update(dt);
    particleSystem->Update(dt);
    graphics->camera->FollowStep();
}

void Engine::ResetCamera() {
    Camera* camera = graphics->camera;
    camera->transform.position = {0, 0};
    camera->transform.scale = {Camera::DefaultZoom, Camera::DefaultZoom};
    camera->transform.BuildMatrix();
}

void Engine::SendNextLevelIfArmed() {
    if (!nextLevelArmed)
        return;
    // Cleared before sending, so that an arming done while the event is being handled is not wiped
    // out afterwards.
    nextLevelArmed = false;
    SendEvent("NextLevel");
}

void Engine::LevelLogic(const std::string& level, float dt) {
    if (level == SplashLevel) {
        splashTimer += dt;
        // The limit must be exceeded, not just reached: with a dt of 1 the fifth frame gives 5.0
        // and the sixth fires. LevelLogic runs outside StepSimulation, so a pause does not stop
        // this timer.
        if (splashTimer > SplashDuration) {
            SendNextLevelIfArmed();
            splashTimer = 0;
        }
    } else if (level.find(LoadingPrefix) != std::string::npos) {
        // Repeated on every frame spent in a loading level, so the next level starts from the
        // default view.
        ResetCamera();
        if (!gameStateManager->nextLevelName.empty())
            gameStateManager->GoToLevel(gameStateManager->nextLevelName);
    } else if (level == StartScreen) {
        if (Triggered(Key::Space)) {
            gameStateManager->DeleteAllSaves();
            ResetCamera();
            SendNextLevelIfArmed();
        }
        if (Triggered(Key::Enter))
            ContinueGame();
        if (Triggered(Key::Escape))
            Quit();
    }
}

void Engine::GlobalKeys() {
    if (Triggered(Key::F5))
        graphics->ToggleFullScreen();
    // Relies on the five digit key codes being consecutive: key 3 is Digit1 + 2 and opens
    // Shortcuts[2], the loading level for the circus.
    for (int i = 0; i < 5; ++i)
        if (Triggered(Key::Digit1 + i))
            gameStateManager->GoToLevel(Shortcuts[i]);
    if (Triggered(Key::L))
        gameStateManager->DeleteAllSaves();
}

void Engine::ContinueGame() {
    std::string loading =
        ContinueTarget::Find(std::vector<std::string>(std::begin(Shortcuts), std::end(Shortcuts)));
    // With no level to continue, the start screen stays as it is and the camera is not touched.
    if (loading.empty())
        return;
    ResetCamera();
    gameStateManager->GoToLevel(loading);
}

bool Engine::OnStartScreen() const {
    // The null test gives false while the engine is still being built or is already being torn
    // down.
    return gameStateManager && gameStateManager->GetLevelName() == StartScreen;
}

void Engine::PauseForFocusLoss() {
    const std::string& level = gameStateManager->GetLevelName();
    bool playing =
        level != SplashLevel && level != StartScreen && level.find(LoadingPrefix) == std::string::npos;
    // Sets the flag instead of toggling it, so losing focus while already paused does not resume
    // the game.
    if (playing && !cutscene)
        paused = true;
}

void Engine::ShowFrameRate() {
    char line[64];
    std::snprintf(line, sizeof line, "FPS: %f\n", frameRateController->fps);
    if (!inputManager->IsDown(Key::F12))
        return;
    // Appended after this frame's graphics update has run, so the text is there for the next one.
    graphics->debugText.append(line);
    if (IRenderDevice* device = graphics->device) {
        std::string note = device->PictureNote();
        if (!note.empty())
            graphics->debugText.append(note + "\n");
    }
}
