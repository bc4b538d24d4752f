#include "platform/geometry/Letterbox.h"

#include <cstdint>

LetterboxRect Letterbox(int viewWidth, int viewHeight, int windowWidth, int windowHeight) {
    LetterboxRect r{0, 0, windowWidth, windowHeight};
    if (viewWidth <= 0 || viewHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return r;
    // Compare the aspect ratios exactly, in integers: the narrower side decides the scale.
    std::int64_t wide = static_cast<std::int64_t>(windowWidth) * viewHeight;
    std::int64_t tall = static_cast<std::int64_t>(windowHeight) * viewWidth;
    if (wide > tall) { // bars left and right
        r.width = static_cast<int>((tall + viewHeight / 2) / viewHeight);
        r.x = (windowWidth - r.width) / 2;
    } else if (tall > wide) { // bars above and below
        r.height = static_cast<int>((wide + viewWidth / 2) / viewWidth);
        r.y = (windowHeight - r.height) / 2;
    }
    return r;
}
