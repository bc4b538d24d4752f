#pragma once
#include "gameplay/State.h"

class GameObject;

// A click box at rest: it leaves for "ChangeSize" when its target scale moves, for "Move" when
// pushed and for "Destroy" when its growth is blocked; it never slides on its own.
class StateBoxIdle : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Enter() override;
    void Update() override;
};
