// The nursery: wallpaper, furniture, floorboards, toy blocks, the dummy, the crib and the baby,
// the picture that puts itself together at the end, and the room's lullaby.
#include "ContentSet.h"
#include "Downsample.h"
#include "Figure.h"
#include "GenerateTools.h"
#include "Palette.h"
#include "PixelFont.h"
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace palette;

// The nursery's own colours: a rose-and-lilac night lit by a lamp, on the shared dusk palette.
const Color wallTop = Hex(0x2B2447), wallLow = Hex(0x4E3A63), wallStripe = Hex(0x5E4775);
// These colours are shared between pictures: furniture also tints the crib and the side walls and
// fills the ground in Picture, and nightWindow is the sky there too, so changing one changes
// several textures.
const Color nightWindow = Hex(0x1D2A4F), moon = Hex(0xF6E7B8), furniture = Hex(0x33284A);
const Color furnitureLight = Hex(0x4A3A66), rose = Hex(0xE58C9A), roseDark = Hex(0xA85A72);
// The blanket colour is used both in Crib and in Picture, which keeps the remembered crib like the
// real one.
const Color skin = Hex(0xF3C9A8), skinShade = Hex(0xD99E86), blanket = Hex(0x8FC7D9);

int Wall(const std::string& dir) {
    Canvas c(1024, 576);
    c.VerticalGradient({wallTop, Mix(wallTop, wallLow, 0.6f), wallLow});
    for (int x = 0; x < 1024; x += 64)
        c.Rect(float(x), 0, static_cast<float>(x) + 22.0f, 576, WithAlpha(wallStripe, 0.35f));
    Noise n{3};
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 16; ++col) {
            // Stripes are 22 wide and start every 64 pixels, so the bare wall between them runs
            // from 22 to 64 and 43 is its middle. Odd columns hang 32 lower, half a row, which
            // staggers the pattern.
            const float x = static_cast<float>(col * 64) + 43.0f,
                        y = static_cast<float>(row * 64) + 32.0f + static_cast<float>((col % 2) * 32);
            const float r = 3 + n.Next() * 2;
            // A four-pointed star: the tips lie 2r from the centre and the corners between them
            // 0.6r out on both axes, which pulls the sides inward.
            c.Polygon({x, y - r * 2, x + r * 0.6f, y - r * 0.6f, x + r * 2, y, x + r * 0.6f, y + r * 0.6f, x,
                       y + r * 2, x - r * 0.6f, y + r * 0.6f, x - r * 2, y, x - r * 0.6f, y - r * 0.6f},
                      WithAlpha(cream, 0.16f));
        }
    // Laid on last, so the lamplight tints stripes and stars as well as the bare wall.
    c.Glow(760, 180, 380, WithAlpha(Hex(0xF2A77A), 0.22f));
    return Save(c, dir + "babyroomWall.png");
}

