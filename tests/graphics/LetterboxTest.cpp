#include "platform/geometry/Letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(Letterbox, KeepsTheViewsAspectRatioCentredInsideBlackBars) {
    struct Case {
        int windowWidth, windowHeight;
        LetterboxRect expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    // same size: the whole window
        {1920, 1080, {0, 0, 1920, 1080}},  // same shape, larger: scaled, no bars
        {1920, 720, {320, 0, 1280, 720}},  // wider: bars left and right
        {1280, 1024, {0, 152, 1280, 720}}, // taller: bars above and below
        {800, 800, {0, 175, 800, 450}},    // square, smaller than the view
        {1281, 720, {0, 0, 1280, 720}},    // one column more: the odd column stays on the right
        {1000, 563, {0, 0, 1000, 563}},    // 562.5 rounds to the nearest row
        {101, 1, {49, 0, 2, 1}},           // tiny windows still get a picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        LetterboxRect r = Letterbox(1280, 720, c.windowWidth, c.windowHeight);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
        EXPECT_LE(r.x + r.width, c.windowWidth);
        EXPECT_LE(r.y + r.height, c.windowHeight);
    }
}

TEST(Letterbox, AnEmptySizeGivesTheWholeWindow) {
    EXPECT_EQ(Letterbox(0, 720, 640, 480), (LetterboxRect{0, 0, 640, 480}));
    EXPECT_EQ(Letterbox(1280, 720, 0, 0), (LetterboxRect{0, 0, 0, 0}));
}

} // namespace
