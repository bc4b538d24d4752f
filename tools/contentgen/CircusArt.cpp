// The circus level: a night fair of striped tents, the big top's ring furniture, the lion, the
// cannon act and the picture that ends the level, plus the crowd's murmur.
#include "ContentSet.h"
#include "Downsample.h"
#include "Figure.h"
#include "GenerateTools.h"
#include "Palette.h"
#include "PixelFont.h"
#include "SignPlate.h"
#include "WavWriter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace palette;

// Hex works from its arguments alone, so these constants depend on no other object having been set
// up before them.
const Color red = Hex(0xB8434E), redDark = Hex(0x7A2A3A), redDeep = Hex(0x4A1E33);
const Color night = Hex(0x161230), nightMid = Hex(0x2E2150), glowLow = Hex(0x8A3F5E);
const Color mane = Hex(0xC9843F), maneDark = Hex(0x8A5230), fur = Hex(0xE2B26A);

// Blends the samples rendered past the loop's end into its start, so the loop has no seam.
// A striped tent: a cone roof over a drum of alternating stripes, base at y, centre cx.
void Tent(Canvas& c, float cx, float base, float w, float h, Color a, Color b) {
    // The wall takes the lower 45 percent of the height and the roof the rest. With base 300 and h
    // 250 the wall starts at y = 187.5 and the roof's top is at 50; the mast rises another 22
    // pixels above that, so the canvas needs room there.
    const float wall = h * 0.45f, roofTop = base - h;
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        const float x0 = cx - w / 2 + w * static_cast<float>(i) / stripes, x1 = x0 + w / stripes;
        // The extra half pixel runs under the next stripe. Without it two soft edges would meet
        // and let the background show through as a thin line. The roof below uses the two colours
        // the other way round, so that wall and roof stripes alternate at the eaves.
        c.Rect(x0, base - wall, x1 + 0.5f, base, i % 2 ? b : a);
        // The roof's stripes narrow to 5 percent of their width at the top, not to a point: a tent
        // 420 wide ends in a crown 21 wide.
        const float t0 = cx + (x0 - cx) * 0.05f, t1 = cx + (x1 - cx) * 0.05f;
        c.Polygon({t0, roofTop, t1, roofTop, x1, base - wall, x0, base - wall}, i % 2 ? a : b);
    }
    // A half-clear dark band, 10 pixels high and 6 wider than the tent at each side of its lower
    // edge, covers the joint of roof and wall. It has to be drawn after all the stripes.
    c.Polygon({cx - w / 2 - 6, base - wall + 2, cx + w / 2 + 6, base - wall + 2, cx + w / 2, base - wall - 8,
               cx - w / 2, base - wall - 8},
              WithAlpha(ink, 0.5f));
    c.Rect(cx - 1.5f, roofTop - 22, cx + 1.5f, roofTop, ink);
    c.Polygon({cx + 1.5f, roofTop - 22, cx + 16, roofTop - 17, cx + 1.5f, roofTop - 12}, a);
    // The lit entrance is 16 percent of the tent's width and 70 percent of the wall's height, so
    // it scales with the tent; only its corner radius is fixed.
    c.RoundRect(cx - w * 0.08f, base - wall * 0.7f, cx + w * 0.08f, base, 6, WithAlpha(sun, 0.75f));
}

