// The pictures of the story scenes: the circus (lion, gun, magazine, bullet, targets, photo and
// the closing pieces), the baby room (dummy, baby, mobile pieces) and the single reactions.
#include "ContentSet.h"
#include "GenerateTools.h"
#include "Palette.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace palette;

const Color mane = Hex(0xC8733E), maneDark = Hex(0x8E4A2E), lionFace = Hex(0xE2A65C), mouth = Hex(0x5A1F2E);
const Color red = Hex(0xC8464E), redDark = Hex(0x82303F), steel = Hex(0x55577A), steelLight = Hex(0x8A8CB0);
const Color skin = Hex(0xF4CDB0), blush = Hex(0xE89A94), blanket = Hex(0x9BC7D8);

// A regular star with `points` tips around (cx, cy).
void Star(Canvas& c, float cx, float cy, float outer, float inner, int points, float turn, Color col) {
    // Outer and inner corners alternate every Pi / points radians, so five tips give ten corners
    // 36 degrees apart. With turn 0 the first tip points straight up, and a positive turn moves it
    // clockwise, because y grows downwards.
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + static_cast<float>(i) * Pi / static_cast<float>(points),
                    r = i % 2 == 0 ? outer : inner;
        xy.push_back(cx + r * std::sin(a));
        xy.push_back(cy - r * std::cos(a));
    }
    c.Polygon(xy, col);
}

// ---------------------------------------------------------------- circus

// The lion facing right: mane, head, ear, eye, nose and the upper lip; the lower jaw is its own
// object (lionJaw.png) that opens below it.
int Lion(const std::string& dir) {
    // Shapes are painted back to front, so the order of the calls decides what stays visible: the
    // body lies under the mane, and the mane under the face.
    Canvas c(256, 192);
    c.Capsule(40, 150, 150, 150, 34, maneDark); // body lying down
    c.Capsule(30, 160, 12, 120, 9, maneDark);   // tail
    c.Circle(10, 116, 12, mane);
    // Fourteen tufts go once around the head. The count has to be even for the two colours to
    // alternate across the seam. Each reaches 58 + 26 = 84 from the centre, so the ring spans x 86
    // to 254 and just fits the canvas.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i * 2) * Pi / 14;
        c.Circle(170 + 58 * std::cos(a), 86 + 58 * std::sin(a), 26, i % 2 ? mane : maneDark);
    }
    // Fills the middle of the ring and hides the inner halves of the tufts, leaving only their
    // outer bumps.
    c.Circle(170, 86, 62, mane);
    // The face sits 6 to the right of the mane's centre, which helps turn the head to the right.
    c.Circle(176, 88, 48, lionFace);
    c.Circle(150, 40, 13, lionFace);
    c.Circle(150, 40, 6, maneDark);
    c.Circle(190, 72, 7, ink);
    c.Circle(192, 70, 2.5f, eye);
    c.RoundRect(206, 92, 234, 108, 7, lionFace);  // muzzle
    c.Polygon({222, 88, 236, 92, 226, 102}, ink); // nose
    c.Rect(196, 110, 236, 116, mouth);            // the upper lip's edge
    // Three whiskers that fan out: they start 5 apart at the muzzle and end 8 apart, at y 96, 104
    // and 112.
    for (int i = 0; i < 3; ++i)
        c.Capsule(214, 100 + static_cast<float>(i) * 5.0f, 246, 96 + static_cast<float>(i) * 8.0f, 0.8f,
                  WithAlpha(ink, 0.7f));
    return Save(c, dir + "lion.png");
}

int LionJaw(const std::string& dir) {
    Canvas c(128, 48);
    c.RoundRect(4, 4, 124, 44, 18, lionFace);
    c.RoundRect(10, 2, 118, 18, 6, mouth);
    // Five teeth hang from the jaw's upper edge at x 20, 40, 60, 80 and 100. Each is 10 wide with
    // a gap of 10, and the tips at y 15 stay inside the mouth strip, which ends at y 18.
    for (int i = 0; i < 5; ++i) {
        const float x = 20 + static_cast<float>(i) * 20.0f;
        c.Polygon({x, 2, x + 10, 2, x + 5, 15}, cream);
    }
    c.RoundRect(40, 30, 90, 36, 3, WithAlpha(maneDark, 0.5f));
    return Save(c, dir + "lionJaw.png");
}

