#pragma once
#include "gameplay/State.h"

class GameObject;

// A growing box squeezed under an immovable object: the last click is undone for every box,
// and this box shrinks back through "ChangeSize".
class StateBoxDestroy : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;
};