int Backdrops(const std::string& dir) {
    int fails = 0;
    Canvas sky(1024, 576);
    sky.VerticalGradient({night, nightMid, glowLow, Mix(horizon, red, 0.3f)});
    // Search lights sweeping up from the fair.
    for (int k = 0; k < 3; ++k) {
        // The beams start at x = 250, 530 and 810 and lean by -170, 0 and 170, so they fan out.
        // Each widens from 20 pixels at the bottom to 130 at the top.
        const float bx = static_cast<float>(250 + k * 280), tilt = static_cast<float>(k - 1) * 170.0f;
        sky.Polygon({bx - 10, 576, bx + 10, 576, bx + tilt + 90, 0, bx + tilt - 40, 0},
                    WithAlpha(cream, 0.07f));
    }
    Noise n{21};
    for (int i = 0; i < 120; ++i) {
        // x, y and the radius are taken from n in this order, and the alpha takes a fourth number,
        // so another call in the loop would move the stars that follow. The varying part of the
        // alpha shrinks with y and is gone at row 300, leaving 0.3.
        const float x = n.Next() * 1024, y = n.Next() * 300, r = 0.7f + n.Next() * 1.3f;
        sky.Circle(x, y, r, WithAlpha(cream, 0.3f + 0.55f * n.Next() * (1 - y / 300)));
    }
    sky.Circle(160, 110, 34, WithAlpha(cream, 0.9f));
    // Blend can't erase, so the crescent is made by laying a disc in a sky colour over the moon,
    // 16 pixels to the right and 10 up. Both come after the stars, which would otherwise shine
    // through the dark part.
    sky.Circle(176, 100, 31, WithAlpha(nightMid, 0.96f));
    fails += Save(sky, dir + "circusSky.png");

    // The parallax layers are drawn far wider than the part that ever shows, because sprites are
    // culled by their world box: that box must reach every camera position of the level.
    Canvas far(4096, 256);
    far.BelowCurve([](float x) { return 236 - 6 * std::sin(x / 90); }, Hex(0x2A2044));
    Noise t{5};
    for (float x = 60; x < 4090; x += 150 + t.Next() * 160) {
        const float h = 90 + t.Next() * 120, w = h * (0.9f + t.Next() * 0.5f);
        Tent(far, x, 240, w, h, Mix(red, nightMid, 0.58f), Mix(cream, nightMid, 0.64f));
    }
    // The curve above dips as low as 242 while the tents stand on 240. This band from 238 closes
    // that gap and hides the tents' lower edge, so it must come after them.
    far.Rect(0, 238, 4096, 256, Hex(0x2A2044));
    fails += Save(far, dir + "circusTentsFar.png");

    // A garland of bulbs swinging between masts: only the rows it uses.
    Canvas lights(4096, 64);
    for (int span = 0; span < 32; ++span) {
        const float x0 = static_cast<float>(span) * 128.0f;
        lights.Rect(x0 - 1, 0, x0 + 1, 64, WithAlpha(ink, 0.8f));
        for (int i = 0; i <= 32; ++i) {
            // The cord is a parabola: y is 8 at both masts and 8 + 34 = 42 in the middle, where
            // 4u(1 - u) reaches 1. With 32 steps over 128 pixels, a dot falls on every fourth
            // pixel.
            const float u = static_cast<float>(i) / 32.0f, x = x0 + u * 128, y = 8 + 34 * 4 * u * (1 - u);
            lights.Circle(x, y, 1.2f, WithAlpha(ink, 0.8f));
            // Bulbs sit at steps 2, 6, up to 30, eight to a span and none on a mast. The lowest
            // glow ends at about row 54, inside the 64 rows of the canvas. The colour goes by i /
            // 4 in turns of three and starts afresh at each mast.
            if (i % 4 == 2) {
                const Color bulb = (i / 4) % 3 == 0 ? sun : (i / 4) % 3 == 1 ? scarf : tealLight;
                lights.Glow(x, y + 3, 9, WithAlpha(bulb, 0.55f));
                lights.Circle(x, y + 3, 2.6f, bulb);
            }
        }
    }
    fails += Save(lights, dir + "circusLights.png");

    // The stands: rows of a crowd in silhouette, heads and raised arms.
    Canvas stands(4096, 96);
    stands.Rect(0, 40, 4096, 96, Hex(0x231A3A));
    Noise c{9};
    for (int row = 0; row < 3; ++row) {
        // The rows go from back to front at y = 34, 52 and 70. Each is drawn over the bodies of
        // the one before it, which run 20 pixels down, and is darker: the mix is 0, 0.4 and 0.8.
        const float y = 34 + static_cast<float>(row) * 18.0f;
        // Each row starts 5 pixels further along and the step varies, so that the heads do not
        // stand in columns.
        for (float x = static_cast<float>(4 + row * 5); x < 4096; x += 9 + c.Next() * 5) {
            const Color body = Mix(Hex(0x4A3A66), Hex(0x2A2042), static_cast<float>(row) * 0.4f);
            stands.RoundRect(x - 4, y, x + 4, y + 20, 3, body);
            stands.Circle(x, y - 2, 3.4f, body);
            // This number is taken for each figure, whether or not an arm is raised, so the limit
            // of 0.08 can be changed without moving the rest of the crowd.
            if (c.Next() < 0.08f)
                stands.Capsule(x + 2, y + 2, x + 6, y - 10, 1.4f, body);
        }
        // The rail goes over its own row's bodies but under the next row, whose heads reach up to
        // about y + 13 and so stand in front of it.
        stands.Rect(0, y + 15, 4096, y + 17, WithAlpha(gold, 0.35f));
    }
    fails += Save(stands, dir + "circusStands.png");
    return fails;
}

