/*
 * Checks when a requested state change takes effect, by comparing the order in which state hooks
 * run with an expected list. Three scripted states append their hook calls to one shared log and
 * can request another state from inside Update. A request waits until the next machine Update,
 * which leaves the old state, enters the new one and updates it in the same call. The fixture
 * empties the log and starts the machine in Idle before each of its tests.
 */
#include "gameplay/StateMachine.h"
#include "gameplay/SMBoxBase.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> hooks;

// A state that logs its hooks and runs a scripted action in its Update.
class ScriptedState : public State<GameObject> {
public:
    using State::State;
    void Enter() override { hooks.push_back(name + ".Enter"); }
    void Update() override {
        hooks.push_back(name + ".Update");
        // Calling an empty std::function throws, and a state has no action until a test gives it
        // one.
        if (action)
            action(this);
    }
    // Logging nextState shows that the target is already set while the old state is leaving, as in
    // "Idle.Exit->Move".
    void Exit() override { hooks.push_back(name + ".Exit->" + machine->nextState); }
    std::function<void(ScriptedState*)> action;
};

// The states are allocated here and freed through DeleteStates, which also empties the map.
class TestMachine : public SMBoxBase {
public:
    explicit TestMachine(GameObject* stateOwner) : SMBoxBase("SMTest") {
        for (const char* state : {"Idle", "Jump", "Move"})
            states[state] = new ScriptedState(state, this, stateOwner);
    }
    void Initialize(const std::string& start, GameObject* machineOwner) override {
        Start(start, machineOwner);
    }
    // Pass only a name built in the constructor. The cast holds because the constructor puts
    // nothing but ScriptedState objects in the map.
    ScriptedState* Get(const std::string& state) { return static_cast<ScriptedState*>(states[state]); }
};

class StateMachineTest : public testing::Test {
protected:
    void SetUp() override {
        // Clearing comes before Initialize, so an Enter run by Initialize would show up in the
        // expected lists.
        hooks.clear();
        machine.Initialize("Idle", &object);
    }
    void TearDown() override { DeleteStates<GameObject>(&machine); }
    // Declared before the machine, which takes its address, and therefore destroyed after it.
    GameObject object;
    TestMachine machine{&object};
};

TEST_F(StateMachineTest, InitializeDoesNotEnterTheStartState) {
    EXPECT_EQ(machine.initialState, "Idle");
    EXPECT_EQ(machine.nextState, "Idle");
    EXPECT_EQ(machine.owner, &object);
    EXPECT_FALSE(machine.isPushed);
    EXPECT_EQ(machine.pushVelocity, Vec2(0, 0));
    machine.Update();
    EXPECT_EQ(hooks, std::vector<std::string>{"Idle.Update"});
}

TEST_F(StateMachineTest, RequestTakesEffectAtTheNextUpdate) {
    machine.Get("Idle")->action = [](ScriptedState* s) { ChangeState(s->GetMachine(), "Move"); };
    machine.Update();
    EXPECT_EQ(machine.currentState, "Idle");
    machine.Get("Idle")->action = nullptr;
    machine.Update();
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"Idle.Update", "Idle.Exit->Move", "Move.Enter", "Move.Update"}));
    EXPECT_EQ(machine.currentState, "Move");
}

TEST_F(StateMachineTest, LastRequestWinsAndSkippedStatesNeverRun) {
    machine.Get("Idle")->action = [](ScriptedState* s) {
        ChangeState(s->GetMachine(), "Jump");
        // This overwrites the pending "Jump" before any Update has acted on it, so Jump gets no
        // hook at all.
        s->GetMachine()->nextState = "Move";
    };
    machine.Update();
    machine.Get("Idle")->action = nullptr;
    machine.Update();
    for (const std::string& hook : hooks)
        EXPECT_EQ(hook.find("Jump."), std::string::npos) << hook;
    EXPECT_EQ(machine.currentState, "Move");
}

TEST_F(StateMachineTest, RequestingTheCurrentStateDoesNothing) {
    machine.Get("Idle")->action = [](ScriptedState* s) { ChangeState(s->GetMachine(), "Idle"); };
    machine.Update();
    machine.Update();
    EXPECT_EQ(hooks, (std::vector<std::string>{"Idle.Update", "Idle.Update"}));
}

TEST_F(StateMachineTest, UnknownStateRunsNoHooks) {
    ChangeState<GameObject>(&machine, "Nowhere");
    machine.Update();
    // The old state still leaves, and currentState takes the unknown name. With no state under
    // that name, there is nothing to enter or update.
    EXPECT_EQ(hooks, std::vector<std::string>{"Idle.Exit->Nowhere"});
    EXPECT_EQ(machine.currentState, "Nowhere");
}

TEST(StateMachine, DeleteStatesEmptiesTheMap) {
    GameObject object;
    // Built on the heap so that the destructor runs inside the test, after DeleteStates, while
    // object is still alive.
    auto* machine = new TestMachine(&object);
    DeleteStates<GameObject>(machine);
    EXPECT_TRUE(machine->states.empty());
    delete machine; // destroys no state a second time (checked by the sanitizers)
}

} // namespace
