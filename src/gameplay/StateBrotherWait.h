#pragma once
#include "gameplay/State.h"

class GameObject;

// Stands still. Nothing switches into it; it is there for scripted use.
class StateBrotherWait : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;
};
