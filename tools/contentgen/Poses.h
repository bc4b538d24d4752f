#pragma once
#include "Figure.h"

// How far one character's limbs swing in the moves both children make; the player and the
// brother share the moves and differ only in these figures.
struct Proportions {
    struct Run {
        float lean, thigh, kneeSwing, shoulder, elbow, scarf;
    } run;
    struct Crouch {
        float lean, hipDrop, thigh[2], knee[2], shoulder[2], elbow, scarf;
    } crouch;
    struct Air {
        float lean, thigh[2], thighTuck[2], knee[2], kneeTuck[2], shoulder[2], elbow, scarf;
    } air;
};

// The children's poses, each over a character's proportions where the two differ.
class Poses {
public:
    static const Proportions Player, Brother;

    static Pose Standing(float breath);
    static Pose Run(const Proportions& p, int frame, int frames);
    static Pose Crouch(const Proportions& p, float depth);
    // Off the ground: arms up and out by `spread`, legs drawn in by `tuck` (0 to 1).
    static Pose Air(const Proportions& p, float spread, float tuck);
    // The player leaning into a box, or back from it.
    static Pose Pushing(int frame, bool pull);
    // The brother standing with the near arm held out level toward the goal, the hand rising
    // and falling.
    static Pose Signal(int frame);
};