int Floors(const std::string& dir) {
    int fails = 0;
    // Horizontal bands only: the ground is stretched over blocks of any width.
    Canvas ground(64, 256);
    ground.VerticalGradient({Hex(0x5A3A4E), Hex(0x3A2438), Hex(0x22182E), Hex(0x1A1328)});
    ground.Rect(0, 0, 64, 10, gold);
    ground.Rect(0, 10, 64, 16, goldDark);
    ground.Rect(0, 16, 64, 34, red);
    ground.Rect(0, 34, 64, 38, redDark);
    // Five faint lines, 2 pixels high and 38 apart, from row 70 to row 224. They run the full
    // width, as the rest of the ground must.
    for (int b = 0; b < 5; ++b)
        ground.Rect(0, 70 + static_cast<float>(b) * 38.0f, 64, 72 + static_cast<float>(b) * 38.0f,
                    WithAlpha(Hex(0x120E20), 0.4f));
    fails += Save(ground, dir + "circusGround.png");

    // Tent canvas walls: vertical stripes survive the stretch along y.
    Canvas wall(128, 64);
    for (int i = 0; i < 4; ++i)
        wall.Rect(static_cast<float>(i) * 32.0f, 0, static_cast<float>(i) * 32.0f + 32, 64,
                  i % 2 ? Mix(cream, redDeep, 0.45f) : redDark);
    // Drawn after the stripes, these borders take 6 pixels from the two outer ones.
    wall.Rect(0, 0, 6, 64, ink), wall.Rect(122, 0, 128, 64, ink);
    fails += Save(wall, dir + "circusWall.png");

    Canvas box(256, 148);
    box.RoundRect(0, 0, 256, 148, 10, redDark);
    box.RoundRect(8, 8, 248, 140, 8, red);
    // The gold band is a plain rectangle, so it fills in the two rounded corners at the top and
    // gives the box a flat, square upper edge, while the lower corners stay round.
    box.Rect(0, 0, 256, 14, gold);
    for (int i = 0; i < 5; ++i)
        box.Circle(28 + static_cast<float>(i) * 50.0f, 82, 14, WithAlpha(i % 2 ? gold : cream, 0.85f));
    box.Rect(8, 128, 248, 140, WithAlpha(redDeep, 0.8f));
    fails += Save(box, dir + "circusPlatform.png");

    auto drum = [&](int w, int h, const std::string& name) {
        Canvas d(w, h);
        d.RoundRect(0, 0, float(w), float(h), 8, goldDark);
        d.RoundRect(3, 12, static_cast<float>(w) - 3.0f, static_cast<float>(h) - 12.0f, 4, red);
        // These plain bands square off the corners that the rounded body left at the top and the
        // bottom. They are as high as the 12 pixels by which the red skin is set in.
        d.Rect(0, 0, float(w), 12, gold), d.Rect(0, static_cast<float>(h) - 12.0f, float(w), float(h), gold);
        // Each pass draws one lace down and one up again, 22 pixels in all, and the next starts
        // where it ended. On the 128 wide drum the last pass starts at 116 and runs to 138; what
        // lies past the edge is clipped by the canvas.
        for (float x = 6; x < static_cast<float>(w); x += 22) // laces zig-zag
            d.Capsule(x, 14, x + 11, static_cast<float>(h) - 14.0f, 1.6f, WithAlpha(cream, 0.8f)),
                d.Capsule(x + 11, static_cast<float>(h) - 14.0f, x + 22, 14, 1.6f, WithAlpha(cream, 0.8f));
        d.Rect(0, 10, float(w), 12, WithAlpha(ink, 0.3f));
        return Save(d, dir + name);
    };
    fails += drum(128, 96, "circusDrum.png");
    fails += drum(200, 100, "circusDrumBig.png");

    Canvas stage(512, 224);
    stage.Rect(0, 0, 512, 224, redDeep);
    stage.Rect(0, 0, 512, 12, gold);
    for (int i = 0; i < 16; ++i) // scalloped valance under the stage lip
        stage.Circle(16 + static_cast<float>(i) * 32.0f, 12, 16, i % 2 ? red : redDark);
    // The lip is drawn again because the circles, centred on its lower edge, have covered it. Only
    // their lower halves remain, from row 12 to row 28, as the scallops.
    stage.Rect(0, 0, 512, 12, gold);
    for (int i = 0; i < 8; ++i)
        stage.Rect(30 + static_cast<float>(i) * 62.0f, 60, 38 + static_cast<float>(i) * 62.0f, 224,
                   WithAlpha(Hex(0x2A1228), 0.7f));
    fails += Save(stage, dir + "circusStage.png");

    Canvas plank(256, 24);
    plank.RoundRect(0, 0, 256, 24, 4, goldDark);
    plank.Rect(2, 2, 254, 10, gold);
    fails += Save(plank, dir + "circusStageB.png");

    // Poles are walked past, never stood on: their stripes are dimmed towards the night so that
    // they read as standing behind the walking line.
    Canvas pole(16, 256);
    const Color poleLight = Mix(cream, night, 0.45f), poleDark = Mix(red, night, 0.45f);
    for (int y = 0; y < 256; y += 32)
        pole.Rect(2, float(y), 14, static_cast<float>(y) + 16.0f, poleLight),
            pole.Rect(2, static_cast<float>(y) + 16.0f, 14, static_cast<float>(y) + 32.0f, poleDark);
    // The cap comes last, as it lies over the first light stripe and is 2 pixels wider than the
    // pole on each side.
    pole.Rect(0, 0, 16, 6, Mix(gold, night, 0.3f));
    fails += Save(pole, dir + "circusPole.png");

    Canvas rope(256, 8);
    rope.Rect(0, 2, 256, 6, Hex(0xD8C49A));
    for (int x = 0; x < 256; x += 6)
        rope.Rect(float(x), 2, static_cast<float>(x) + 2.0f, 6, WithAlpha(woodDark, 0.6f));
    fails += Save(rope, dir + "circusRope.png");
    return fails;
}

