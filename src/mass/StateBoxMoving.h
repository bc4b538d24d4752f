#pragma once
#include "gameplay/State.h"

class GameObject;

// A click box pushed or pulled by the player: it takes the push velocity, hands it on to the
// crates on top, and returns to "Idle" in the first frame without a push.
class StateBoxMoving : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;
};
