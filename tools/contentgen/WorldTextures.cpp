/*
 * Paints the world's background, ground, box, marker and plain full-screen pictures and saves them
 * under the Textures folder of the given root. The entry point builds that folder name once and
 * hands it to five helpers, which draw shapes on a canvas in back-to-front order and save it. What
 * the saves return is summed up through the helpers into one result. The helpers share no state
 * and write different files, so they don't depend on the order in which they run.
 */
#include "ContentSet.h"
#include "GenerateTools.h"
#include "Palette.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using namespace palette;

// A small deterministic generator, so every run writes the same pictures.
float Hills(float x, float width, float base, float amp, float seed) {
    // The three waves make 3, 7 and 17 whole turns over the width, so the curve has the same
    // height at both ends and the picture can repeat sideways. The weights 0.55, 0.3 and 0.15 add
    // up to 1, which keeps the result within `amp` of `base`.
    const float u = x / width * TwoPi;
    return base - amp * (0.55f * std::sin(u * 3 + seed) + 0.3f * std::sin(u * 7 + seed * 2.1f) +
                         0.15f * std::sin(u * 17 + seed * 3.7f));
}

int Backgrounds(const std::string& dir) {
    int fails = 0;
    Canvas sky(1024, 576);
    sky.VerticalGradient({skyTop, skyMid, skyLow, horizon});
    sky.Glow(700, 470, 260, WithAlpha(sun, 0.55f));
    sky.Circle(700, 470, 46, WithAlpha(sun, 0.95f));
    // The seed is fixed and each star takes four numbers in a set order: x, y, radius, brightness.
    // Adding or moving a draw changes all later stars. The factor 1 - y / 230 fades them out
    // towards the horizon glow.
    Noise n{7};
    for (int i = 0; i < 90; ++i) {
        const float x = n.Next() * 1024, y = n.Next() * 230, r = 0.8f + n.Next() * 1.4f;
        sky.Circle(x, y, r, WithAlpha(cream, 0.35f + 0.5f * n.Next() * (1 - y / 230)));
    }
    fails += Save(sky, dir + "sky.png");

    // Layers 4096 wide: they are drawn 10000 world units wide and 900 high, 1.4 times wider than
    // tall per pixel, so round shapes are drawn narrower by that factor. Their top rows are empty
    // sky and are not saved (the device would hold them for nothing): each layer's object is
    // shorter and lower by as much, 900 / 512 units per row, so the picture stays the same.
    const float squash = 1.0f / 1.39f;
    Canvas far(4096, 512);
    far.BelowCurve([](float x) { return Hills(x, 4096, 250, 70, 0.4f); }, WithAlpha(hillsFar, 1));
    // The rows cut off must end above the highest point of the curve. Here that is 250 - 70 = 180,
    // so cutting 160 rows loses nothing; 352 rows remain, and 352 * 900 / 512 = 618.75. Raising
    // the hills needs a smaller cut and a taller object.
    fails += Save(far.RowsFrom(160), dir + "hillsFar.png"); // HillsFar.txt: 618.75 high

    Canvas nearL(4096, 512);
    nearL.BelowCurve([](float x) { return Hills(x, 4096, 330, 60, 2.2f); }, hillsNear);
    // The highest possible point is 330 - 60 = 270, just below the 256 rows cut away.
    fails += Save(nearL.RowsFrom(256), dir + "hillsNear.png"); // HillsNear.txt: 450 high

    Canvas trees(4096, 512);
    trees.BelowCurve([](float x) { return Hills(x, 4096, 420, 18, 5.0f); }, Hex(0x2F2643));
    // The trees have a generator of their own, so changes to the stars don't move them.
    Noise t{11};
    for (float x = 20; x < 4080; x += 40 + t.Next() * 110) {
        // The foot stands 8 rows below the ground curve, so no gap shows under a tree on a slope.
        // The curve arguments must match those of the ground drawn above.
        const float hgt = 90 + t.Next() * 150, base = Hills(x, 4096, 420, 18, 5.0f) + 8;
        const float half = (22 + hgt * 0.16f) * squash;
        // Three triangles overlap from the tip down, each wider than the last. For a height of 100
        // the tips are 100, 78 and 56 above the foot and the lower edges 45, 25 and 5, so each tip
        // is hidden in the tier above it.
        for (int tier = 0; tier < 3; ++tier) {
            const float top = base - hgt + static_cast<float>(tier) * hgt * 0.22f,
                        bottom = base - hgt * (0.45f - static_cast<float>(tier) * 0.2f);
            const float wdt = half * (0.6f + static_cast<float>(tier) * 0.35f);
            trees.Polygon({x, top, x + wdt, bottom, x - wdt, bottom}, Hex(0x2F2643));
        }
        trees.Rect(x - 3 * squash, base - hgt * 0.3f, x + 3 * squash, base + 2, Hex(0x2F2643));
    }
    fails += Save(trees.RowsFrom(160), dir + "trees.png"); // Trees.txt: 618.75 high
    return fails;
}

