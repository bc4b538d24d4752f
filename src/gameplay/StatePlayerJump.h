#pragma once
#include "gameplay/State.h"

class GameObject;
class SMPlayerMove;

// In the air after a jump: steering, the top-of-jump and falling animations, and the landing.
class StatePlayerJump : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Enter() override;
    void Update() override;
    void Exit() override;

private:
    SMPlayerMove& Player() const;
};
