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

    // Behaviours that drive a state machine show its current state; the others show nothing.
    void DumpFields(JsonWriter& w) const override;
};
