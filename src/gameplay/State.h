#pragma once
#include <string>

template <class T> class StateMachine;

// One state of a machine, known by name. The hooks do nothing unless a state overrides them.
template <class T> class State {
public:
    std::string name;
    StateMachine<T>* machine = nullptr;
    T* owner = nullptr;

    State(const std::string& stateName, StateMachine<T>* stateMachine, T* stateOwner)
        : name(stateName), machine(stateMachine), owner(stateOwner) {}
    // Virtual so that a machine can delete a derived state through this base.
    virtual ~State() = default;
    virtual void Enter() {}
    virtual void Update() {}
    virtual void Exit() {}
    virtual StateMachine<T>* GetMachine() { return machine; }
};
