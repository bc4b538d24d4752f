#pragma once
#include "gameplay/StateMachine.h"
#include "objects/Vec2.h"

class GameObject;

// The common base of the box machines: the player's movement state pushes or pulls a box
// through these two fields.
class SMBoxBase : public StateMachine<GameObject> {
public:
    bool isPushed = false;
    Vec2 pushVelocity{0, 0};

    explicit SMBoxBase(const std::string& machineName);
};
