#pragma once
// The systems a click or slide box meets, without a window, a device or an engine: the factory,
// physics, collision, behaviours, events, links, saved tags, the input state and the mass manager.
#include "engine/FrameRateController.h"
#include "engine/InputManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/SMBoxBase.h"
#include "mass/ClickCompMass.h"
#include "mass/MassManager.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "simulation/CollisionManager.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"
#include "simulation/LinkManager.h"
#include "simulation/PhysicsManager.h"
#include "support/Num.h"
#include "support/ObjectFromText.h"
#include "support/Sends.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

class MassWorld : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60;

    Factory factory;
    PhysicsManager physics;
    CollisionManager collision;
    GameLogicManager logic;
    EventRegistry events;
    LinkManager links;
    GameStateManager gameState;
    InputManager input;
    FrameRateController frames{nullptr};
    MassManager mass;

    MassWorld() {
        factory.Register<CompTransform>();
        physics.Initialize();
        collision.Initialize();
        logic.Initialize();
        mass.Initialize();
        frames.frameTime = FrameTime;
    }
    ~MassWorld() override { factory.Shutdown(); }

    // An object built from the words of an object file's body, under an object-file name.
    GameObject* Make(const std::string& body, const std::string& name = ".\\Objects\\Test.txt") {
        return MakeObjectFromText(factory, body, name);
    }

    // A click box at (x, y) with a radius and its stages ("mass sx sy ..."), with its machine.
    GameObject* ClickBox(float x, float y, int stage, float radius, const std::string& stages,
                         const std::string& extra = "") {
        return Make("CompTransform " + Num(x) + " " + Num(y) +
                    " 1 1 0 CompPhysics 0 0 1 CompCollidable 1 1 " + "ClickCompMass " +
                    std::to_string(stage) + " " + Num(radius) + " " + stages +
                    " EndClickCompMass BoxBehavior " + extra);
    }

    // An immovable block.
    GameObject* Wall(float x, float y, float w, float h) {
        return Make("CompTransform " + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) +
                    " 0 CompPhysics 0 0 0 CompCollidable 1 1");
    }

    // Presses the left button over a world point for one mass step.
    void Click(float x, float y) {
        input.mouseWorld = {x, y};
        input.mouseLeft = 2;
        mass.Update(FrameTime);
        input.mouseLeft = 0;
    }

    // One frame in the engine's order of the systems these boxes use.
    void Frame() {
        mass.Update(FrameTime);
        physics.Update(0.016f);
        collision.Update(0);
        logic.Update(FrameTime);
        links.Update(0);
    }

    // The contacts, then the behaviours (no movement), for tests that place boxes by hand.
    void Behave() {
        collision.FindContacts(collision.search);
        logic.Update(FrameTime);
    }

    static ClickCompMass* ClickOf(GameObject* o) { return o->Get<ClickCompMass>(); }
    static SlideCompMass* SlideOf(GameObject* o) { return o->Get<SlideCompMass>(); }
    static CompTransform* TransformOf(GameObject* o) { return o->Get<CompTransform>(); }
    static CompPhysics* PhysicsOf(GameObject* o) { return o->Get<CompPhysics>(); }
    static SMBoxBase* MachineOf(GameObject* o, const std::string& behavior = "BoxBehavior") {
        auto* b = o->Get<CompBehavior>(behavior);
        return b ? dynamic_cast<SMBoxBase*>(b->machine) : nullptr;
    }
    long long Sent(const std::string& name) const { return ::Sends(events, name); }
};
