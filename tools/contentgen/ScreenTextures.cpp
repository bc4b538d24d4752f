/*
 * Draws the pictures for the splash, start, loading and pause screens, and the hint plates and
 * signs. Each painter fills a canvas from back to front, saves it and returns how many saves
 * failed, and the entry point adds these up. The pause pictures go to their own folder under the
 * root, the others to Textures. Buttons and icons are written once per state, so a change of state
 * is a change of texture.
 */
#include "ContentSet.h"
#include "Figure.h"
#include "GenerateTools.h"
#include "Palette.h"
#include "PixelFont.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace palette;

// Painted from far to near, so each row of hills hides the foot of what lies behind it, the sun
// included.
void Landscape(Canvas& c) {
    c.VerticalGradient({skyTop, skyMid, skyLow, horizon});
    c.Glow(720, 360, 300, WithAlpha(sun, 0.5f));
    c.Circle(720, 360, 52, WithAlpha(sun, 0.95f));
    c.BelowCurve([](float x) { return 400 - 40 * std::sin(x / 190) - 20 * std::sin(x / 71 + 1); }, hillsFar);
    c.BelowCurve([](float x) { return 470 - 30 * std::sin(x / 150 + 2) - 12 * std::sin(x / 43); }, hillsNear);
    // A single bell-shaped hill with its crest at x = 300, y = 520 - 60 = 460. The start screen
    // places the children by this crest, so moving it means moving them too.
    c.BelowCurve([](float x) { return 520 - 60 * std::exp(-std::pow((x - 300) / 220, 2)); }, Hex(0x2F2643));
}

// Two children on the hill: the player and the brother, as a story hint.
void Children(Canvas& c, float x, float y, float scale) {
    // Both children share this pose: the near arm reaches forward, every other limb hangs
    // straight.
    Pose p;
    p.shoulder[0] = 40, p.elbow[0] = 20, p.scarf = 10;
    // Figure draws at a fixed place in its own frame, so each child needs a separate canvas that
    // is then stamped into the scene.
    Canvas kid(Figure::Width, Figure::Height), bro(Figure::Width, Figure::Height);
    Figure::Draw(kid, p, FigureStyle{ink, inkFar, scarf, eye, 1.0f, false});
    Figure::Draw(bro, p, FigureStyle{ink, inkFar, teal, eye, 1.08f, true});
    c.Stamp(bro, x, y, scale);
    // Stamped last, the player stands in front where the two overlap. The sizes multiply: 1.08
    // against 0.92 makes the brother's limbs about 17 percent longer.
    c.Stamp(kid, x - 55 * scale, y + 8 * scale, scale * 0.92f);
}

int Splash(const std::string& dir) {
    Canvas c(1024, 576, Hex(0x120F1F));
    c.Glow(512, 250, 260, WithAlpha(skyMid, 0.6f));
    c.Circle(512, 230, 70, WithAlpha(scarf, 1));
    // A disc in the background colour bites into the one before it and leaves a crescent. It must
    // match the canvas fill and come after the first disc.
    c.Circle(540, 215, 62, Hex(0x120F1F));
    c.Circle(470, 190, 5, cream), c.Circle(560, 290, 3, cream), c.Circle(590, 180, 4, cream);
    PixelFont::DrawCentred(c, "HALVANE", 512, 350, 12, cream);
    PixelFont::DrawCentred(c, "PRESENTS", 512, 450, 4, WithAlpha(cream, 0.6f));
    return Save(c, dir + "splash.png");
}

int StartScreen(const std::string& dir) {
    int fails = 0;
    Canvas bg(1024, 576);
    Landscape(bg);
    Children(bg, 250, 290, 0.9f);
    fails += Save(bg, dir + "startBackground.png");
    // Four steps of a fade-in, at a quarter, half, three quarters and full strength. The shadow is
    // drawn first, 6 pixels right and 8 down, and fades along with the letters.
    for (int i = 0; i < 4; ++i) {
        Canvas title(1024, 256);
        const float a = static_cast<float>(i + 1) / 4.0f;
        PixelFont::DrawCentred(title, "TALVE", 512, 40, 26, WithAlpha(ink, 0.45f * a));
        PixelFont::DrawCentred(title, "TALVE", 506, 32, 26, WithAlpha(cream, a));
        fails += Save(title, dir + "startTitle" + std::to_string(i) + ".png");
    }
    for (int i = 0; i < 2; ++i) {
        Canvas prompt(1024, 96);
        // Only the first line changes between the two pictures, so swapping them makes it blink
        // while the line below stays steady.
        const float a = i == 0 ? 1.0f : 0.35f;
        PixelFont::DrawCentred(prompt, "PRESS SPACE TO BEGIN", 512, 12, 6, WithAlpha(cream, a));
        PixelFont::DrawCentred(prompt, "ENTER TO CONTINUE      ESC TO QUIT", 512, 66, 3,
                               WithAlpha(cream, 0.7f));
        fails += Save(prompt, dir + "startPrompt" + std::to_string(i) + ".png");
    }
    return fails;
}