int Posters(const std::string& dir) {
    int fails = 0;
    for (int k = 0; k < 2; ++k) {
        Canvas p(208, 320);
        // The posts come first, so the board, which reaches down to 272, hides their upper 12
        // pixels and they seem to stand behind it.
        p.Rect(30, 260, 42, 320, woodDark), p.Rect(166, 260, 178, 320, woodDark);
        p.RoundRect(0, 0, 208, 272, 6, WithAlpha(ink, 0.9f));
        p.RoundRect(8, 8, 200, 264, 4, k == 0 ? Mix(cream, gold, 0.3f) : Mix(cream, teal, 0.25f));
        p.Rect(8, 8, 200, 60, red);
        PixelFont::DrawCentred(p, k == 0 ? "CIRCUS" : "TONIGHT", 104, 20, 4, cream);
        if (k == 0) { // the lion's face
            p.Circle(104, 160, 60, mane);
            p.Circle(104, 164, 40, fur);
            p.Circle(88, 152, 5, ink), p.Circle(120, 152, 5, ink);
            p.Polygon({96, 170, 112, 170, 104, 180}, ink);
        } else { // the cannon and its ball
            p.RoundRect(40, 150, 150, 190, 18, inkFar);
            p.Circle(70, 205, 24, woodDark);
            p.Circle(172, 120, 12, ink);
            p.Glow(160, 160, 40, WithAlpha(scarf, 0.7f));
        }
        PixelFont::DrawCentred(p, k == 0 ? "THE LION" : "THE CANNON", 104, 236, 3, redDark);
        fails += Save(p, dir + (k == 0 ? "circusPoster.png" : "circusPoster2.png"));
    }
    return fails;
}

