#include "objects/Rectangle.h"

#include <cmath>

Rectangle::Rectangle(float width, float height, float angleDegrees, Vec2 centre)
    : cx(centre.x), cy(centre.y), w(width), h(height), angle(angleDegrees) {
    if (angle == 0) {
        const float halfW = w / 2, halfH = h / 2;
        c0 = {cx - halfW, cy - halfH};
        c1 = {cx + halfW, cy - halfH};
        c2 = {cx + halfW, cy + halfH};
        c3 = {cx - halfW, cy + halfH};
        return;
    }
    const float a = static_cast<float>(static_cast<double>(angle) * 3.1415927 / 180.0);
    const float c = std::cos(a), s = std::sin(a);
    // Translation x rotation x scale, applied to the corners of the unit square.
    auto corner = [&](float u, float v) {
        const float sx = w * u, sy = h * v;
        return Vec2{cx + (c * sx - s * sy), cy + (s * sx + c * sy)};
    };
    c0 = corner(-0.5f, -0.5f);
    c1 = corner(0.5f, -0.5f);
    c2 = corner(0.5f, 0.5f);
    c3 = corner(-0.5f, 0.5f);
}

bool Overlap(const Rectangle& p, const Rectangle& q, Vec2& v) {
    const float pLeft = p.cx - p.w / 2, pRight = p.cx + p.w / 2;
    const float qLeft = q.cx - q.w / 2, qRight = q.cx + q.w / 2;
    const float pBottom = p.cy - p.h / 2, pTop = p.cy + p.h / 2;
    const float qBottom = q.cy - q.h / 2, qTop = q.cy + q.h / 2;
    if (!(pLeft < qRight && qLeft < pRight && pBottom < qTop && qBottom < pTop))
        return false;
    const float dx = p.cx - q.cx, dy = p.cy - q.cy;
    if (dx > 0) {
        if (dy == 0)
            v = {q.c1.x - p.c0.x, 0};
        else if (dy > 0)
            v = q.c2 - p.c0;
        else
            v = q.c1 - p.c3;
    } else {
        if (dy == 0)
            v = {q.c0.x - p.c1.x, 0};
        else if (dy > 0)
            v = q.c3 - p.c1;
        else
            v = q.c0 - p.c2;
    }
    return true;
}