// Drawn 10400 x 900 world units from 2048 x 256 pixels: 1.43 times wider per pixel than tall,
// so round shapes are drawn narrower by that factor.
int Furniture(const std::string& dir) {
    Canvas c(2048, 256);
    // Multiplies offsets from a piece's centre across, never the centre itself. A half width of 70
    // becomes about 49 pixels, or 249 world units at 5.08 a pixel; 70 pixels down are 246 units at
    // 3.52, so the two match on screen.
    const float sq = 1.0f / 1.43f;
    // Lighter than the figures that walk before them, so that a dark figure keeps its outline.
    const Color silhouette = Mix(furniture, wallStripe, 0.45f);
    auto window = [&](float x) {
        c.RoundRect(x - 70 * sq, 40, x + 70 * sq, 170, 8, silhouette);
        c.Rect(x - 60 * sq, 48, x + 60 * sq, 162, nightWindow);
        c.Glow(x + 20 * sq, 80, 40, WithAlpha(moon, 0.35f));
        c.Shape(x - 60 * sq, 48, x + 60 * sq, 162, moon, [&](float px, float py) {
            // Dividing by sq undoes the narrowing, so the distances are measured as on screen. The
            // crescent is what lies within 18 of the first centre (324 is 18 squared) but more
            // than about 16 from a second one, up and to the right.
            const float dx = (px - (x + 22 * sq)) / sq, dy = py - 80;
            const float ex = (px - (x + 30 * sq)) / sq, ey = py - 74;
            return dx * dx + dy * dy < 324 && ex * ex + ey * ey > 260;
        });
        // The remainder scatters the stars without a random source: the heights come out as 60,
        // 97, 84, 71 and 108.
        for (int i = 0; i < 5; ++i)
            c.Circle(x - 40 * sq + static_cast<float>(i * 17) * sq, static_cast<float>(60 + (i * 37 % 50)),
                     1.3f, WithAlpha(cream, 0.8f));
        // The bars come after the sky so that they cross moon and stars, and the half-clear
        // curtains after the bars.
        c.Rect(x - 2, 48, x + 2, 162, silhouette);
        c.Rect(x - 60 * sq, 103, x + 60 * sq, 107, silhouette);
        c.Rect(x - 80 * sq, 166, x + 80 * sq, 176, furnitureLight);
        c.Polygon({x - 78 * sq, 36, x - 40 * sq, 36, x - 50 * sq, 168, x - 84 * sq, 168},
                  WithAlpha(rose, 0.55f));
        c.Polygon({x + 78 * sq, 36, x + 40 * sq, 36, x + 50 * sq, 168, x + 84 * sq, 168},
                  WithAlpha(rose, 0.55f));
    };
    auto wardrobe = [&](float x) {
        c.RoundRect(x - 80 * sq, 30, x + 80 * sq, 256, 6, silhouette);
        c.Rect(x - 1, 40, x + 1, 246, furnitureLight);
        c.Circle(x - 8 * sq, 150, 3, furnitureLight), c.Circle(x + 8 * sq, 150, 3, furnitureLight);
        c.Rect(x - 86 * sq, 24, x + 86 * sq, 32, furnitureLight);
    };
    auto shelf = [&](float x, Noise& n) {
        c.Rect(x - 110 * sq, 110, x + 110 * sq, 116, furnitureLight);
        // Toys stand on the board at 110: each is 14 high or more, and the step to the next is
        // drawn afresh, so the gaps vary. A ball's centre is h/2 up with a radius of 0.45h, so it
        // all but touches the board.
        for (float t = x - 100 * sq; t < x + 95 * sq; t += (18 + n.Next() * 14) * sq) {
            const float h = 14 + n.Next() * 20;
            if (n.Next() < 0.4f)
                c.Circle(t + 8 * sq, 110 - h * 0.5f, h * 0.45f, silhouette);
            else
                c.RoundRect(t, 110 - h, t + 12 * sq, 110, 2, silhouette);
        }
    };
    auto frame = [&](float x, float y, Color inside) {
        c.RoundRect(x - 34 * sq, y - 30, x + 34 * sq, y + 30, 3, furnitureLight);
        c.Rect(x - 26 * sq, y - 22, x + 26 * sq, y + 22, inside);
        c.Circle(x, y + 4, 9, WithAlpha(cream, 0.4f));
    };
    auto horse = [&](float x) {
        c.Shape(x - 60 * sq, 200, x + 60 * sq, 256, silhouette, [&](float px, float py) {
            const float u = (px - x) / (60 * sq);
            return py > 238 + 12 * u * u && py < 246 + 12 * u * u;
        });
        c.RoundRect(x - 34 * sq, 180, x + 30 * sq, 214, 14, silhouette);
        c.Capsule(x + 22 * sq, 190, x + 40 * sq, 160, 9, silhouette);
        c.RoundRect(x + 30 * sq, 150, x + 58 * sq, 170, 8, silhouette);
        // The legs end at 240, where the runner begins: for the hind leg u is -28/60, and 238 +
        // 12u² is about 240.6.
        c.Capsule(x - 24 * sq, 210, x - 28 * sq, 240, 4, silhouette);
        c.Capsule(x + 20 * sq, 210, x + 24 * sq, 240, 4, silhouette);
    };
    auto lamp = [&](float x) {
        c.Glow(x, 120, 70, WithAlpha(Hex(0xF2A77A), 0.45f));
        c.Polygon({x - 26 * sq, 138, x + 26 * sq, 138, x + 16 * sq, 108, x - 16 * sq, 108},
                  WithAlpha(rose, 0.9f));
        c.Rect(x - 2, 138, x + 2, 236, silhouette);
        c.RoundRect(x - 22 * sq, 236, x + 22 * sq, 246, 4, silhouette);
    };
    // One sequence serves all three shelves. The comma operator runs the calls from left to right,
    // so moving or adding a shelf changes the toys on those after it. Order also decides what
    // covers what: the frame at 610 hangs over the shelf at 620.
    Noise n{21};
    window(240), wardrobe(420), shelf(620, n), frame(610, 60, nightWindow), horse(760);
    window(960), lamp(1080), shelf(1230, n), frame(1200, 64, roseDark), frame(1290, 52, Hex(0x3E6A77));
    wardrobe(1420), window(1620), horse(1780), shelf(1900, n), lamp(1990), frame(100, 70, roseDark);
    // A skirting board along the bottom, where the layer meets the floor.
    c.Rect(0, 248, 2048, 256, furnitureLight);
    return Save(c, dir + "babyroomFurniture.png");
}