int Lion(const std::string& dir) {
    int fails = 0;
    // The head and upper jaw: a great mane around a face that ends at the mouth line. The mane's
    // outer tufts reach 12 pixels past the face's circle, so the canvas keeps a margin of 20 on
    // every side of them: nothing of the mane touches the texture's edge.
    Canvas head(280, 240);
    const float hx = 140, hy = 112;
    for (int i = 0; i < 26; ++i) {
        const float a = static_cast<float>(i) / 26.0f * TwoPi;
        // The centres lie on an ellipse, so with the radius of 34 the tufts span columns 28 to 252
        // and rows 8 to 216. A larger radius or ellipse needs a larger canvas. The count of 26 is
        // even, so the two colours also alternate where the circle closes.
        head.Circle(hx + std::cos(a) * 78, hy + std::sin(a) * 70, 34, i % 2 ? mane : maneDark);
    }
    // Fills the middle that the ring of tufts leaves open and covers their inner parts, so that
    // only the outer ends show as a fringe. The face has to follow it.
    head.Circle(hx, hy, 80, mane);
    head.Circle(hx, hy + 8, 56, fur);
    head.Circle(hx - 50, hy - 52, 18, fur), head.Circle(hx + 50, hy - 52, 18, fur);
    head.Circle(hx - 50, hy - 52, 9, maneDark), head.Circle(hx + 50, hy - 52, 9, maneDark);
    head.Circle(hx - 22, hy - 8, 8, ink), head.Circle(hx + 22, hy - 8, 8, ink);
    // Both glints are moved 2 to the right and 3 up from their eyes, not mirrored, so the light
    // seems to come from one side.
    head.Circle(hx - 20, hy - 11, 2.5f, eye), head.Circle(hx + 24, hy - 11, 2.5f, eye);
    head.Polygon({hx - 14, hy + 20, hx + 14, hy + 20, hx, hy + 36}, Hex(0x5A2E2E));
    head.RoundRect(hx - 40, hy + 36, hx + 40, hy + 58, 10, fur);
    head.Polygon({hx - 32, hy + 54, hx - 24, hy + 54, hx - 28, hy + 68}, cream);
    head.Polygon({hx + 24, hy + 54, hx + 32, hy + 54, hx + 28, hy + 68}, cream);
    // Width and height both shrink by 0.8, so the head keeps its proportions. The coordinates
    // above are those of the larger drawing, not of the saved texture.
    fails += Save(Downsample(head, 224, 192), dir + "circusLion.png");

    // The body behind the head: haunches, front paws on the ground and the tail's tuft.
    Canvas body(208, 136);
    // The tail is drawn before the body, which covers its lower end, so that it seems to grow from
    // behind.
    body.Capsule(150, 40, 196, 10, 5, maneDark);
    body.Circle(198, 8, 9, maneDark);
    body.RoundRect(40, 20, 190, 136, 50, Mix(fur, mane, 0.4f));
    body.RoundRect(40, 96, 96, 136, 16, fur), body.RoundRect(110, 96, 166, 136, 16, fur);
    // One pass draws a claw line on each paw, at x = 50, 64 and 78 on the first and 70 further
    // along on the second. The comma keeps both calls in the loop, which has no braces.
    for (int i = 0; i < 3; ++i)
        body.Rect(50 + static_cast<float>(i) * 14.0f, 124, 52 + static_cast<float>(i) * 14.0f, 136,
                  WithAlpha(maneDark, 0.7f)),
            body.Rect(120 + static_cast<float>(i) * 14.0f, 124, 122 + static_cast<float>(i) * 14.0f, 136,
                      WithAlpha(maneDark, 0.7f));
    fails += Save(Downsample(body, 160, 104), dir + "circusLionBody.png");

    Canvas jaw(136, 64);
    jaw.RoundRect(10, 6, 126, 58, 24, fur);
    jaw.RoundRect(20, 2, 116, 16, 6, Hex(0xE9C48A));
    jaw.Polygon({34, 8, 42, 8, 38, -4}, cream), jaw.Polygon({94, 8, 102, 8, 98, -4}, cream);
    jaw.Circle(68, 46, 10, WithAlpha(cream, 0.5f));
    fails += Save(Downsample(jaw, 112, 52), dir + "circusLionJaw.png");

    Canvas mouth(120, 88);
    mouth.RoundRect(6, 6, 114, 82, 34, Hex(0x3A1222));
    mouth.RoundRect(30, 50, 90, 78, 18, Hex(0xB8506A));
    fails += Save(Downsample(mouth, 96, 72), dir + "circusLionMouth.png");

    // The lion's pedestal at the back of the ring: dimmed towards the night, so that it reads as
    // standing behind the walking line, not as a step.
    Canvas podium(256, 144);
    const Color dim = Hex(0x231A3A);
    // The sides slope in from 208 pixels at the top to 168 at the bottom, and the slab drawn next
    // sticks out 14 beyond the top on each side.
    podium.Polygon({24, 16, 232, 16, 212, 144, 44, 144}, Mix(redDark, dim, 0.65f));
    podium.Rect(10, 0, 246, 18, Mix(gold, dim, 0.72f));
    podium.Rect(30, 60, 226, 70, Mix(gold, dim, 0.75f));
    for (int i = 0; i < 4; ++i) {
        const float x = 64 + static_cast<float>(i) * 42.0f;
        podium.Polygon({x, 86, x + 7, 100, x, 114, x - 7, 100}, Mix(cream, dim, 0.7f));
    }
    fails += Save(podium, dir + "circusLionPodium.png");

    Canvas slide(96, 96);
    slide.RoundRect(0, 0, 96, 96, 8, goldDark);
    slide.RoundRect(6, 6, 90, 90, 6, red);
    slide.Rect(6, 40, 90, 56, gold);
    slide.Polygon({60, 30, 84, 48, 60, 66}, cream);
    // The paler arrow ends where the stronger one begins, at x = 60, so the pair reads as one
    // movement to the right.
    slide.Polygon({36, 30, 60, 48, 36, 66}, WithAlpha(cream, 0.6f));
    fails += Save(slide, dir + "circusSlideBox.png");
    return fails;
}

