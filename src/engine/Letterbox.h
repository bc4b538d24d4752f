#pragma once

// The picture's place in a window whose shape differs from the picture's: the largest
// rectangle of the picture's aspect ratio, centred, with bars on the other two sides.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;

    // For a client area of clientWidth x clientHeight and a picture of viewWidth x viewHeight.
    static Letterbox Fit(int clientWidth, int clientHeight, int viewWidth, int viewHeight);
};