// The gun facing right, and its shot: flash, bigger flash, smoke.
int Gun(const std::string& dir) {
    int fails = 0;
    // Frame 0 is the gun at rest, 1 and 2 are the flashes and 3 is the smoke. The gun has the same
    // coordinates in each frame, so it does not jump when the pictures are swapped. The effects
    // are painted first, so the muzzle covers the part of them behind it.
    for (int frame = 0; frame < 4; ++frame) {
        Canvas c(256, 128);
        if (frame == 1 || frame == 2) {
            const float r = frame == 1 ? 22.0f : 34.0f;
            c.Glow(224, 48, r + 14, WithAlpha(sun, 0.9f));
            // The turn depends on the frame, 0.3 and then 0.6 radians, so the second flash is not
            // just a larger copy of the first.
            Star(c, 224, 48, r, r * 0.45f, 7, static_cast<float>(frame) * 0.3f, Mix(sun, scarf, 0.3f));
            Star(c, 224, 48, r * 0.55f, r * 0.25f, 7, 0.2f, cream);
        }
        // The puffs drift up and to the right while they grow and thin out: from radius 10 at
        // opacity 0.55 to radius 19 at 0.25.
        if (frame == 3)
            for (int i = 0; i < 4; ++i)
                c.Circle(214 + static_cast<float>(i) * 9.0f, 48 - static_cast<float>(i) * 6.0f,
                         10 + static_cast<float>(i) * 3.0f,
                         WithAlpha(Hex(0xB8B0C8), 0.55f - static_cast<float>(i) * 0.1f));
        c.RoundRect(60, 36, 206, 60, 8, steel);      // barrel
        c.RoundRect(60, 38, 206, 44, 3, steelLight); // shine
        c.RoundRect(196, 32, 212, 64, 4, ink);       // muzzle
        c.RoundRect(24, 30, 110, 74, 10, woodFrame); // body
        c.RoundRect(30, 36, 104, 50, 5, wood);
        c.Polygon({30, 66, 70, 66, 52, 122, 20, 122}, woodDark); // grip
        c.Ring(88, 82, 12, 4, ink);                              // trigger guard
        c.Circle(112, 62, 6, gold);
        fails += Save(c, dir + "gun" + std::to_string(frame) + ".png");
    }
    return fails;
}

int Magazine(const std::string& dir) {
    Canvas c(128, 64);
    // The ink shape is slightly larger than the steel one painted over it, and the rim left
    // showing is the outline.
    c.Polygon({12, 8, 108, 8, 120, 56, 24, 56}, ink);
    c.Polygon({18, 12, 104, 12, 114, 52, 28, 52}, steel);
    for (int i = 0; i < 4; ++i)
        c.RoundRect(30 + static_cast<float>(i) * 20.0f, 18, 44 + static_cast<float>(i) * 20.0f, 46, 4,
                    WithAlpha(steelLight, 0.6f));
    c.RoundRect(14, 2, 100, 12, 4, gold); // the cartridges at the top
    // One cartridge end every 20 units, the same spacing as the four windows in the body.
    for (int i = 0; i < 4; ++i)
        c.Circle(26 + static_cast<float>(i) * 20.0f, 6, 4, goldDark);
    return Save(c, dir + "magazine.png");
}

int Bullet(const std::string& dir) {
    Canvas c(64, 32);
    c.Glow(14, 16, 14, WithAlpha(sun, 0.5f));
    c.RoundRect(6, 9, 44, 23, 3, gold);
    // Radius 7 around y 16 spans 9 to 23, exactly the height of the case, so the two join without
    // a step.
    c.Capsule(40, 16, 52, 16, 7, Hex(0xC07A4A));
    c.Polygon({50, 10, 62, 16, 50, 22}, Hex(0xC07A4A));
    c.Rect(8, 11, 42, 13, WithAlpha(cream, 0.6f));
    return Save(c, dir + "bullet.png");
}