int Ground(const std::string& dir) {
    Canvas g(256, 512);
    // The deepest colour is given twice, so the last stretch of the gradient stays even.
    g.VerticalGradient({groundTop, groundBody, groundDeep, groundDeep});
    for (int band = 0; band < 6; ++band) {
        const float y = 60 + static_cast<float>(band) * 70.0f;
        g.Rect(0, y, 256, y + 3, WithAlpha(groundDeep, 0.35f));
    }
    // The lip and the darker strip under it come last, to cover the top of the gradient. They span
    // the full width, as the bands do, so the tile shows no seam sideways.
    g.Rect(0, 0, 256, 14, groundLip);
    g.Rect(0, 14, 256, 20, WithAlpha(Hex(0x5A4470), 0.9f));
    return Save(g, dir + "ground.png");
}

int Boxes(const std::string& dir) {
    int fails = 0;
    Canvas crate(128, 128);
    crate.RoundRect(2, 2, 126, 126, 8, woodFrame);
    crate.Rect(14, 14, 114, 114, wood);
    // The inner face is 100 pixels high, from 14 to 114, and is split into four planks of 25. The
    // seams are centred at 39, 64 and 89, each 3 pixels thick.
    for (int i = 1; i < 4; ++i)
        crate.Rect(14, 14 + static_cast<float>(i) * 25.0f - 1.5f, 114,
                   14 + static_cast<float>(i) * 25.0f + 1.5f, WithAlpha(woodDark, 0.5f));
    crate.Capsule(20, 108, 108, 20, 7, woodFrame);
    fails += Save(crate, dir + "crate.png");

    Canvas mass(128, 128);
    mass.RoundRect(2, 2, 126, 126, 18, teal);
    mass.RoundRect(8, 8, 120, 120, 14, tealDark);
    mass.Glow(64, 64, 52, WithAlpha(teal, 0.8f));
    mass.Circle(64, 64, 16, WithAlpha(tealLight, 0.95f));
    mass.Ring(64, 64, 30, 3, WithAlpha(tealLight, 0.6f));
    mass.RoundRect(16, 14, 70, 20, 3, WithAlpha(cream, 0.35f));
    fails += Save(mass, dir + "massBox.png");

    Canvas slide(128, 128);
    slide.RoundRect(2, 2, 126, 126, 10, goldDark);
    slide.RoundRect(9, 9, 119, 119, 7, gold);
    slide.Rect(30, 60, 98, 68, goldDark);
    // The arrowheads reach 6 pixels into the bar, which runs from 30 to 98, so no gap shows where
    // they join.
    slide.Polygon({14, 64, 36, 46, 36, 82}, goldDark);
    slide.Polygon({114, 64, 92, 46, 92, 82}, goldDark);
    fails += Save(slide, dir + "slideBox.png");

    Canvas rail(512, 32);
    rail.RoundRect(0, 10, 512, 22, 6, WithAlpha(goldDark, 0.9f));
    rail.RoundRect(4, 13, 508, 19, 3, WithAlpha(gold, 0.8f));
    rail.RoundRect(0, 2, 14, 30, 4, goldDark);
    rail.RoundRect(498, 2, 512, 30, 4, goldDark);
    fails += Save(rail, dir + "rail.png");
    return fails;
}

int Dot(const std::string& path, Color c, float core) {
    Canvas d(32, 32);
    d.Glow(16, 16, 16, c);
    // The core is mixed towards cream and made opaque, whatever alpha the caller gave the glow.
    d.Circle(16, 16, core, WithAlpha(Mix(c, cream, 0.6f), 1));
    return Save(d, path);
}