int Loading(const std::string& dir) {
    Canvas c(1024, 576, Hex(0x120F1F));
    c.VerticalGradient({Hex(0x120F1F), Hex(0x241F3D), Hex(0x3B2C52)});
    c.Rect(0, 470, 1024, 474, WithAlpha(scarf, 0.6f));
    PixelFont::DrawCentred(c, "LOADING", 512, 500, 6, WithAlpha(cream, 0.9f));
    return Save(c, dir + "loadingBackground.png");
}

// The inner panel sits 6 pixels inside the outer one, which leaves the outer colour showing as a
// border. Both are measured from the canvas, so the plate fits any canvas size.
void Plate(Canvas& c, bool bright) {
    c.RoundRect(4, 4, static_cast<float>(c.Width()) - 4.0f, static_cast<float>(c.Height()) - 4.0f, 22,
                WithAlpha(bright ? scarf : plate, 0.92f));
    c.RoundRect(10, 10, static_cast<float>(c.Width()) - 10.0f, static_cast<float>(c.Height()) - 10.0f, 18,
                WithAlpha(bright ? Mix(scarf, sun, 0.4f) : Hex(0x3A2F52), 0.95f));
}

int Button(const std::string& path, const std::string& label, bool hover) {
    Canvas c(512, 128);
    Plate(c, hover);
    // A glyph is 7 pixels of size 6 high, 42 in all, so a top of (128 - 42) / 2 = 43 centres the
    // label. Hovering brightens the plate, so the text turns dark to stay readable.
    PixelFont::DrawCentred(c, label, 256, 43, 6, hover ? ink : cream);
    return Save(c, path);
}

int Icon(const std::string& path, bool fullScreenIcon, bool on) {
    Canvas c(128, 96);
    c.RoundRect(4, 4, 124, 92, 16, WithAlpha(plate, 0.9f));
    const Color fg = on ? scarf : cream;
    if (fullScreenIcon) {
        const float in = on ? 8 : 0;
        const float pts[4][2] = {{30, 22}, {98, 22}, {98, 74}, {30, 74}};
        for (auto& p : pts) {
            // The signs point from a corner towards the centre, so one piece of code draws all
            // four brackets. With the icon on, corner (98, 22) moves to (90, 30) and its arms run
            // to x = 74 and y = 42.
            const float sx = p[0] < 64 ? 1.0f : -1.0f, sy = p[1] < 48 ? 1.0f : -1.0f;
            const float x = p[0] + sx * in, y = p[1] + sy * in;
            c.Capsule(x, y, x + sx * 16, y, 3, fg);
            c.Capsule(x, y, x, y + sy * 12, 3, fg);
        }
    } else {
        c.Polygon({36, 38, 50, 38, 66, 24, 66, 72, 50, 58, 36, 58}, fg);
        if (on) {
            c.Capsule(78, 34, 98, 62, 3, scarf);
            c.Capsule(98, 34, 78, 62, 3, scarf);
        } else {
            // The sound wave is a whole ring whose left part is painted over in the plate colour,
            // leaving an arc on the right. That rectangle also covers the speaker, which is why
            // the speaker is drawn again afterwards.
            c.Ring(66, 48, 20, 3, WithAlpha(cream, 0.9f));
            c.Rect(40, 20, 70, 76, WithAlpha(plate, 1.0f));
            c.Polygon({36, 38, 50, 38, 66, 24, 66, 72, 50, 58, 36, 58}, fg);
        }
    }
    return Save(c, path);
}

// The largest pixel size up to `pixel` at which the text fits the hint plate's inner width.
float FittingPixel(const std::string& text, float pixel, float scale) {
    const float innerWidth = 960 * scale;
    // "HOLD SHIFT OR E NEXT TO A BOX" has 29 characters, about 1044 pixels wide at size 6, so it
    // steps down to 5.5, about 957, and fits 960. The loop stops at a size of one times the scale
    // even if the text is still too wide.
    while (pixel > scale && PixelFont::TextWidth(text, pixel) > innerWidth)
        pixel -= 0.5f * scale;
    return pixel;
}

