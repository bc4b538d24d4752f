#include "engine/Letterbox.h"

#include <cmath>

Letterbox Letterbox::Fit(int clientWidth, int clientHeight, int viewWidth, int viewHeight) {
    Letterbox box{0, 0, clientWidth, clientHeight};
    if (clientWidth <= 0 || clientHeight <= 0 || viewWidth <= 0 || viewHeight <= 0)
        return box;
    // Compared in 64 bits: the products of two sizes need not fit an int.
    long long wide = static_cast<long long>(clientWidth) * viewHeight;
    long long tall = static_cast<long long>(clientHeight) * viewWidth;
    if (wide > tall) { // bars left and right
        box.width = static_cast<int>(std::lround(static_cast<double>(tall) / viewHeight));
        box.x = (clientWidth - box.width) / 2;
    } else if (wide < tall) { // bars above and below
        box.height = static_cast<int>(std::lround(static_cast<double>(wide) / viewWidth));
        box.y = (clientHeight - box.height) / 2;
    }
    return box;
}
