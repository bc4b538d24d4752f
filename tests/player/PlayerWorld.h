/*
 * Builds a small game world for player tests and fills it with objects described as text.
 * Constructing PlayerWorld starts the systems and resets the globals they share; a test then
 * creates the player and any boxes, sets contacts, state and keys, and runs frames with Step.
 * Player has to come before Touch, Enter, Step and the accessors that default to the player, since
 * they go through a pointer that is null until then. The box classes do no work of their own and
 * just hold what the player writes.
 */
#pragma once
// The systems the player and the flow behaviours need, in process, without an engine.
#include "engine/InputManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/PlayerBehavior.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/SMBoxBase.h"
#include "gameplay/SMPlayerMove.h"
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
#include "support/Sends.h"

#include <cstdio>
#include <string>

// A box machine that only carries the fields the player drives.
class TestBoxMachine : public SMBoxBase {
public:
    TestBoxMachine() : SMBoxBase("SMTestBox") {}
    // Adds no states, which is enough because TestBoxBehavior::Update never runs the machine.
    void Initialize(const std::string& start, GameObject* machineOwner) override {
        Start(start, machineOwner);
    }
};

// Stands in for the box behaviours of the mass mechanic: a behaviour owning an SMBoxBase.
class TestBoxBehavior : public CompBehavior {
public:
    void AddEditorUI(TweakBar*) override {}
    // May run again: the machine is made once and afterwards only restarted, so a pointer from
    // Box() stays valid until Destroy.
    void Initialize() override {
        if (!machine)
            machine = new TestBoxMachine();
        machine->Initialize("Idle", owner);
    }
    // Clearing the pointer makes a second Destroy harmless and lets a later Initialize build a new
    // machine.
    void Destroy() override {
        delete machine;
        machine = nullptr;
    }
    void Update(float) override {}
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer&) override {}
    std::string GetName() override { return "TestBoxBehavior"; }
    // The cast holds because Initialize stores nothing but a TestBoxMachine.
    SMBoxBase* Box() const { return static_cast<SMBoxBase*>(machine); }
};

// Keys by role.
constexpr int KeyA = 'A', KeyD = 'D', KeyW = 'W', KeySpace = 0x20, KeyShift = 0x10, KeyE = 'E';

struct PlayerWorld {
    EventRegistry events;
    Factory factory;
    GameLogicManager logic;
    InputManager input;
    PhysicsManager physics;
    CollisionManager collision;
    AnimationManager animation;
    GameStateManager state;

    PlayerWorld() {
        factory.Register<CompTransform>();
        factory.Register<Sprite>();
        factory.Register<PlayerBehavior>();
        // One class under two names: the name is what separates an ordinary box from a slide box,
        // and BoxMachine looks for both.
        factory.Register<TestBoxBehavior>("BoxBehavior");
        factory.Register<TestBoxBehavior>("SlideBoxBehavior");
        physics.Initialize();
        collision.Initialize();
        animation.Initialize();
        RegisterAllEvents();
        // An x of -1 means no respawn point, so the player stays where Player puts it unless a
        // test sets one first.
        state.respawnPoint = {-1, -1};
        // These statics and playerPosition outlive a world; without the reset a test would start
        // with whatever the one before it left.
        SMPlayerMove::landingPending = false;
        SMPlayerMove::jumpStarted = false;
        SMPlayerMove::moveAirborne = false;
        playerPosition = {0, 0};
    }
    // Members are destroyed in reverse order, so logic and the managers would be gone before
    // factory. Shutting the factory down here lets objects leave the update list and drop their
    // event handlers while those systems still exist.
    ~PlayerWorld() {
        factory.Shutdown();
        ClearEvents();
    }

    GameObject* Make(const std::string& body) { return MakeObjectFromText(factory, body); }

    // The player: 50 x 100 at (x, y), mass 1, with every animation the states play.
    GameObject* Player(float x, float y) {
        // Each name becomes one run of words, such as "Run Run.png 0.1 Run2.png 0.1 AnimationEnd
        // ". The trailing space keeps it apart from the next name or the closing CompAnimationEnd.
        std::string animations;
        for (const char* name : {"Standing", "Falling", "Hold", "JumpToMove", "Run", "Push", "Pull",
                                 "StopRun", "MoveToJump", "JumpUp"})
            animations += std::string(name) + " " + name + ".png 0.1 " + name + "2.png 0.1 AnimationEnd ";
        player = Make("CompTransform " + Num(x) + " " + Num(y) +
                      " 50 100 0 CompPhysics 0 0 1 CompCollidable 1 1 CompAnimation " + animations +
                      "CompAnimationEnd Sprite player.png 0 0 0 0 1 0 1 PlayerBehavior");
        return player;
    }

    // A box of the given stored mass (0: immovable), optionally with a box behaviour.
    GameObject* Box(float x, float y, float mass, const char* behavior = nullptr) {
        // The null check has to come first, because a std::string must not be built from a null
        // pointer.
        return Make("CompTransform " + Num(x) + " " + Num(y) + " 100 100 0 CompPhysics 0 0 " + Num(mass) +
                    " CompCollidable 1 1" + (behavior ? std::string(" ") + behavior : std::string()));
    }

    PlayerBehavior* Behavior() const { return player->Get<PlayerBehavior>(); }
    SMPlayerMove* Machine() const { return static_cast<SMPlayerMove*>(Behavior()->machine); }
    // Without an argument this means the player; pass a box to reach its physics instead.
    CompPhysics* Physics(GameObject* o = nullptr) const { return (o ? o : player)->Get<CompPhysics>(); }
    CompTransform* Transform(GameObject* o = nullptr) const { return (o ? o : player)->Get<CompTransform>(); }
    Sprite* PlayerSprite() const { return player->Get<Sprite>(); }
    CompAnimation* Animation() const { return player->Get<CompAnimation>(); }
    // Null for a box that has neither behaviour.
    SMBoxBase* BoxMachine(GameObject* box) const {
        auto* b = box->Get<TestBoxBehavior>("BoxBehavior");
        if (!b)
            b = box->Get<TestBoxBehavior>("SlideBoxBehavior");
        return b ? b->Box() : nullptr;
    }

    // Replaces the player's near contacts with one record per (other, push).
    void Touch(std::initializer_list<std::pair<GameObject*, Vec2>> contacts) {
        auto* self = player->Get<CompCollidable>();
        // Without this, contacts from an earlier call would stay, and a test could not take the
        // floor away.
        self->NearContacts.clear();
        for (auto& [other, push] : contacts)
            self->NearContacts.push_back({self, other->Get<CompCollidable>(), push, false});
    }

    // Puts the machine straight into a state, with no switch pending.
    void Enter(const char* stateName) {
        // Both names are written directly, so no switch runs and other fields of the machine, such
        // as holding, keep their values.
        Machine()->currentState = stateName;
        Machine()->nextState = stateName;
    }

    void Keys(std::initializer_list<std::pair<int, int>> states) {
        // Keys not listed keep their state, so call ReleaseAll before changing direction.
        for (auto& [key, value] : states)
            input.keys[key] = static_cast<unsigned char>(value);
    }
    void ReleaseAll() {
        for (auto& k : input.keys)
            k = 0;
    }

    // One frame of the player behaviour alone (the contacts stay as set).
    void Step() { Behavior()->Update(0.016f); }

    // Counts from the start of this world, not per frame: an event sent in two steps gives 2.
    long long Sent(const std::string& name) const { return ::Sends(events, name); }

    GameObject* player = nullptr;
};