// A hint plate of 1024 x 160 times the scale: the hints shown on screen at full size, the signs
// in the world (420 units wide, at most 336 pixels at the levels' zoom) at half, so that no
// texture is larger than it is shown.
int Hint(const std::string& path, const std::string& line1, const std::string& line2, float scale = 1) {
    Canvas c(int(1024 * scale), int(160 * scale));
    c.RoundRect(4 * scale, 4 * scale, 1020 * scale, 156 * scale, 26 * scale, WithAlpha(plate, 0.88f));
    // A lone line starts at 59 because (160 - 42) / 2 centres its 42-pixel height. With two lines
    // the text runs from 32 to 129, which leaves nearly equal margins above and below.
    PixelFont::DrawCentred(c, line1, 512 * scale, (line2.empty() ? 59 : 32) * scale,
                           FittingPixel(line1, 6 * scale, scale), cream);
    if (!line2.empty())
        PixelFont::DrawCentred(c, line2, 512 * scale, 94 * scale, FittingPixel(line2, 5 * scale, scale),
                               WithAlpha(scarf, 1));
    return Save(c, path);
}

int Pause(const std::string& root) {
    const std::string dir = root + "/animation/pause/";
    // A Canvas made without a colour is clear, so this picture shows nothing. The .DDS names here
    // go through the same SavePng call as the .png ones.
    int fails = Save(Canvas(4, 4), dir + "invisible.DDS");
    Canvas overlay(1024, 576, WithAlpha(Hex(0x120F1F), 0.72f));
    PixelFont::DrawCentred(overlay, "PAUSE", 512, 28, 8, cream);
    fails += Save(overlay, dir + "Pause.DDS");
    const char* names[3] = {"resume", "restart", "exit"};
    const char* labels[3] = {"RESUME", "RESTART", "EXIT"};
    // File names and labels are paired by index, and the suffix 2 marks the hovered version.
    for (int i = 0; i < 3; ++i) {
        fails += Button(dir + names[i] + ".DDS", labels[i], false);
        fails += Button(dir + names[i] + "2.DDS", labels[i], true);
    }
    fails += Icon(dir + "FullScreenOn.dds", true, true) + Icon(dir + "FullScreenOff.dds", true, false);
    fails += Icon(dir + "muteOn.dds", false, true) + Icon(dir + "muteOff.dds", false, false);
    // The noise frames that run during play are clear: a full-screen grain is blended over every
    // pixel of every frame, which a software rasteriser pays several milliseconds a frame for,
    // and at the faintness it had it was hardly seen. The device leaves clear textures out.
    for (int f = 0; f < 3; ++f)
        fails += Save(Canvas(64, 36), dir + "noise" + std::to_string(f) + ".png");
    return fails;
}

int Hints(const std::string& dir) {
    int fails = 0;
    fails +=
        Hint(dir + "move.DDS", "A / D  MOVE      W / SPACE  JUMP", "R RESTARTS FROM THE LAST CHECKPOINT");
    fails += Hint(dir + "moveBox.DDS", "HOLD SHIFT OR E NEXT TO A BOX", "WALK TO PUSH OR PULL IT");
    fails += Hint(dir + "clickPausa.DDS", "CLICK A BOX TO DRAW THE MASS", "OF THE BOXES WITHIN ITS CIRCLE");
    // Signs pass an empty second line to get the centred layout, and a scale of 0.5 for a 512 x 80
    // plate.
    fails += Hint(dir + "signWalk.png", "A / D  MOVE", "", 0.5f);
    fails += Hint(dir + "signPush.png", "SHIFT + WALK  PUSH", "", 0.5f);
    fails += Hint(dir + "signPull.png", "SHIFT + WALK AWAY  PULL", "", 0.5f);
    fails += Hint(dir + "signJump.png", "W / SPACE  JUMP", "", 0.5f);
    fails += Hint(dir + "signClick.png", "CLICK THE SMALL BOX", "", 0.5f);
    fails += Hint(dir + "signSlide.png", "PUSH THE RAIL BOX", "AND ITS TWIN SHRINKS", 0.5f);
    return fails;
}

} // namespace

int GenerateScreenTextures(const std::string& root) {
    const std::string dir = root + "/Textures/";
    // Every group runs even when an earlier one failed. The order does not matter, since no group
    // reads what another wrote.
    return Splash(dir) + StartScreen(dir) + Loading(dir) + Pause(root) + Hints(dir);
}