int Act(const std::string& dir) {
    int fails = 0;
    Canvas mag(80, 80);
    mag.RoundRect(0, 0, 80, 80, 6, woodFrame);
    mag.Rect(6, 6, 74, 74, wood);
    for (int i = 0; i < 3; ++i) { // shells standing in the box
        const float x = 20 + static_cast<float>(i) * 20.0f;
        mag.RoundRect(x - 6, 16, x + 6, 50, 5, gold);
        // The darker base is a plain rectangle over the lowest 8 pixels of the shell, so it also
        // squares off the rounded end on which the shell stands.
        mag.Rect(x - 6, 42, x + 6, 50, goldDark);
    }
    mag.Rect(6, 54, 74, 60, woodDark);
    PixelFont::DrawCentred(mag, "AMMO", 40, 62, 2, cream);
    fails += Save(mag, dir + "circusMagazine.png");

    for (int f = 0; f < 3; ++f) {
        Canvas gun(224, 128);
        // Frame 0 is the cannon at rest, frame 1 has the flash and frame 2 the smoke. Both effects
        // are drawn before the barrel, so they come out from behind the muzzle.
        if (f == 1) {
            gun.Glow(206, 40, 24, WithAlpha(sun, 0.95f));
            gun.Polygon({196, 26, 224, 14, 214, 40, 224, 64, 196, 52}, WithAlpha(scarf, 0.95f));
        }
        // Four puffs drift up and to the right, growing from radius 8 to 14 while their alpha
        // falls from 0.45 to 0.21.
        if (f == 2)
            for (int i = 0; i < 4; ++i)
                gun.Circle(200 + static_cast<float>(i) * 6.0f, 36 - static_cast<float>(i) * 6.0f,
                           8 + static_cast<float>(i) * 2.0f,
                           WithAlpha(cream, 0.45f - static_cast<float>(i) * 0.08f));
        gun.Capsule(40, 72, 196, 40, 22, inkFar);
        // The same line with a radius smaller by 7 leaves the first capsule showing as a dark
        // outline around the barrel.
        gun.Capsule(40, 72, 196, 40, 15, Hex(0x4A3F66));
        gun.Rect(186, 26, 200, 56, gold);
        gun.Circle(40, 72, 26, inkFar);
        gun.Circle(74, 96, 28, woodDark), gun.Circle(74, 96, 20, wood), gun.Circle(74, 96, 6, woodDark);
        for (int s = 0; s < 6; ++s) {
            // 1.0472 is a sixth of a full turn in radians, so the six spokes are evenly spaced.
            const float a = static_cast<float>(s) * 1.0472f;
            gun.Capsule(74, 96, 74 + std::cos(a) * 20, 96 + std::sin(a) * 20, 2, woodDark);
        }
        gun.Polygon({20, 112, 130, 112, 120, 100, 30, 100}, red);
        const std::string name = "circusGun" + std::to_string(f) + ".png";
        fails += Save(Downsample(gun, 208, 120), dir + name);
    }

    Canvas bullet(40, 24);
    bullet.Glow(10, 12, 12, WithAlpha(scarf, 0.6f));
    bullet.RoundRect(8, 6, 30, 18, 4, gold);
    bullet.Circle(30, 12, 6, Mix(gold, cream, 0.4f));
    bullet.Rect(8, 6, 12, 18, goldDark);
    fails += Save(bullet, dir + "circusBullet.png");

    // Diana: the bullseye on its stand. Tobrin: the painted strongman board beside it.
    Canvas diana(128, 128);
    const Color rings[5] = {cream, red, cream, red, sun};
    // The discs shrink from radius 54 to 10 in steps of 11. The largest has to come first, or it
    // would hide the others.
    for (int i = 0; i < 5; ++i)
        diana.Circle(64, 58, 54 - static_cast<float>(i) * 11.0f, rings[i]);
    diana.Ring(64, 58, 54, 3, redDark);
    diana.Rect(60, 112, 68, 128, woodDark);
    PixelFont::DrawCentred(diana, "DIANA", 64, 116, 1.5f, ink);
    fails += Save(Downsample(diana, 120, 120), dir + "circusDiana.png");

    Canvas tobrin(128, 128);
    tobrin.RoundRect(18, 10, 110, 116, 20, teal);
    tobrin.RoundRect(24, 16, 104, 110, 16, tealDark);
    tobrin.Circle(64, 40, 18, fur);
    tobrin.Capsule(50, 38, 78, 38, 3, ink); // moustache line
    tobrin.Circle(57, 34, 2.5f, ink), tobrin.Circle(71, 34, 2.5f, ink);
    tobrin.RoundRect(40, 58, 88, 100, 10, red);
    tobrin.Capsule(30, 66, 44, 62, 7, fur), tobrin.Capsule(84, 62, 98, 66, 7, fur);
    tobrin.Rect(60, 116, 68, 128, woodDark);
    fails += Save(Downsample(tobrin, 104, 104), dir + "circusTobrin.png");
    return fails;
}

int Signs(const std::string& dir) {
    return SaveSignPlate(dir + "circusSignClick.png", "CLICK THE SMALL BOX",
                         "IT GROWS - CLIMB IT TO THE TOP") +
           SaveSignPlate(dir + "circusSignLion.png", "PUSH THE BOX TO THE RIGHT",
                         "AND THE LION OPENS ITS MOUTH") +
           SaveSignPlate(dir + "circusSignAmmo.png", "PUSH THE AMMO INTO THE CANNON",
                         "WHILE THE LION HAS ITS MOUTH OPEN");
}

// The acrobats' landing mat on the ring floor under the end of the tightrope.
int Mat(const std::string& dir) {
    Canvas mat(256, 32);
    mat.RoundRect(0, 0, 256, 32, 8, tealDark);
    mat.RoundRect(4, 3, 252, 20, 6, teal);
    // The seams lie at x = 32 to 224. Starting at 1 and stopping before 8 keeps them off the two
    // ends of the mat.
    for (int i = 1; i < 8; ++i)
        mat.Rect(static_cast<float>(i) * 32.0f - 1, 4, static_cast<float>(i) * 32.0f + 1, 28,
                 WithAlpha(tealDark, 0.8f));
    mat.Rect(4, 24, 252, 28, WithAlpha(ink, 0.35f));
    return Save(mat, dir + "circusMat.png");
}

