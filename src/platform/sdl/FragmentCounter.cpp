/*
 * Measures how much of a triangle lies inside a pixel rectangle by cutting the polygon against the
 * rectangle's four edges in turn and taking the area of what is left. The cuts alternate between
 * two arrays, so each reads the corners the previous one wrote.
 */
#include "platform/sdl/FragmentCounter.h"

#include <cmath>

namespace {

using Point = FragmentCounter::Point;
constexpr int MaxCorners = 9; // a triangle cut by four lines has at most seven

// Keeps the part of the polygon on the inner side of one edge of the rectangle.
int ClipEdge(const Point* in, int n, Point* out, float limit, bool vertical, bool keepBelow) {
    auto side = [&](const Point& p) { return (vertical ? p.x : p.y) - limit; };
    auto inside = [&](const Point& p) { return keepBelow ? side(p) <= 0 : side(p) >= 0; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % n];
        if (inside(p))
            out[m++] = p;
        if (inside(p) != inside(q)) {
            // Fraction of the way from p to q where the edge meets the limit: sides -2 and 6 give
            // -2 / -8 = 0.25. One end is inside and the other is not, so the divisor is not zero.
            float t = side(p) / (side(p) - side(q));
            out[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        }
    }
    return m;
}

double Area(const Point* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sign of the sum depends on the winding order; the absolute value makes both count alike.
    return std::fabs(twice) / 2;
}

} // namespace

double FragmentCounter::ClippedArea(Point a, Point b, Point c, const PixelRect& clip) {
    if (clip.Empty())
        return 0;
    Point first[MaxCorners] = {a, b, c}, second[MaxCorners];
    float x0 = static_cast<float>(clip.x0), x1 = static_cast<float>(clip.x1);
    float y0 = static_cast<float>(clip.y0), y1 = static_cast<float>(clip.y1);
    bool inside = true;
    for (const Point& p : {a, b, c})
        inside = inside && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    if (inside)
        return Area(first, 3);
    int n = ClipEdge(first, 3, second, x0, true, false);
    n = ClipEdge(second, n, first, x1, true, true);
    n = ClipEdge(first, n, second, y0, false, false);
    n = ClipEdge(second, n, first, y1, false, true);
    return n >= 3 ? Area(first, n) : 0;
}
