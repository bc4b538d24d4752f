#pragma once
#include "gameplay/State.h"

class GameObject;
class SMBrother;

// Carries the chosen action out until the brother is at his goal and on the floor.
class StateBrotherGoToGoal : public State<GameObject> {
public:
    using State<GameObject>::State;
    void Update() override;

private:
    SMBrother& Brother() const;
    void Walk(SMBrother& brother, float x) const;
    void Fade(SMBrother& brother, float x, bool in) const;
    void Teleport(SMBrother& brother) const;
    void Jump(SMBrother& brother, float x) const;
    void Signal(SMBrother& brother, float x) const;
};
