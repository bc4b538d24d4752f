#pragma once
#include "objects/Component.h"
#include <string>

template <class T> class StateMachine;
class GameObject;

// Base of every behaviour: a component that the game logic manager steps every frame.
class CompBehavior : public Component {
public:
    StateMachine<GameObject>* machine = nullptr;

    CompBehavior();
    ~CompBehavior() override;
    virtual std::string GetName() = 0;

    // A behaviour without data of its own has no rows, reads nothing after its type name and
    // writes only that name; behaviours with data replace these.
    void AddEditorUI(TweakBar*) override {}
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer& writer) override;

    // Behaviours that drive a state machine show its current state; the others show nothing.
    void DumpFields(JsonWriter& w) const override;
};
