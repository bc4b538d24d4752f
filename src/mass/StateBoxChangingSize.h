#pragma once
#include "gameplay/State.h"

class GameObject;

// Waits one second of frame time, then eases the box's scale towards its target by a twentieth
// of the remaining difference per frame, and returns to "Idle" within 3 units.
class StateBoxChangingSize : public State<GameObject> {
public:
    static constexpr float WaitTime = 1.0f;
    static constexpr float EaseDivisor = 20.0f;
    static constexpr float SnapDistance = 3.0f;

    float timer = 0;

    using State<GameObject>::State;
    void Enter() override;
    void Update() override;
};