int Floor(const std::string& dir) {
    int fails = 0;
    Canvas g(256, 512);
    g.VerticalGradient({Hex(0x6B4A4A), Hex(0x4A3340), groundDeep, groundDeep});
    for (int plank = 0; plank < 8; ++plank) {
        // Odd seams are shifted by 11, so boards alternate between 43 and 21 wide. The pattern
        // repeats every 64 pixels and 256 is four repeats, so copies set side by side join without
        // a break.
        const float x = static_cast<float>(plank) * 32.0f + static_cast<float>((plank % 2) * 11);
        g.Rect(x, 20, x + 2, 120, WithAlpha(Hex(0x2A1E2E), 0.5f));
    }
    for (int band = 0; band < 5; ++band)
        g.Rect(0, 130 + static_cast<float>(band) * 75.0f, 256, 133 + static_cast<float>(band) * 75.0f,
               WithAlpha(groundDeep, 0.4f));
    g.Rect(0, 0, 256, 12, Hex(0xB07D6B));
    g.Rect(0, 12, 256, 20, WithAlpha(Hex(0x8A5A5A), 0.95f));
    fails += Save(g, dir + "babyroomFloor.png");

    Canvas shelf(256, 48);
    shelf.RoundRect(0, 0, 256, 20, 4, wood);
    shelf.Rect(0, 16, 256, 20, woodDark);
    shelf.Polygon({20, 20, 44, 20, 32, 48}, woodFrame);
    shelf.Polygon({212, 20, 236, 20, 224, 48}, woodFrame);
    // Drawn at 256 x 48 and reduced by different factors, 3/4 across and 2/3 down, so the board's
    // 20 rows end up as about 13.
    fails += Save(Downsample(shelf, 192, 32), dir + "babyroomShelf.png");

    // The room's end walls: a painted panel with a skirting board, drawn 1000 x 1600.
    Canvas side(128, 256);
    side.VerticalGradient({Mix(wallLow, furniture, 0.5f), furniture});
    side.RoundRect(14, 14, 114, 150, 6, WithAlpha(furnitureLight, 0.6f));
    side.RoundRect(14, 160, 114, 214, 6, WithAlpha(furnitureLight, 0.6f));
    // Drawn after the panels, so the rail runs across the upper one, which reaches down to 150.
    side.Rect(0, 120, 128, 124, WithAlpha(rose, 0.5f));
    side.Rect(0, 224, 128, 256, Hex(0x6B4A4A));
    side.Rect(0, 224, 128, 228, Hex(0xB07D6B));
    fails += Save(side, dir + "babyroomSide.png");
    return fails;
}

int Block(const std::string& dir) {
    Canvas b(128, 128);
    b.RoundRect(2, 2, 126, 126, 12, roseDark);
    b.RoundRect(10, 10, 118, 118, 8, rose);
    b.RoundRect(22, 22, 106, 106, 6, cream);
    PixelFont::DrawCentred(b, "A", 64, 36, 8, roseDark);
    // The studs sit 18 in from the corners, on the rose band between the insets 10 and 22.
    b.Circle(18, 18, 3, cream), b.Circle(110, 18, 3, cream), b.Circle(18, 110, 3, cream),
        b.Circle(110, 110, 3, cream);
    return Save(Downsample(b, 80, 80), dir + "babyroomBlock.png");
}

// The dummy: a ring to hold it by, a wide shield and the teat, seen from the side.
void DrawDummy(Canvas& c, float cx, float cy, float s) {
    // All sizes are multiples of s around (cx, cy), which lies in the shield and not in the middle
    // of the whole shape, so callers place it by the shield. The glow goes first, behind the rest.
    c.Glow(cx, cy, 60 * s, WithAlpha(cream, 0.35f));
    c.Ring(cx - 26 * s, cy, 20 * s, 7 * s, gold);
    c.RoundRect(cx - 12 * s, cy - 30 * s, cx + 4 * s, cy + 30 * s, 7 * s, rose);
    c.RoundRect(cx - 8 * s, cy - 24 * s, cx, cy + 24 * s, 4 * s, Mix(rose, cream, 0.4f));
    c.Capsule(cx + 6 * s, cy, cx + 30 * s, cy, 11 * s, WithAlpha(Mix(gold, cream, 0.5f), 0.95f));
    c.Circle(cx + 30 * s, cy - 2 * s, 5 * s, WithAlpha(cream, 0.7f));
}