// The picture the act leaves: the two brothers in front of the big top, under the lights.
Canvas Memory() {
    Canvas pic(576, 384);
    pic.VerticalGradient({Hex(0x3A2A5E), Hex(0x8A4A6E), Mix(horizon, cream, 0.2f)});
    // The glow comes before the tent, so its light stays behind the canvas.
    pic.Glow(430, 120, 160, WithAlpha(sun, 0.5f));
    Tent(pic, 300, 300, 420, 250, red, cream);
    for (int i = 0; i < 14; ++i) {
        const float x = 20 + static_cast<float>(i) * 40.0f,
                    y = 30 + 10 * std::sin(static_cast<float>(i) * 0.9f);
        pic.Glow(x, y, 10, WithAlpha(i % 2 ? sun : scarf, 0.8f));
        pic.Circle(x, y, 3, cream);
    }
    // The ground begins at y = 300, the base given to the tent, so the two must be moved together.
    pic.Rect(0, 300, 576, 384, Hex(0x4A2E44));
    pic.Rect(0, 300, 576, 306, gold);
    Pose p;
    p.shoulder[0] = 100, p.elbow[0] = 20, p.scarf = 10;
    Canvas kid(Figure::Width, Figure::Height), bro(Figure::Width, Figure::Height);
    Figure::Draw(kid, p, FigureStyle{ink, inkFar, scarf, eye, 1.0f, false});
    // The second figure is a copy that differs in one shoulder; what both should share is to be
    // set on p before this line.
    Pose q = p;
    q.shoulder[0] = -60;
    Figure::Draw(bro, q, FigureStyle{ink, inkFar, teal, eye, 1.08f, true});
    // The figure stamped later lies on top where the two overlap. Their clear surroundings change
    // nothing, as Blend leaves a pixel alone under a colour with no alpha.
    pic.Stamp(bro, 120, 170, 0.95f);
    pic.Stamp(kid, 50, 182, 0.88f);
    // A faint light over everything, the figures included, so it comes last. The corners are about
    // 346 pixels from the centre, beyond the radius of 300, and stay as they were.
    pic.Glow(288, 192, 300, WithAlpha(cream, 0.12f));
    return pic;
}

int Picture(const std::string& dir) {
    int fails = 0;
    const Canvas pic = Memory();
    for (int i = 0; i < 16; ++i) {
        // The pieces are numbered along the rows: piece 6 is row 1, column 2, and starts at (288,
        // 96) in the picture.
        const int r = i / 4, c = i % 4;
        Canvas tile(144, 96);
        // Four tiles of 144 by 96 each way make exactly the 576 by 384 of Memory. At does not
        // check its range, so the sizes have to change together. Blending at full coverage onto a
        // clear tile amounts to a copy.
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 144; ++x)
                tile.Blend(x, y, pic.At(c * 144 + x, r * 96 + y), 1);
        fails += Save(tile, dir + "circusPiece" + std::to_string(i) + ".png");
    }
    // The empty frame the pieces fill: 780 x 540 world units around the 720 x 480 picture.
    Canvas frame(512, 356);
    frame.RoundRect(0, 0, 512, 356, 10, WithAlpha(ink, 0.85f));
    frame.RoundRect(6, 6, 506, 350, 8, cream);
    // The opening is 474 by 318. At the frame's scale of 512 pixels to 780 units, the picture's
    // 720 units come to about 473 pixels, so the pieces fill it almost to the edge.
    frame.Rect(19, 19, 493, 337, Hex(0x2A2340));
    frame.Glow(256, 178, 200, WithAlpha(nightMid, 0.8f));
    fails += Save(frame, dir + "circusPhoto.png");
    return fails;
}

