#pragma once
#include "engine/ISystem.h"

class Factory;
class FrameRateController;
class WindowManager;
class InputManager;
class Graphics;
class PhysicsManager;
class GameStateManager;
class CollisionManager;
class AnimationManager;
class GameLogicManager;
class MassManager;
class KeyFrameManager;
class ResourcesManager;
class LinkManager;
class AudioManager;
class EventRegistry;
class ParticleSystem;
class WaypointGraph;
class Editor;

// The root object: creates, initialises, steps and destroys every system.
class Engine : public ISystem {
public:
    bool nextLevelArmed = false;
    bool quit = false;
    bool paused = false;
    bool cutscene = false;

    Factory* factory = nullptr;
    FrameRateController* frameRateController = nullptr;
    WindowManager* windowManager = nullptr;
    InputManager* inputManager = nullptr;
    Graphics* graphics = nullptr;
    PhysicsManager* physicsManager = nullptr;
    GameStateManager* gameStateManager = nullptr;
    CollisionManager* collisionManager = nullptr;
    AnimationManager* animationManager = nullptr;
    GameLogicManager* gameLogicManager = nullptr;
    MassManager* massManager = nullptr;
    KeyFrameManager* keyFrameManager = nullptr;
    ResourcesManager* resourcesManager = nullptr;
    LinkManager* linkManager = nullptr;
    AudioManager* audioManager = nullptr;
    EventRegistry* eventRegistry = nullptr;
    ParticleSystem* particleSystem = nullptr;
    WaypointGraph* waypointGraph = nullptr;
    Editor* editor = nullptr;
    float splashTimer = 0;

    // The level loaded by Initialize (the simulator may start elsewhere).
    std::string firstLevel = ".\\Levels\\Halvane.level";
    // The previous frame's duration: the dt of the next frame.
    float frameDt = 0;
    // Frames completed by RunFrame.
    long long frameNumber = 0;

    Engine();
    ~Engine() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "Engine";
    std::string GetName() override { return TypeName; }
    virtual void Quit() { quit = true; }
    // The game cannot go on: it ends after this frame, and whoever started it shows the text
    // (a message box and stderr) and ends with status 1.
    void Fail(const std::string& text) {
        failure = text;
        quit = true;
    }
    std::string failure;
    // The window lost the keyboard focus: pause as Escape would, where play is going on.
    void PauseForFocusLoss();
    bool OnStartScreen() const;

    // What the main loop does before its first frame: switch to full screen.
    void BeginLoop();
    // One pass of the main loop; false once the quit flag is set.
    bool RunFrame();

private:
    void StepSimulation(float dt);
    void LevelLogic(const std::string& level, float dt);
    void GlobalKeys();
    void ShowFrameRate();
    void ResetCamera();
    void SendNextLevelIfArmed();
    // Enter on the start screen: on to the loading level of the level saved last, if any.
    void ContinueGame();
    bool Triggered(int key) const;
};

extern Engine* gEngine;
