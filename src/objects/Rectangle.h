#pragma once
#include "objects/Vec2.h"

// The one box shape: four corners, centre, size and rotation in degrees, all single precision.
// With y up, c0..c3 are bottom-left, bottom-right, top-right and top-left of the unrotated box.
struct Rectangle {
    Vec2 c0, c1, c2, c3;
    float cx = 0, cy = 0;
    float w = 0, h = 0;
    float angle = 0;

    Rectangle() = default;
    Rectangle(float width, float height, float angleDegrees, Vec2 centre);
};

// True when the boxes overlap strictly (by centres and sizes only, rotation ignored). Then v is the
// corner-to-corner penetration of p into q: moving p by v separates it from q. v is left untouched
// when they do not overlap.
bool Overlap(const Rectangle& p, const Rectangle& q, Vec2& v);