// The bull's-eye on its post, and the tin duck of the shooting gallery.
int Targets(const std::string& dir) {
    int fails = 0;
    Canvas diana(128, 192);
    diana.RoundRect(58, 110, 70, 192, 4, woodDark);
    // Discs of radius 60, 48, 36, 24 and 12, painted from large to small so that each leaves a
    // ring 12 wide of the one before. The odd count makes both the rim and the centre red.
    for (int i = 0; i < 5; ++i)
        diana.Circle(64, 64, 60 - static_cast<float>(i) * 12.0f, i % 2 == 0 ? red : cream);
    diana.Circle(64, 64, 6, ink);
    diana.Ring(64, 64, 60, 3, redDark);
    fails += Save(diana, dir + "diana.png");

    Canvas duck(128, 128);
    duck.RoundRect(10, 112, 118, 124, 4, woodDark);
    duck.Circle(52, 76, 36, gold); // body
    duck.Circle(86, 44, 20, gold); // head
    duck.Polygon({102, 40, 124, 46, 102, 52}, scarf);
    duck.Circle(90, 40, 4, ink);
    duck.Polygon({20, 64, 4, 52, 24, 84}, goldDark); // tail
    duck.Ring(52, 78, 16, 4, red);
    duck.Circle(52, 78, 5, red);
    // The peg overlaps both the body and the bar, which starts at y 112, so no gap shows between
    // them.
    duck.Rect(40, 100, 64, 114, goldDark);
    fails += Save(duck, dir + "tobrin.png");
    return fails;
}

// The photo the shot reveals: the two siblings under the dusk sky, in a white frame.
int Photo(const std::string& dir) {
    Canvas c(256, 224);
    c.RoundRect(0, 0, 256, 224, 6, cream);
    // The scene has its own canvas, so its coordinates start at the picture's corner. Stamped at
    // (16, 16), it leaves a border of 16 at the top and sides and 48 at the bottom.
    Canvas inside(224, 160);
    inside.VerticalGradient({skyMid, skyLow, horizon});
    inside.Circle(160, 120, 26, WithAlpha(sun, 0.9f));
    // Painted after the sun, so the hills hide its lower part and it appears to be setting.
    inside.BelowCurve([](float x) { return 130 + 8 * std::sin(x / 30); }, hillsNear);
    // Two children hand in hand, the taller with a cap.
    for (int k = 0; k < 2; ++k) {
        // The second child's head is 12 lower while the feet of both end at y 158, which is what
        // makes it shorter.
        const float x = 88 + static_cast<float>(k) * 40.0f, top = k == 0 ? 82.0f : 94.0f;
        inside.Circle(x, top, 10, ink);
        inside.Capsule(x, top + 10, x, 140, 8, ink);
        inside.Capsule(x - 6, 140, x - 8, 158, 4, ink);
        inside.Capsule(x + 6, 140, x + 8, 158, 4, ink);
    }
    // The arm runs from the right side of the taller body, x 96, to the left side of the smaller
    // one, x 120. It has to follow if either child is moved.
    inside.Capsule(96, 112, 120, 118, 3, ink);
    inside.Polygon({78, 76, 98, 76, 88, 64}, ink);
    inside.Capsule(128, 106, 150, 100, 3, scarf); // the scarf
    c.Stamp(inside, 16, 16, 1);
    c.Rect(16, 184, 240, 186, WithAlpha(woodDark, 0.2f));
    return Save(c, dir + "photo.png");
}

