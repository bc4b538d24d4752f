#pragma once
#include "gameplay/State.h"

class GameObject;

// A slide box at rest: it goes to "Move" when pushed and never slides on its own.
class StateSlideBoxIdle : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;
};
