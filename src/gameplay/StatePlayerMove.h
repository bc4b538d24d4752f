#pragma once
#include "gameplay/State.h"

class GameObject;
class SMPlayerMove;

// Walking, running in the air after leaving the floor, and pushing or pulling a box.
class StatePlayerMove : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;
    void Exit() override;

private:
    SMPlayerMove& Player() const;
    // Walking acceleration towards one side (-1 left, +1 right).
    void Walk(SMPlayerMove& player, int direction, bool landing);
    // Stops the touching box, or pushes or pulls it while grab is held on the floor.
    void HandleBox(SMPlayerMove& player);
};
