#pragma once
#include "gameplay/State.h"

class GameObject;
class SMSlideBox;
class SlideCompMass;

// A slide box pushed or pulled along its track: the push turns into a new link percentage (the
// box's x follows it in the mass manager's next step). A push that reaches an end of the track
// carries the touching player at the push velocity, as long as the box still moves.
class StateSlideBoxMoving : public State<GameObject> {
public:
    // The simulation step over which the push is predicted.
    static constexpr float Step = 0.016f;

    // Where one push step at vx takes a box standing at x: its new share, and whether that is
    // an end of the track (the tests of the mirrored track when the box is inverted).
    struct Move {
        float share = 0;
        bool atEnd = false;
        bool carries = false; // an end reached in the direction that carries the player
    };
    static Move Next(const SlideCompMass& slide, float x, float vx);

    using State<GameObject>::State;
    void Update() override;

private:
    void PushCrates(SMSlideBox& box);
    // The player touching the box takes the push velocity.
    static void CarryPlayer(SMSlideBox& box);
};