int Dummy(const std::string& dir) {
    Canvas c(128, 128);
    DrawDummy(c, 70, 64, 1.35f);
    return Save(Downsample(c, 64, 64), dir + "babyroomDummy.png");
}

// The crib in two layers: the back (headboard, mattress, blanket) behind the baby and the front
// bars before it. 760 x 660 world units from 512 x 448 pixels.
int Crib(const std::string& dir) {
    int fails = 0;
    // Both layers use the same canvas size, so they line up when shown at the same place. A pixel
    // is about 1.48 units wide and 1.47 high, so nothing needs narrowing as in Furniture.
    Canvas back(512, 448);
    back.RoundRect(20, 20, 492, 448, 30, woodFrame);
    back.RoundRect(40, 40, 472, 300, 20, Mix(woodFrame, furniture, 0.5f));
    back.Glow(256, 120, 140, WithAlpha(moon, 0.25f));
    back.Circle(256, 120, 30, WithAlpha(moon, 0.5f));
    back.RoundRect(30, 262, 482, 320, 18, cream);
    back.RoundRect(60, 250, 220, 290, 18, WithAlpha(Hex(0xFFFFFF), 0.9f));
    fails += Save(back, dir + "babyroomCrib.png");

    Canvas front(512, 448);
    front.RoundRect(0, 0, 44, 448, 12, wood);
    front.RoundRect(468, 0, 512, 448, 12, wood);
    front.Circle(22, 14, 20, wood), front.Circle(490, 14, 20, wood);
    front.RoundRect(30, 150, 482, 170, 8, wood);
    front.RoundRect(30, 380, 482, 410, 8, wood);
    // Nine bars, the last starting at 422; the next would be at 466, against the right post.
    for (float x = 70; x < 460; x += 44)
        front.RoundRect(x, 170, x + 12, 380, 5, WithAlpha(wood, 0.95f));
    // The blanket belongs to the front layer and is drawn after the bars, so it hides their lower
    // part and whatever lies behind it in the crib.
    front.RoundRect(30, 300, 482, 380, 16, WithAlpha(blanket, 0.92f));
    for (float x = 60; x < 470; x += 48)
        front.Circle(x, 340, 6, WithAlpha(cream, 0.6f));
    fails += Save(front, dir + "babyroomCribFront.png");
    return fails;
}

// Positions are fixed for a 256 x 256 canvas, which both Baby and Picture pass in. Only the calm
// face has the dummy in its mouth.
void BabyHead(Canvas& c, bool crying) {
    c.Circle(128, 132, 92, skin);
    c.Circle(128, 40, 16, skinShade);                          // a tuft of hair
    c.Circle(40, 138, 18, skin), c.Circle(216, 138, 18, skin); // ears
    c.Circle(70, 168, 18, WithAlpha(rose, 0.55f)), c.Circle(186, 168, 18, WithAlpha(rose, 0.55f));
    if (crying) {
        c.Capsule(70, 118, 104, 128, 5, ink), c.Capsule(152, 128, 186, 118, 5, ink);
        c.Capsule(80, 102, 104, 112, 3, skinShade), c.Capsule(152, 112, 176, 102, 3, skinShade);
        c.RoundRect(98, 160, 158, 206, 24, Hex(0x7A2F45));
        c.RoundRect(110, 188, 146, 206, 12, rose);
        c.Capsule(74, 134, 66, 176, 6, WithAlpha(tealLight, 0.85f));
        c.Capsule(182, 134, 190, 176, 6, WithAlpha(tealLight, 0.85f));
    } else {
        // Closed eyes: a and b run from -1 to 1 across each eye, and the lid is a band around a
        // parabola that is at 118 in the middle and 126 at the corners.
        c.Shape(60, 100, 200, 140, ink, [](float x, float y) {
            const float a = (x - 88) / 20, b = (x - 168) / 20;
            return (std::fabs(a) < 1 && std::fabs(y - (126 - 8 * (1 - a * a))) < 3.5f) ||
                   (std::fabs(b) < 1 && std::fabs(y - (126 - 8 * (1 - b * b))) < 3.5f);
        });
        DrawDummy(c, 128, 180, 0.8f);
    }
}