// The pieces that fly in once the photo appears: a star, a heart, a balloon and confetti.
int CircusPieces(const std::string& dir) {
    int fails = 0;
    Canvas star(128, 128);
    // The radius is half the canvas, so the glow just reaches the edges.
    star.Glow(64, 64, 64, WithAlpha(sun, 0.5f));
    Star(star, 64, 64, 56, 24, 5, 0, gold);
    Star(star, 64, 64, 36, 16, 5, 0, Mix(gold, cream, 0.5f));
    fails += Save(star, dir + "ringPiece0.png");

    Canvas heart(128, 128);
    heart.Circle(44, 50, 28, red);
    heart.Circle(84, 50, 28, red);
    // The triangle's top side runs through the lower half of both circles, which closes the notch
    // between them and leaves only the two lobes above.
    heart.Polygon({18, 60, 110, 60, 64, 116}, red);
    heart.Circle(40, 42, 8, WithAlpha(cream, 0.5f));
    fails += Save(heart, dir + "ringPiece1.png");

    Canvas balloon(128, 128);
    // Radius 34 around a line from y 40 to 66 gives a body from y 6 to 100, and the knot begins at
    // 94 so that it overlaps.
    balloon.Capsule(64, 40, 64, 66, 34, teal);
    balloon.Polygon({58, 102, 70, 102, 64, 94}, tealDark);
    balloon.Capsule(64, 102, 58, 128, 1, ink);
    balloon.Circle(50, 34, 8, WithAlpha(tealLight, 0.7f));
    fails += Save(balloon, dir + "ringPiece2.png");

    Canvas confetti(128, 128);
    const Color colors[4] = {scarf, teal, gold, red};
    // The multipliers share no factor with 104, so the 18 pieces get distinct, scattered places
    // without a random generator, and the picture is the same on every run. For i = 3, x is 12 +
    // 111 % 104 = 19 and y is 12 + 159 % 104 = 67. A piece reaches 10 from its centre, less than
    // the margin of 12, so none is cut off.
    for (int i = 0; i < 18; ++i) {
        const float x = static_cast<float>(12 + (i * 37) % 104), y = static_cast<float>(12 + (i * 53) % 104),
                    a = static_cast<float>(i) * 0.7f;
        confetti.Capsule(x - 7 * std::cos(a), y - 7 * std::sin(a), x + 7 * std::cos(a), y + 7 * std::sin(a),
                         3, colors[i % 4]);
    }
    fails += Save(confetti, dir + "ringPiece3.png");
    return fails;
}

// ---------------------------------------------------------------- baby room

int Dummy(const std::string& dir) {
    Canvas c(128, 128);
    // Painted before the shield, so the bottom of the ring disappears behind it.
    c.Ring(64, 30, 20, 7, scarf);           // the ring handle
    c.RoundRect(24, 46, 104, 76, 15, teal); // the shield
    c.RoundRect(30, 50, 98, 58, 4, WithAlpha(tealLight, 0.6f));
    c.Circle(64, 61, 9, tealDark);
    c.Capsule(64, 76, 64, 104, 13, Mix(cream, scarf, 0.25f)); // the teat
    c.Circle(58, 92, 4, WithAlpha(cream, 0.7f));
    return Save(c, dir + "dummy.png");
}

// The crying baby in its blanket: face, tuft, closed eyes, open mouth, tears.
int Baby(const std::string& dir) {
    Canvas c(256, 256);
    // The blanket and its hem come before the head, which covers their middle and seems to lie on
    // top.
    c.RoundRect(40, 150, 216, 256, 60, blanket);
    c.RoundRect(52, 160, 204, 176, 8, WithAlpha(cream, 0.5f));
    c.Circle(128, 120, 80, skin);
    c.Circle(54, 124, 16, skin); // ears
    c.Circle(202, 124, 16, skin);
    c.Capsule(120, 44, 134, 30, 6, woodDark); // the tuft
    c.Capsule(134, 30, 146, 36, 4, woodDark);
    c.Circle(84, 140, 16, WithAlpha(blush, 0.6f));
    c.Circle(172, 140, 16, WithAlpha(blush, 0.6f));
    // Each eye is two strokes that meet at x, 8 lower than their outer ends. The eyes stand 32 to
    // either side of the face's centre at x 128.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 96.0f : 160.0f;
        c.Capsule(x - 16, 108, x, 116, 4, ink); // squeezed eyes
        c.Capsule(x, 116, x + 16, 108, 4, ink);
        c.Capsule(x - 4, 124, x - 8, 150, 4, WithAlpha(tealLight, 0.8f)); // a tear
    }
    c.RoundRect(108, 146, 148, 178, 16, mouth);
    c.RoundRect(116, 166, 140, 176, 5, blush);
    return Save(c, dir + "baby.png");
}

