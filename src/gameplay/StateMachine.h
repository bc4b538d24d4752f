#pragma once
#include "gameplay/State.h"
#include <map>
#include <string>

// A finite-state machine whose states are keyed by name. A change is requested by writing
// nextState and takes effect at the start of the machine's next Update.
template <class T> class StateMachine {
public:
    std::map<std::string, State<T>*> states; // destroyed by DeleteStates, not by the destructor
    std::string name;
    std::string initialState;
    std::string currentState;
    std::string nextState;
    T* owner = nullptr;

    explicit StateMachine(const std::string& machineName) : name(machineName) {}
    virtual ~StateMachine() = default;

    // Performs a pending switch (old Exit, new Enter), then runs the current state's Update.
    virtual void Update() {
        if (currentState != nextState) {
            if (State<T>* old = Find(currentState))
                old->Exit();
            currentState = nextState;
            if (State<T>* entered = Find(currentState))
                entered->Enter();
        }
        if (State<T>* current = Find(currentState))
            current->Update();
    }

    // Sets the start state (without entering it) and the owner; concrete machines also
    // resolve the components they need here.
    virtual void Initialize(const std::string& start, T* machineOwner) = 0;

    // The state under a name, or null (an unknown name runs no hooks).
    State<T>* Find(const std::string& stateName) const {
        auto it = states.find(stateName);
        return it == states.end() ? nullptr : it->second;
    }

protected:
    // The common part of every Initialize.
    void Start(const std::string& start, T* machineOwner) {
        initialState = start;
        currentState = start;
        nextState = start;
        owner = machineOwner;
    }
};

// Requests a switch; the last request before the machine's next Update wins.
template <class T> void ChangeState(StateMachine<T>* machine, const std::string& stateName) {
    machine->nextState = stateName;
}

// Destroys every state of the machine and empties its map; the machine itself stays.
template <class T> void DeleteStates(StateMachine<T>* machine) {
    for (auto& [stateName, state] : machine->states)
        delete state;
    machine->states.clear();
}
