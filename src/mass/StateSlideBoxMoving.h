#pragma once
#include "gameplay/State.h"

class GameObject;
class SMSlideBox;
class SlideCompMass;

// A slide box pushed or pulled along its track: the push turns into a new link percentage (the
// box's x follows it in the mass manager's next step); at the ends of the track the player
// pushing outwards keeps the push velocity.
class StateSlideBoxMoving : public State<GameObject> {
public:
    // The simulation step over which the push is predicted.
    static constexpr float Step = 0.016f;

    using State<GameObject>::State;
    void Update() override;

private:
    void PushCrates(SMSlideBox& box);
    void Slide(SMSlideBox& box, SlideCompMass& slide);
    void SlideInverted(SMSlideBox& box, SlideCompMass& slide);
    // Sets the share inside the track and tells the partner the rest.
    static void SetInside(SlideCompMass& slide, float nx);
    // The player touching the box takes the push velocity.
    static void CarryPlayer(SMSlideBox& box);
};
