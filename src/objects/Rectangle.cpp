/*
 * Works out a box's corners once, at construction, and tests boxes against points and each other.
 * Contains and the overlap test use only centre and size, while the push comes from the stored
 * corners. Changing cx, cy, w, h or angle later does not move those corners.
 */
#include "objects/Rectangle.h"

#include "objects/Angle.h"

#include <cmath>

namespace {

// M = T(cx, cy) * R(angle) * S(w, h) applied to a point of the unit square.
Vec2 Corner(float cx, float cy, float w, float h, float c, float s, float ux, float uy) {
    // Order matters: scale, rotate, then move. For a 4 by 2 box at the origin turned 90 degrees,
    // (-0.5, -0.5) scales to (-2, -1) and lands on (1, -2).
    float x = ux * w, y = uy * h;
    float rx = c * x - s * y, ry = s * x + c * y;
    return {cx + rx, cy + ry};
}

} // namespace

Rectangle::Rectangle(float width, float height, float angleDegrees, Vec2 centre)
    : cx(centre.x), cy(centre.y), w(width), h(height), angle(angleDegrees) {
    if (angle == 0) {
        float left = cx - w / 2, right = cx + w / 2, bottom = cy - h / 2, top = cy + h / 2;
        c0 = {left, bottom};
        c1 = {right, bottom};
        c2 = {right, top};
        c3 = {left, top};
        return;
    }
    float a = Angle::Radians(angle);
    float c = std::cos(a), s = std::sin(a);
    c0 = Corner(cx, cy, w, h, c, s, -0.5f, -0.5f);
    c1 = Corner(cx, cy, w, h, c, s, 0.5f, -0.5f);
    c2 = Corner(cx, cy, w, h, c, s, 0.5f, 0.5f);
    c3 = Corner(cx, cy, w, h, c, s, -0.5f, 0.5f);
}

void Rectangle::SamplePoints(Vec2 (&points)[8]) const {
    points[0] = c0;
    points[1] = c1;
    points[2] = c2;
    points[3] = c3;
    points[4] = {cx, cy - h / 2};
    points[5] = {cx, cy + h / 2};
    points[6] = {cx - w / 2, cy};
    points[7] = {cx + w / 2, cy};
}

bool Rectangle::Contains(Vec2 point) const {
    return cx - w / 2 <= point.x && point.x <= cx + w / 2 && cy - h / 2 <= point.y && point.y <= cy + h / 2;
}

bool Overlap(const Rectangle& p, const Rectangle& q, Vec2& push) {
    // Every edge is a single-precision value before it is compared.
    float pLeft = p.cx - p.w / 2, pRight = p.cx + p.w / 2;
    float pBottom = p.cy - p.h / 2, pTop = p.cy + p.h / 2;
    float qLeft = q.cx - q.w / 2, qRight = q.cx + q.w / 2;
    float qBottom = q.cy - q.h / 2, qTop = q.cy + q.h / 2;
    // Strict comparisons leave touching boxes apart, and the negated form makes a NaN edge count
    // as no overlap.
    if (!(pLeft < qRight && qLeft < pRight && pBottom < qTop && qBottom < pTop))
        return false;
    float dx = p.cx - q.cx, dy = p.cy - q.cy;
    // P leaves on the side its centre lies. With 4 by 4 unrotated boxes, P at (3, 0) and Q at (0,
    // 0), push is 2 - 1 = 1 to the right. Equal centres take the else branch, so P goes left.
    if (dx > 0) {
        if (dy == 0)
            push = {q.c1.x - p.c0.x, 0};
        else if (dy > 0)
            push = q.c2 - p.c0;
        else
            push = q.c1 - p.c3;
    } else {
        if (dy == 0)
            push = {q.c0.x - p.c1.x, 0};
        else if (dy > 0)
            push = q.c3 - p.c1;
        else
            push = q.c0 - p.c2;
    }
    return true;
}