int Baby(const std::string& dir) {
    int fails = 0;
    for (int k = 0; k < 2; ++k) {
        Canvas c(256, 256);
        // The flag and the file name both test k == 0 and must stay in step, or the two faces
        // would be swapped.
        BabyHead(c, k == 0);
        fails +=
            Save(Downsample(c, 208, 208), dir + (k == 0 ? "babyroomBabyCry.png" : "babyroomBabyCalm.png"));
    }
    return fails;
}

// The picture the room remembers: the brothers under the nursery window, the baby asleep with
// its dummy. 936 x 288 pixels cut into 13 x 4 pieces of 72 x 72, each shown 90 units wide.
int Picture(const std::string& dir) {
    // Drawn larger than it is shown: 13 x 4 cells of 80 pixels, each reduced to a 72-pixel piece
    // below. A change to this size must keep to whole cells.
    Canvas full(1040, 320);
    Canvas& pic = full;
    pic.VerticalGradient({nightWindow, Hex(0x3A3467), Hex(0x6A4C7A)});
    Noise n{52};
    for (int i = 0; i < 70; ++i)
        pic.Circle(n.Next() * 1040, n.Next() * 180, 1 + n.Next() * 1.5f,
                   WithAlpha(cream, 0.5f + 0.4f * n.Next()));
    pic.Glow(820, 80, 110, WithAlpha(moon, 0.45f));
    pic.Circle(820, 80, 40, moon);
    // Covers part of the moon with the gradient's middle colour to leave a crescent, so this
    // colour has to follow the sky's.
    pic.Circle(838, 70, 36, Hex(0x3A3467));
    pic.BelowCurve([](float x) { return 270 - 14 * std::sin(x / 120); }, furniture);
    pic.RoundRect(380, 170, 680, 300, 20, woodFrame);
    pic.RoundRect(395, 210, 665, 250, 14, blanket);
    Canvas head(256, 256);
    BabyHead(head, false);
    // The calm head, dummy included, shrunk to about 108 pixels and laid over the blanket drawn
    // before it.
    pic.Stamp(head, 470, 128, 0.42f);
    Pose p;
    p.shoulder[0] = 50, p.elbow[0] = 30;
    Canvas kid(Figure::Width, Figure::Height), bro(Figure::Width, Figure::Height);
    // Both brothers take the same pose and differ only in their style. The bigger one is stamped
    // first, so the smaller one lies on top where they overlap.
    Figure::Draw(kid, p, FigureStyle{ink, inkFar, scarf, eye, 1.0f, false});
    Figure::Draw(bro, p, FigureStyle{ink, inkFar, teal, eye, 1.08f, true});
    pic.Stamp(bro, 180, 100, 1.0f);
    pic.Stamp(kid, 280, 118, 0.9f);
    for (float x = 0; x < 1040; x += 80)
        for (int band = 0; band < 2; ++band)
            pic.Rect(x, static_cast<float>(band) * 316.0f, x + 80, static_cast<float>(band) * 316.0f + 4,
                     WithAlpha(cream, 0.8f));
    pic.Rect(0, 0, 4, 320, WithAlpha(cream, 0.8f)), pic.Rect(1036, 0, 1040, 320, WithAlpha(cream, 0.8f));

    int fails = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 13; ++col) {
            Canvas piece(72, 72);
            for (int y = 0; y < 72; ++y)
                for (int x = 0; x < 72; ++x)
                    piece.Blend(x, y, pic.At(col * 80 + x * 80 / 72, row * 80 + y * 80 / 72), 1);
            // Numbered row by row from the top left, with two digits: row 0, column 5 is
            // babyroomPiece05 and the last is babyroomPiece51.
            const int i = row * 13 + col;
            fails += Save(piece, dir + "babyroomPiece" + (i < 10 ? "0" : "") + std::to_string(i) + ".png");
        }
    return fails;
}

// The largest pixel, in steps of a quarter, at which the line fits the plate's inner width.
float FittingPixel(const std::string& text, float pixel) {
    // The plate is 508 wide, so 480 leaves 14 free at each side. The loop stops at 0.5 even if the
    // text is still too wide, so a very long line can overrun.
    while (pixel > 0.5f && PixelFont::TextWidth(text, pixel) > 480)
        pixel -= 0.25f;
    return pixel;
}