// The fair along the way in: a ticket booth, a popcorn cart and a bunch of balloons.
int Fair(const std::string& dir) {
    int fails = 0;
    Canvas booth(200, 240);
    booth.Polygon({0, 70, 100, 10, 200, 70}, red);
    // The cream wedges all start at the peak and end in bases 20 wide and 40 apart, so the red
    // roof beneath shows between them as the other stripes.
    for (int i = 0; i < 5; ++i)
        booth.Polygon({100, 10, static_cast<float>(i) * 40.0f, 70, static_cast<float>(i) * 40.0f + 20, 70},
                      cream);
    booth.Rect(14, 70, 186, 240, redDark);
    booth.RoundRect(40, 96, 160, 160, 8, Mix(sun, cream, 0.4f));
    booth.Glow(100, 128, 70, WithAlpha(sun, 0.45f));
    booth.Rect(40, 150, 160, 162, woodDark);
    PixelFont::DrawCentred(booth, "TICKETS", 100, 182, 3, gold);
    booth.Rect(14, 228, 186, 240, goldDark);
    fails += Save(booth, dir + "circusBooth.png");

    Canvas cart(200, 160);
    cart.Glow(100, 50, 70, WithAlpha(sun, 0.4f));
    cart.RoundRect(40, 10, 160, 70, 10, WithAlpha(cream, 0.55f));
    // The remainders scatter the popcorn without random numbers: kernel 1 lies at (89, 47), kernel
    // 3 at (67, 45). As 37 and 96 have no common factor, no two kernels share a column.
    for (int i = 0; i < 24; ++i)
        cart.Circle(static_cast<float>(52 + (i * 37) % 96), static_cast<float>(30 + (i * 17) % 36), 7,
                    Mix(cream, sun, 0.3f));
    // Drawn after the popcorn, whose centres go down to row 65 with a radius of 7, so the cart's
    // edge at 70 cuts off the lowest ones cleanly.
    cart.Rect(30, 70, 170, 124, red);
    cart.Rect(30, 70, 170, 80, gold);
    PixelFont::DrawCentred(cart, "POPCORN", 100, 90, 2.5f, cream);
    cart.Circle(60, 134, 22, woodDark), cart.Circle(60, 134, 14, wood);
    cart.Circle(140, 134, 22, woodDark), cart.Circle(140, 134, 14, wood);
    fails += Save(Downsample(cart, 176, 140), dir + "circusCart.png");

    Canvas balloons(128, 192);
    const Color colours[5] = {red, teal, sun, scarf, Hex(0xB08AD8)};
    const float bx[5] = {40, 88, 64, 24, 104}, by[5] = {40, 36, 24, 70, 72};
    // All strings are drawn before the first balloon, so none crosses a balloon's face. They start
    // 18 below the centre, just inside the radius of 19, which leaves no gap, and meet at (64,
    // 188).
    for (int i = 0; i < 5; ++i)
        balloons.Capsule(bx[i], by[i] + 18, 64, 188, 0.9f, WithAlpha(cream, 0.7f));
    for (int i = 0; i < 5; ++i) {
        balloons.Circle(bx[i], by[i], 19, colours[i]);
        balloons.Circle(bx[i] - 6, by[i] - 7, 5, WithAlpha(cream, 0.45f));
        // The knot's tip lies inside the balloon and only its wide end shows below it.
        balloons.Polygon({bx[i] - 3, by[i] + 20, bx[i] + 3, by[i] + 20, bx[i], by[i] + 15}, colours[i]);
    }
    fails += Save(balloons, dir + "circusBalloons.png");
    return fails;
}

// The crowd under the big top: a murmur of filtered noise, a few claps, looping seamlessly.
std::vector<float> Crowd() {
    const float rate = float(WavWriter::SampleRate), len = 6.0f;
    // Half a second more than the loop's 6 is rendered, which gives LoopSeamlessly its material
    // for the seam.
    const size_t count = size_t(len * rate), fade = size_t(0.5f * rate);
    std::vector<float> out(count + fade);
    uint32_t state = 777;
    auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits run from 0 to 16777215; divided by 8388608 and lowered by 1 they give
        // values from -1 up to just under 1. The fixed start value makes the noise the same on
        // each run.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    };
    float band = 0, low = 0;
    for (size_t i = 0; i < count + fade; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Two smoothing steps in a row: low follows the noise slowly and so loses the hiss, and
        // band trails behind low. Their difference, used below, also drops the slow drift and
        // leaves a murmur in the middle range.
        low += (noise() - low) * 0.08f;
        band += (low - band) * 0.3f;
        // The level moves between 0.4 and 1 and makes two whole waves in the 6 seconds, so it is
        // the same at both ends of the loop.
        const float swell = 0.7f + 0.3f * std::sin(TwoPi * t / len * 2);
        out[i] = 1.6f * (low - band) * swell;
    }
    LoopSeamlessly(out, fade);
    for (int k = 0; k < 18; ++k) { // claps, wrapping round the loop
        // The claps are added after the seam has been blended, so the blend does not fade them.
        // They are 0.31 s apart, from 0.3 s to 5.57 s; the remainder keeps the index inside the
        // loop if their number or spacing grows.
        const size_t at = size_t((0.3f + static_cast<float>(k) * 0.31f) * rate) % count;
        // Each clap is 30 ms of noise that dies away with a time constant of 6 ms, so after five
        // of these less than 1 percent is left and the cut at the end is not heard as a click.
        for (size_t j = 0; j < size_t(0.03f * rate); ++j)
            out[(at + j) % count] += 0.45f * noise() * std::exp(-float(j) / (0.006f * rate));
    }
    return out;
}

} // namespace

int GenerateCircusContent(const std::string& root) {
    const std::string dir = root + "/Textures/";
    // Each group writes files of its own and needs nothing from the others, so the order in which
    // the sum is worked out does not matter. A failure in one group does not keep the rest from
    // being written.
    int fails = Backdrops(dir) + Floors(dir) + Posters(dir) + Fair(dir) + Lion(dir) + Act(dir) +
                Picture(dir) + Signs(dir) + Mat(dir);
    // The sound goes into a folder beside Textures, so its path is built from root and not from
    // dir.
    fails += Save(Crowd(), root + "/Audio/CircusCrowd.wav");
    return fails;
}
