#pragma once
#include <algorithm>

// A rectangle of whole framebuffer pixels, [x0, x1) x [y0, y1), rows counted from the bottom as
// OpenGL counts them.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelRect Union(const PixelRect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const PixelRect& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }

    // What is left of this rectangle outside `cut`, as up to four rectangles (bands below and
    // above the cut across the whole width, then the parts left and right of it); returns how
    // many were written.
    int Minus(const PixelRect& cut, PixelRect out[4]) const {
        PixelRect c = Intersect(cut);
        if (c.Empty()) {
            out[0] = *this;
            return 1;
        }
        int n = 0;
        auto keep = [&](PixelRect r) {
            if (!r.Empty())
                out[n++] = r;
        };
        keep({x0, y0, x1, c.y0});
        keep({x0, c.y1, x1, y1});
        keep({x0, c.y0, c.x0, c.y1});
        keep({c.x1, c.y0, x1, c.y1});
        return n;
    }
};
