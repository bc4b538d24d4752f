#pragma once
// The systems the brother needs, in process, without an engine.
#include "flow/GameStateManager.h"
#include "gameplay/BrotherBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/SMBrother.h"
#include "gameplay/WaypointGraph.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "simulation/AnimationManager.h"
#include "simulation/CollisionManager.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"
#include "simulation/PhysicsManager.h"
#include "support/Num.h"
#include "support/ObjectFromText.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

struct BrotherWorld {
    EventRegistry events;
    Factory factory;
    GameLogicManager logic;
    PhysicsManager physics;
    CollisionManager collision;
    AnimationManager animation;
    GameStateManager state;
    WaypointGraph graph;

    explicit BrotherWorld(const std::string& level = ".\\Levels\\Nowhere.level") {
        factory.Register<CompTransform>();
        factory.Register<Sprite>();
        factory.Register<BrotherBehavior>();
        physics.Initialize();
        collision.Initialize();
        animation.Initialize();
        state.currentLevel.name = level;
        playerPosition = {0, 0};
    }
    ~BrotherWorld() { factory.Shutdown(); }

    GameObject* Make(const std::string& body) { return MakeObjectFromText(factory, body); }

    // The brother at (x, y): 112 x 167.5, with every animation his states play.
    GameObject* Brother(float x, float y = 0) {
        std::string animations;
        for (const char* name : {"Standing", "Run", "Falling", "Landing", "Jump", "HorizontalSignal"})
            animations += std::string(name) + " " + name + "0.png 0.1 " + name + "1.png 0.1 AnimationEnd ";
        brother =
            Make("CompTransform " + Num(x) + " " + Num(y) +
                 " 112 167.5 0 CompPhysics 0 0 1000 CompCollidable 0.5 1 Sprite brother.png 0 0 0 0 1 0 1 "
                 "CompAnimation " +
                 animations + "CompAnimationEnd BrotherBehavior");
        return brother;
    }

    // An immovable box, to stand on or touch.
    GameObject* Box(float x, float y) {
        return Make("CompTransform " + Num(x) + " " + Num(y) +
                    " 100 100 0 CompPhysics 0 0 0 CompCollidable 1 1");
    }

    SMBrother& Machine() const { return *static_cast<SMBrother*>(brother->Get<BrotherBehavior>()->machine); }
    CompPhysics& Physics() const { return *brother->Get<CompPhysics>(); }
    CompTransform& Transform() const { return *brother->Get<CompTransform>(); }
    Sprite& BrotherSprite() const { return *brother->Get<Sprite>(); }
    CompAnimation& Animation() const { return *brother->Get<CompAnimation>(); }

    // Replaces the brother's near contacts with one record per (other, push).
    void Touch(std::initializer_list<std::pair<GameObject*, Vec2>> contacts) {
        auto* self = brother->Get<CompCollidable>();
        self->NearContacts.clear();
        for (auto& [other, push] : contacts)
            self->NearContacts.push_back({self, other->Get<CompCollidable>(), push, false});
    }
    // A floor under the brother: a box below him, touching across.
    void OnFloor() {
        if (!floor)
            floor = Box(Transform().position.x, Transform().position.y - 200);
        Touch({{floor, Vec2{20, 2}}});
    }
    void InAir() { Touch({}); }

    // Puts the machine straight into a state, with no switch pending.
    void Enter(const char* stateName) {
        Machine().currentState = stateName;
        Machine().nextState = stateName;
    }
    // Puts the brother on his way: in "GoToGoal" with the action and the goal given.
    void Going(int action, Waypoint goal) {
        Enter("GoToGoal");
        Machine().action = action;
        Machine().goal = goal;
    }
    void MoveTo(float x, float y = 0) {
        Transform().position = {x, y};
        Transform().BuildMatrix();
    }

    // One frame of the brother's behaviour alone (the contacts stay as set).
    void Step() { brother->Get<BrotherBehavior>()->Update(0.016f); }

    GameObject* brother = nullptr;
    GameObject* floor = nullptr;
};
