#pragma once
#include "objects/Vec2.h"

// A box given by its centre, size and rotation (degrees), with its four corners:
// bottom-left, bottom-right, top-right, top-left before rotation (y up).
struct Rectangle {
    Vec2 c0, c1, c2, c3;
    float cx = 0, cy = 0;
    float w = 0, h = 0;
    float angle = 0;

    Rectangle() = default;
    Rectangle(float width, float height, float angleDegrees, Vec2 centre);

    // The eight points a box is measured by: its four corners (c0 to c3), then the middles of
    // its bottom, top, left and right edges (of the unrotated box).
    void SamplePoints(Vec2 (&points)[8]) const;
    // True when the point lies inside the unrotated box or on its edge.
    bool Contains(Vec2 point) const;
};

// True when P and Q overlap (by centres and sizes only; touching edges do not overlap).
// Then push receives the corner-to-corner penetration of P into Q: moving P by it separates
// the two. When they do not overlap, push is left as it was.
bool Overlap(const Rectangle& p, const Rectangle& q, Vec2& push);
