#pragma once
#include "gameplay/State.h"

class GameObject;
class SMBrother;

// Runs at every arrival, and every frame while the brother stays: notes the waypoint he stands
// on, chooses the next action and goal, and either keeps him standing or sets off.
class StateBrotherDecide : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;

private:
    SMBrother& Brother() const;
};