// The mobile over the cot that closes the room: a moon, a star, a cloud and a little bear.
int BabyPieces(const std::string& dir) {
    int fails = 0;
    Canvas crescent(128, 128);
    // A pixel belongs to the moon if its centre is inside a circle of radius 44 around (64, 64)
    // and outside one of radius 38 around (88, 48). Pixel (40, 80) passes both tests, while (88,
    // 48) lies in the second circle and is cut away.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float ax = static_cast<float>(x) + 0.5f - 64, ay = static_cast<float>(y) + 0.5f - 64,
                        bx = static_cast<float>(x) + 0.5f - 88, by = static_cast<float>(y) + 0.5f - 48;
            const bool in = ax * ax + ay * ay < 44 * 44 && bx * bx + by * by > 38 * 38;
            if (in)
                crescent.Blend(x, y, Mix(sun, cream, 0.5f), 1);
        }
    // The glow goes down before the crescent is stamped, so it shines around the moon and not over
    // it.
    Canvas moonOut(128, 128);
    moonOut.Glow(56, 70, 60, WithAlpha(sun, 0.35f));
    moonOut.Stamp(crescent, 0, 0, 1);
    moonOut.Circle(52, 70, 4, WithAlpha(goldDark, 0.6f));
    fails += Save(moonOut, dir + "babyPiece0.png");

    Canvas star(128, 128);
    Star(star, 64, 64, 54, 26, 5, 0.2f, Mix(gold, cream, 0.3f));
    star.Capsule(64, 0, 64, 14, 1, WithAlpha(cream, 0.8f));
    fails += Save(star, dir + "babyPiece1.png");

    Canvas cloud(128, 128);
    // Only the first entry names its type. The list's type is deduced from it and the bare braces
    // convert to it, so the first one cannot be shortened like the others.
    for (auto [x, y, r] : {std::array<float, 3>{40, 72, 24}, {64, 58, 30}, {90, 70, 24}, {64, 80, 22}})
        cloud.Circle(x, y, r, Mix(blanket, cream, 0.5f));
    // The thread ends at y 30, just below the cloud's top at 58 - 30 = 28, so the two touch.
    cloud.Capsule(64, 0, 64, 30, 1, WithAlpha(cream, 0.8f));
    fails += Save(cloud, dir + "babyPiece2.png");

    Canvas bear(128, 128);
    // The ears are painted before the head, which hides their lower inner parts.
    bear.Circle(40, 36, 14, wood);
    bear.Circle(88, 36, 14, wood);
    bear.Circle(64, 64, 38, wood);
    bear.Circle(64, 76, 16, Mix(wood, cream, 0.5f));
    bear.Circle(50, 58, 4, ink);
    bear.Circle(78, 58, 4, ink);
    bear.Circle(64, 72, 5, ink);
    fails += Save(bear, dir + "babyPiece3.png");
    return fails;
}

// ---------------------------------------------------------------- reactions

// An eye that looks to the right (its rotation turns it to the player).
int Watcher(const std::string& dir) {
    Canvas c(128, 128);
    c.Polygon({4, 64, 40, 30, 88, 30, 124, 64, 88, 98, 40, 98}, ink);
    c.Polygon({12, 64, 44, 38, 86, 38, 116, 64, 86, 90, 44, 90}, eye);
    // The gaze comes from the offsets: the iris is 22 right of the canvas centre and the pupil 4
    // further.
    c.Circle(86, 64, 20, teal);
    c.Circle(90, 64, 9, ink);
    c.Circle(84, 58, 4, cream);
    return Save(c, dir + "watcher.png");
}

