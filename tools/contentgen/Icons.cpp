/*
 * Paints one large square picture, cuts it to a rounded square and shrinks it to each icon size.
 * The scene and the running figure are drawn on separate canvases and joined before the cut, so
 * the mask trims both alike. Every size is reduced straight from the same master, so no icon
 * inherits the blur of another.
 */
#include "ContentSet.h"
#include "Figure.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int Master = 512;
const int Sizes[] = {16, 24, 32, 48, 64, 128, 256};

// The player mid-stride, scarf flying: the game's own figure.
Pose Stride() {
    Pose p;
    p.lean = 12;
    p.hipDrop = 1;
    // Index 0 is the near side: the near leg reaches forward while the near arm swings back, and
    // the far pair does the reverse.
    p.thigh[0] = 34, p.thigh[1] = -30;
    p.knee[0] = 20, p.knee[1] = 55;
    p.shoulder[0] = -36, p.shoulder[1] = 40;
    p.elbow[0] = p.elbow[1] = 60;
    p.scarf = 18;
    return p;
}

// The dusk scene of the levels in a rounded square, with the player running across it.
Canvas DrawMaster() {
    using namespace palette;
    Canvas scene(Master, Master);
    scene.VerticalGradient({skyTop, skyMid, skyLow, horizon});
    scene.Glow(300, 330, 230, WithAlpha(sun, 0.75f));
    scene.Circle(300, 330, 62, sun);
    scene.BelowCurve([](float x) { return 372 - 30 * std::sin(x / 70.0f + 1.0f); }, hillsFar);
    scene.BelowCurve([](float x) { return 410 - 18 * std::sin(x / 45.0f); }, hillsNear);
    scene.Rect(0, 438, Master, Master, groundBody);
    scene.Rect(0, 432, Master, 442, groundLip);

    Canvas figure(Figure::Width, Figure::Height);
    Figure::Draw(figure, Stride(), FigureStyle{ink, inkFar, scarf, eye, 1.0f, false});
    // At twice its size the 128-wide figure spans x 128 to 384, centred in the master. Its row
    // 190, the ground line it stands on, lands at y = 438, where the ground body starts.
    scene.Stamp(figure, Master / 2 - Figure::Width, 438 - 2 * 190, 2);

    // Cut to a rounded square: the mask's coverage decides how much of the scene shows.
    Canvas mask(Master, Master);
    mask.RoundRect(16, 16, Master - 16, Master - 16, 96, Color{1, 1, 1, 1});
    Canvas icon(Master, Master);
    for (int y = 0; y < Master; ++y)
        for (int x = 0; x < Master; ++x)
            icon.Blend(x, y, scene.At(x, y), mask.At(x, y).a);
    return icon;
}

// Area-weighted reduction of a square picture (colours averaged by their alpha).
Canvas Reduce(const Canvas& src, int size) {
    Canvas out(size, size);
    const float f = static_cast<float>(src.Width()) / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The target pixel's span in the source may have fractional ends. At size 48, f is
            // 10.67, so x = 1 covers 10.67 to 21.33: source columns 10 and 21 count a third each,
            // those between count in full.
            const float x0 = static_cast<float>(x) * f, x1 = static_cast<float>(x + 1) * f,
                        y0 = static_cast<float>(y) * f, y1 = static_cast<float>(y + 1) * f;
            float r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = static_cast<int>(y0);
                 sy < std::min<int>(src.Height(), static_cast<int>(std::ceil(y1))); ++sy)
                for (int sx = static_cast<int>(x0);
                     sx < std::min<int>(src.Width(), static_cast<int>(std::ceil(x1))); ++sx) {
                    const float wx = std::min<float>(static_cast<float>(sx + 1), x1) -
                                     std::max<float>(static_cast<float>(sx), x0);
                    const float wy = std::min<float>(static_cast<float>(sy + 1), y1) -
                                     std::max<float>(static_cast<float>(sy), y0);
                    const float w = wx * wy;
                    const Color c = src.At(sx, sy);
                    // Weighting by alpha keeps clear pixels from darkening the rim: half opaque
                    // red and half clear gives pure red at alpha 0.5.
                    r += c.r * c.a * w, g += c.g * c.a * w, b += c.b * c.a * w, a += c.a * w;
                    area += w;
                }
            // A fully clear block is skipped, which leaves the pixel clear and avoids dividing by
            // zero.
            if (a > 0)
                out.Blend(x, y, Color{r / a, g / a, b / a, 1}, a / area);
        }
    return out;
}

} // namespace

int GenerateIcons(const std::string& root) {
    const Canvas master = DrawMaster();
    int fails = 0;
    // A failed size adds one to the result and the remaining sizes are still written.
    for (int size : Sizes)
        fails += Reduce(master, size).SavePng(root + "/Icons/talve-" + std::to_string(size) + ".png") ? 0 : 1;
    return fails;
}