int Markers(const std::string& dir) {
    int fails = 0;
    fails += Dot(dir + "kkk.png", WithAlpha(teal, 0.9f), 3);
    fails += Dot(dir + "kkk2.png", WithAlpha(scarf, 1.0f), 4.5f);
    fails += Dot(dir + "checkpointTaken.png", WithAlpha(sun, 1.0f), 4);

    for (int i = 0; i < 4; ++i) {
        Canvas lamp(64, 128);
        // Picture 0 is the unlit lamp. The lit ones get a glow of 0.7, 0.85 and 1.0 and are saved
        // with numbers 0 to 2, one less than `i`.
        const float glow = i == 0 ? 0 : 0.55f + 0.15f * static_cast<float>(i);
        if (glow > 0)
            lamp.Glow(32, 30, 32, WithAlpha(sun, glow));
        lamp.Rect(29, 40, 35, 128, inkFar);
        lamp.RoundRect(18, 120, 46, 128, 3, inkFar);
        lamp.RoundRect(19, 14, 45, 46, 5, ink);
        lamp.RoundRect(23, 19, 41, 41, 3,
                       glow > 0 ? Mix(scarf, sun, 0.3f * static_cast<float>(i)) : Hex(0x4A3F66));
        lamp.Polygon({16, 15, 32, 4, 48, 15}, ink);
        fails += Save(lamp, dir + (i == 0 ? std::string("checkpointOff.png")
                                          : "checkpointOn" + std::to_string(i - 1) + ".png"));
    }

    Canvas radius(512, 512);
    radius.Circle(256, 256, 254, WithAlpha(teal, 0.07f));
    radius.Ring(256, 256, 254, 5, WithAlpha(teal, 0.75f));
    radius.Ring(256, 256, 244, 2, WithAlpha(tealLight, 0.3f));
    fails += Save(radius, dir + "radius.png");

    Canvas next(128, 128);
    for (int i = 0; i < 8; ++i) {
        // Dashes of 9 with gaps of 6 run from 6 to 120. Starting at 6 keeps the sides from
        // overlapping at the corners, where the translucent colour would otherwise be blended
        // twice.
        const float a = 6 + static_cast<float>(i) * 15.0f, b = a + 9;
        next.Rect(a, 2, b, 6, WithAlpha(cream, 0.85f)), next.Rect(a, 122, b, 126, WithAlpha(cream, 0.85f));
        next.Rect(2, a, 6, b, WithAlpha(cream, 0.85f)), next.Rect(122, a, 126, b, WithAlpha(cream, 0.85f));
    }
    fails += Save(next, dir + "nextStep.png");

    for (int k = 0; k < 2; ++k) {
        Canvas wave(256, 32);
        const Color col = k == 0 ? tealLight : WithAlpha(teal, 0.6f);
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 32; ++y) {
                // Adding 0.5 measures from the pixel's centre, so the strip is symmetric: rows 15
                // and 16 both give 0.97, rows 0 and 31 both 0.03. Squaring it below softens the
                // edges.
                const float across = 1 - std::fabs(static_cast<float>(y) + 0.5f - 16) / 16;
                // Two whole periods fit the width, so the wave joins itself end to end; the
                // strength swings between 0.3 and 1.
                const float along = 0.65f + 0.35f * std::sin(static_cast<float>(x) / 256.0f * TwoPi * 2);
                wave.Blend(x, y, col, across * across * along * (k == 0 ? 1.0f : 0.6f));
            }
        fails += Save(wave, dir + (k == 0 ? "wave.png" : "wave2.png"));
    }

    Canvas cursor(64, 64);
    cursor.Ring(32, 32, 20, 4, WithAlpha(ink, 0.6f));
    cursor.Ring(32, 32, 18, 3, cream);
    cursor.Circle(32, 32, 4, scarf);
    fails += Save(cursor, dir + "cursor.png");

    Canvas arch(256, 384);
    arch.Glow(128, 200, 150, WithAlpha(sun, 0.5f));
    // The corner radius is half the width, 176 / 2 = 88, which makes the top a half circle. The
    // opening follows the same rule with 132 / 2 = 66.
    arch.RoundRect(40, 40, 216, 384, 88, ink);
    arch.RoundRect(62, 62, 194, 384, 66, WithAlpha(Mix(sun, cream, 0.4f), 0.95f));
    arch.Glow(128, 250, 90, WithAlpha(cream, 0.7f));
    fails += Save(arch, dir + "exitArch.png");
    return fails;
}

int Plain(const std::string& dir) {
    int fails = 0;
    fails += Save(Canvas(4, 4), dir + "invisible.dds");
    fails += Save(Canvas(16, 16, Hex(0x000000)), dir + "black.png");
    // The checkpoint flash: a soft warm light that swells from the middle of the screen, never a
    // full-screen white, so the jump in brightness stays gentle.
    Canvas flash(512, 288);
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 512; ++x) {
            const float dx = static_cast<float>(x - 256) / 256.0f, dy = static_cast<float>(y - 144) / 144.0f;
            // Each axis is scaled by its own half size, so the light is an ellipse that fits the
            // screen. The corners would reach about 1.41 and are held at 1. The alpha falls from
            // 0.5 in the middle to 0.12 at the rim.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            flash.Blend(x, y, Mix(sun, cream, 0.35f), 0.5f - 0.38f * r * r);
        }
    fails += Save(flash, dir + "flash.png");
    return fails;
}

} // namespace

int GenerateWorldTextures(const std::string& root) {
    const std::string dir = root + "/Textures/";
    return Backgrounds(dir) + Ground(dir) + Boxes(dir) + Markers(dir) + Plain(dir);
}