// A sign plate of 512 x 80 pixels, shown 420 units wide like the intro's: what to do in cream,
// and below it, in the scarf's orange, how.
int Sign(const std::string& path, const std::string& line1, const std::string& line2) {
    Canvas c(512, 80);
    c.RoundRect(2, 2, 510, 78, 13, WithAlpha(plate, 0.88f));
    // A lone line is set lower, near the middle of the plate; with a second one it moves up to 16.
    // Each line is fitted by itself, so a long one does not shrink the other.
    PixelFont::DrawCentred(c, line1, 256, line2.empty() ? 29.5f : 16, FittingPixel(line1, 3), cream);
    if (!line2.empty())
        PixelFont::DrawCentred(c, line2, 256, 47, FittingPixel(line2, 2.5f), WithAlpha(scarf, 1));
    return Save(c, path);
}

int Signs(const std::string& dir) {
    return Sign(dir + "signDummy.png", "PUSH THE DUMMY TO THE BABY", "HOLD SHIFT AND WALK AGAINST IT") +
           Sign(dir + "signDummyClimb.png", "THE DUMMY CANNOT JUMP OR CLIMB",
                "CLICK THE BOX IN THE PIT TO FILL IT") +
           Sign(dir + "signDummyLift.png", "PUSH THE DUMMY ONTO THE LIFT", "STAND ON IT TOO AND CLICK IT");
}

// A music-box lullaby of eight bars in 3/4 at 96 beats a minute: bell tones with a bright
// partial that fades quickly; 24 beats that loop.
std::vector<float> Lullaby() {
    const float beat = 60.0f / 96;
    // One note a beat, as MIDI numbers: 69 is 440 Hz and 12 steps double it, so 72 is about 523
    // Hz. The length follows from the count: 24 beats of 0.625 s make 15 s.
    const int melody[] = {64, 67, 72, 71, 67, 64, 65, 69, 72, 71, 67, 62,
                          64, 67, 72, 74, 71, 67, 69, 67, 65, 64, 62, 60};
    // One note a bar, started every third beat. The eight bars must cover the melody's 24 beats,
    // so a longer melody needs more bass notes and a higher loop limit below.
    const int bass[] = {48, 43, 45, 43, 48, 43, 41, 43};
    const int count = int(sizeof(melody) / sizeof(melody[0]));
    const float len = count * beat;
    auto bell = [](float f, float dt) {
        return dt < 0 ? 0
                      : (std::sin(2 * Pi * f * dt) +
                         0.35f * std::sin(2 * Pi * f * 4.01f * dt) * std::exp(-dt * 9)) *
                            std::exp(-dt * 2.6f);
    };
    return Render(len, [&](float t) {
        float v = 0;
        // The tail of the previous pass rings on into the start, so the loop is seamless.
        for (const float tt : {t, t + len}) {
            for (int i = 0; i < count; ++i) {
                const float dt = tt - static_cast<float>(i) * beat;
                // After 3 s a note is down to exp(-7.8), about 0.0004 of its start, so cutting it
                // there makes no click. As the loop is longer than that, a note counts in at most
                // one of the two passes.
                if (dt >= 0 && dt < 3)
                    v += 0.22f * bell(440 * std::pow(2.0f, static_cast<float>(melody[i] - 69) / 12.0f), dt);
            }
            for (int b = 0; b < 8; ++b) {
                const float dt = tt - static_cast<float>(b * 3) * beat;
                if (dt >= 0 && dt < 4)
                    v += 0.12f * bell(440 * std::pow(2.0f, static_cast<float>(bass[b] - 69) / 12.0f), dt);
            }
        }
        return v;
    });
}

} // namespace

int GenerateBabyroomArt(const std::string& root) {
    // The ending slash matters: the functions join file names straight onto this text.
    const std::string dir = root + "/Textures/";
    // Each function writes files of its own and shares no changing state with the others, so the
    // order in which they run does not matter. Their results are added up, and the sum is returned
    // to the caller.
    int fails = Wall(dir) + Furniture(dir) + Floor(dir) + Block(dir) + Dummy(dir) + Crib(dir) + Baby(dir) +
                Picture(dir) + Signs(dir);
    const std::string audio = root + "/Audio/";
    fails += Save(Lullaby(), audio + "BabyroomLoop.wav");
    return fails;
}
