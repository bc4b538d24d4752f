/*
 * Checks how behaviours join, run in and leave the manager's update list, how they hold an event
 * subscription, and what the manager registers with the factory. Constructing a behaviour puts it
 * in the list and destroying it takes it out, so tests steer the list through object lifetimes.
 * Updates and received events go to one shared log, whose order is then compared.
 */
#include "flow/CheckpointBehavior.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/StateMachine.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Outlives each test, so SetUp has to clear it.
std::vector<std::string> log;

// A behaviour that follows the subscription pattern: drop the old handler, subscribe anew.
class ListeningBehavior : public CompBehavior {
public:
    explicit ListeningBehavior(std::string label = "L") : tag(std::move(label)) {}
    void AddEditorUI(TweakBar*) override {}
    void Initialize() override {
        // Unsubscribe deletes the handler as well as unlisting it. Without this step a second
        // Initialize would leave two handlers, and one GameStart would be logged twice.
        if (handler)
            Unsubscribe(handler, GetEvent("GameStart"));
        handler = new EventHandlerType<ListeningBehavior>(&ListeningBehavior::OnGameStart, this);
        Subscribe("GameStart", handler);
    }
    void Destroy() override {
        if (handler)
            Unsubscribe(handler, GetEvent("GameStart"));
        // The handler was deleted by Unsubscribe; a pointer left here would be used again by a
        // later Initialize or Destroy.
        handler = nullptr;
        if (gGameLogicManager)
            gGameLogicManager->RemoveBehavior(this);
    }
    void Update(float) override { log.push_back("update " + tag); }
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer&) override {}
    std::string GetName() override { return "ListeningBehavior"; }
    void OnGameStart(const std::string& name, EventArgs&) { log.push_back(tag + " got " + name); }

    std::string tag;
    EventHandler* handler = nullptr;
};

class TinyMachine : public StateMachine<GameObject> {
public:
    TinyMachine() : StateMachine<GameObject>("SMTiny") {}
    void Initialize(const std::string& start, GameObject* o) override { Start(start, o); }
};

class GameLogicTest : public testing::Test {
protected:
    void SetUp() override {
        log.clear();
        // Gives the events their names. A record created on demand has an empty one, and the log
        // would read "L got " without GameStart.
        RegisterAllEvents();
    }
    void TearDown() override { ClearEvents(); }
    EventRegistry registry;
    Factory factory;
    GameLogicManager logic;
};

TEST_F(GameLogicTest, ReinitialisedBehaviourIsSubscribedOnce) {
    ListeningBehavior behavior;
    behavior.Initialize();
    behavior.Initialize();
    EXPECT_EQ(GetEvent("GameStart").handlers.size(), 1u);
    SendEvent("GameStart");
    EXPECT_EQ(log, std::vector<std::string>{"L got GameStart"});
    behavior.Destroy();
    EXPECT_TRUE(GetEvent("GameStart").handlers.empty());
    // Destroy has taken the behaviour off the list while the object still lives; its destructor
    // later finds nothing to remove.
    EXPECT_TRUE(logic.behaviors.empty());
}

TEST_F(GameLogicTest, BehavioursUpdateInConstructionOrderAndLeaveOnDestruction) {
    auto* first = new ListeningBehavior("first");
    ListeningBehavior second("second");
    logic.Update(0.016f);
    delete first;
    logic.Update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update first", "update second", "update second"}));
    logic.RemoveBehavior(first); // absent: nothing happens
    // Empties the list although `second` is still alive, so Shutdown does not wait for behaviours
    // to be destroyed.
    logic.Shutdown();
    EXPECT_TRUE(logic.behaviors.empty());
}

// A behaviour whose update runs a piece of the test (adding or removing behaviours mid-pass).
class ActingBehavior : public ListeningBehavior {
public:
    ActingBehavior(std::string label, std::function<void()> act)
        : ListeningBehavior(std::move(label)), action(act) {}
    void Update(float dt) override {
        ListeningBehavior::Update(dt);
        if (action)
            std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

TEST_F(GameLogicTest, BehavioursAddedDuringThePassAreUpdatedInItWhereverTheAdderStands) {
    for (bool adderIsLast : {true, false}) {
        log.clear();
        std::vector<std::unique_ptr<ListeningBehavior>> made;
        // The action grows `made` in the middle of the pass. That may move the unique_ptrs, but
        // the behaviours they point to stay where they are.
        made.push_back(std::make_unique<ActingBehavior>(
            "adder", [&] { made.push_back(std::make_unique<ListeningBehavior>("added")); }));
        if (!adderIsLast)
            made.push_back(std::make_unique<ListeningBehavior>("after"));
        logic.Update(0.016f);
        std::vector<std::string> expected{"update adder"};
        if (!adderIsLast)
            expected.push_back("update after");
        // The new behaviour joins at the end of the list, so it comes after "after" and still runs
        // in the same pass.
        expected.push_back("update added");
        EXPECT_EQ(log, expected) << (adderIsLast ? "adder last" : "adder not last");
        made.clear();
    }
    EXPECT_TRUE(logic.behaviors.empty());
}

TEST_F(GameLogicTest, ABehaviourRemovingItselfOrItsSuccessorMidPassSkipsNothingElse) {
    // Created first so that it stands ahead of `victim` and `last` in the list. The action is set
    // afterwards because it needs the pointer.
    auto* self = new ActingBehavior("self", nullptr);
    ListeningBehavior victim("victim");
    ListeningBehavior last("last");
    // Two entries leave the list during one pass, the running one and the one after it. A loop
    // that merely stepped to the next index would miss `last`.
    self->action = [&] {
        logic.RemoveBehavior(&victim);
        delete self;
    };
    logic.Update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update self", "update last"}));
    logic.AddBehavior(&victim); // back in, so its destructor's removal finds it
}

TEST_F(GameLogicTest, InitializeRegistersCreatorsAndKeepsTheFirst) {
    logic.Initialize();
    ASSERT_EQ(factory.creators.count("CheckpointBehavior"), 1u);
    ComponentCreator* first = factory.creators["CheckpointBehavior"];
    logic.Initialize();
    // The second Initialize must keep the registered creator, since `first` is still used below.
    EXPECT_EQ(factory.creators["CheckpointBehavior"], first);
    Component* made = first->Create();
    auto* checkpoint = dynamic_cast<CheckpointBehavior*>(made);
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(checkpoint->GetName(), "CheckpointBehavior");
    EXPECT_EQ(logic.behaviors.size(), 1u) << "a constructed behaviour joins the update list";
    delete made;
    EXPECT_TRUE(logic.behaviors.empty());
    factory.Shutdown();
}

TEST_F(GameLogicTest, DumpShowsTheMachineStateOnlyWhenThereIsOne) {
    ListeningBehavior behavior;
    JsonWriter plain;
    plain.BeginObject();
    behavior.DumpFields(plain);
    plain.EndObject();
    EXPECT_EQ(plain.Str(), "{}");
    TinyMachine machine;
    // No states and no owner are needed, because the machine is never updated and the dump shows
    // just the state's name.
    machine.Initialize("Idle", nullptr);
    behavior.machine = &machine;
    JsonWriter withState;
    withState.BeginObject();
    behavior.DumpFields(withState);
    withState.EndObject();
    EXPECT_EQ(withState.Str(), "{\"state\":\"Idle\"}");
}

} // namespace
