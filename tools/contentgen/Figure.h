#pragma once
#include "Canvas.h"

// A child-like silhouette built from capsules, drawn into a 128 x 192 frame facing right.
// Angles are in degrees from straight down; positive angles point forward (to the right).
struct Pose {
    float lean = 0;                                // torso lean, forward positive
    float hipDrop = 0;                             // pixels the hip sits below its standing height
    float thigh[2] = {0, 0}, knee[2] = {0, 0};     // near leg first; the knee bends backwards
    float shoulder[2] = {0, 0}, elbow[2] = {0, 0}; // near arm first; the elbow bends forwards
    float scarf = 10; // angle of the scarf tail above the horizontal, trailing backwards
};

struct FigureStyle {
    Color body, farLimb, scarf, eye;
    float size = 1.0f; // 1 for the player, larger for the brother
    bool cap = false;  // a knitted cap (the brother)
};

class Figure {
public:
    static constexpr int Width = 128, Height = 192;
    static void Draw(Canvas& canvas, const Pose& pose, const FigureStyle& style);
};
