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
    float splashTimer = 0;

    Engine();
    ~Engine() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() override { return "Engine"; }
    virtual void Quit() { quit = true; }
};

extern Engine* gEngine;
