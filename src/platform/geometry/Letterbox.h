#pragma once

// Where a picture of the back-buffer size is shown inside a window of another size: scaled
// uniformly to fit, centred, with black bars on the two sides that are left over. Rectangles
// are in window pixels, origin at the top left, as mouse positions are.
struct LetterboxRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const LetterboxRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// The whole window when the sizes match (or either is empty).
LetterboxRect Letterbox(int viewWidth, int viewHeight, int windowWidth, int windowHeight);
