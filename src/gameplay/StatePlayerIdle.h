#pragma once
#include "gameplay/State.h"

class GameObject;
class SMPlayerMove;

// Standing, holding a box in place, or falling without having jumped.
class StatePlayerIdle : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;

private:
    SMPlayerMove& Player() const;
    void Fall(SMPlayerMove& player);
};