int Pinwheel(const std::string& dir) {
    Canvas c(128, 128);
    const Color blades[4] = {scarf, teal, gold, red};
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * Pi / 2, ca = std::cos(a), sa = std::sin(a);
        // Rotates a point by the blade's quarter turn and moves it to the centre of the canvas.
        // For i = 1 the tip (58, 0) lands at (64, 122), straight below the hub.
        auto p = [&](float x, float y) {
            return std::vector<float>{64 + x * ca - y * sa, 64 + x * sa + y * ca};
        };
        std::vector<float> xy;
        // Flattens the three corners into the x, y, x, y order that Polygon takes. The third
        // corner lies to one side of the blade's long edge, so all four blades lean the same way
        // round.
        for (auto [x, y] : {std::pair<float, float>{0, 0}, {58, 0}, {30, 30}})
            for (float v : p(x, y))
                xy.push_back(v);
        c.Polygon(xy, blades[i]);
    }
    // The hub comes last to cover the point where the four blades meet.
    c.Circle(64, 64, 7, cream);
    c.Circle(64, 64, 3, ink);
    return Save(c, dir + "pinwheel.png");
}

int Lantern(const std::string& dir) {
    Canvas c(64, 128);
    c.Capsule(32, 0, 32, 30, 1.5f, ink);
    // Radius 32 fills the full width of the canvas. The body painted over it is almost opaque, so
    // the light shows mainly around it.
    c.Glow(32, 74, 32, WithAlpha(sun, 0.6f));
    c.RoundRect(14, 30, 50, 38, 3, ink);
    c.RoundRect(16, 38, 48, 108, 10, WithAlpha(Mix(scarf, sun, 0.5f), 0.95f));
    for (int i = 0; i < 3; ++i)
        c.Rect(16, 56 + static_cast<float>(i) * 16.0f, 48, 58 + static_cast<float>(i) * 16.0f,
               WithAlpha(woodDark, 0.6f));
    c.RoundRect(14, 108, 50, 116, 3, ink);
    return Save(c, dir + "lantern.png");
}

// A soft light that grows stronger as the player goes on.
int Glow(const std::string& dir) {
    Canvas c(256, 256);
    c.Glow(128, 128, 128, WithAlpha(Mix(sun, cream, 0.4f), 0.85f));
    // A second, narrower light on the same centre makes the core brighter than the halo.
    c.Glow(128, 128, 50, WithAlpha(cream, 0.9f));
    return Save(c, dir + "glow.png");
}

// A street lamp, dim (normal) and lit (the flicker's light frames).
int StreetLamp(const std::string& dir) {
    int fails = 0;
    // Pass 0 is the dim lamp without a glow. Pass 1 has the stronger glow, 0.9, and pass 2 a
    // weaker one, 0.6, with a paler pane, so switching between them flickers.
    for (int lit = 0; lit < 3; ++lit) {
        Canvas c(64, 192);
        if (lit > 0)
            c.Glow(32, 30, 32, WithAlpha(sun, lit == 1 ? 0.9f : 0.6f));
        c.Rect(29, 40, 35, 192, inkFar);
        c.RoundRect(18, 184, 46, 192, 3, inkFar);
        c.RoundRect(18, 16, 46, 44, 5, ink);
        c.RoundRect(22, 20, 42, 40, 3,
                    lit > 0 ? Mix(sun, cream, 0.3f * static_cast<float>(lit)) : Hex(0x4A3F66));
        c.Polygon({14, 17, 32, 4, 50, 17}, ink);
        // The lit files count from 0, one less than the pass: pass 1 writes streetLampLit0.png and
        // pass 2 streetLampLit1.png.
        fails += Save(c, dir + (lit == 0 ? std::string("streetLamp.png")
                                         : "streetLampLit" + std::to_string(lit - 1) + ".png"));
    }
    return fails;
}

} // namespace

int GenerateStoryTextures(const std::string& root) {
    const std::string dir = root + "/Textures/";
    // Adds up the failures of 28 files. C++ does not fix the order in which these calls run, so no
    // picture may depend on another having been saved before it.
    return Lion(dir) + LionJaw(dir) + Gun(dir) + Magazine(dir) + Bullet(dir) + Targets(dir) + Photo(dir) +
           CircusPieces(dir) + Dummy(dir) + Baby(dir) + BabyPieces(dir) + Watcher(dir) + Pinwheel(dir) +
           Lantern(dir) + Glow(dir) + StreetLamp(dir);
}
