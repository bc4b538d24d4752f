// The end: a dark corridor that lights up, the long shaft with its lights, the bright floor far
// below; the opening credits of the intro; the heartbeat of the fall.
#include "ContentSet.h"
#include "Downsample.h"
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

// The end's own colours: the dusk palette sunk into a deep blue night, and the one warm light.
const Color voidTop = Hex(0x0B0A18), voidMid = Hex(0x17163A), voidLow = Hex(0x22204F);
const Color wallDark = Hex(0x141230), wallEdge = Hex(0x3C3A7A), glowBlue = Hex(0x8FB8F2);
const Color warm = Hex(0xFFE2B0);

int Backdrop(const std::string& dir) {
    Canvas c(1024, 576);
    c.VerticalGradient({voidTop, voidMid, voidLow, voidMid});
    Noise n{16};
    for (int i = 0; i < 160; ++i) {
        const float x = n.Next() * 1024, y = n.Next() * 576;
        c.Circle(x, y, 0.6f + n.Next() * 1.3f,
                 WithAlpha(Mix(cream, glowBlue, n.Next()), 0.2f + 0.5f * n.Next()));
    }
    c.Glow(300, 420, 260, WithAlpha(skyMid, 0.25f));
    c.Glow(780, 160, 220, WithAlpha(Hex(0x3A4F8A), 0.3f));
    return Save(c, dir + "endBackground.png");
}

int Walls(const std::string& dir) {
    int fails = 0;
    // The shaft walls are drawn up to 19000 units tall: only the horizontal profile matters.
    Canvas wall(64, 8);
    for (int x = 0; x < 64; ++x) {
        const float u = static_cast<float>(x) / 63.0f, edge = std::min(u, 1 - u);
        const Color c = edge < 0.06f ? wallEdge : Mix(wallDark, voidTop, 0.5f + 0.5f * std::sin(u * Pi * 5));
        for (int y = 0; y < 8; ++y)
            wall.Blend(x, y, c, 1);
    }
    fails += Save(wall, dir + "endWall.png");

    Canvas floor(256, 512);
    floor.VerticalGradient({wallDark, voidTop, voidTop});
    floor.Rect(0, 0, 256, 8, glowBlue);
    floor.Rect(0, 8, 256, 16, WithAlpha(wallEdge, 0.9f));
    for (int x = 0; x < 256; x += 64)
        floor.Rect(float(x), 16, static_cast<float>(x) + 2.0f, 512, WithAlpha(wallEdge, 0.35f));
    fails += Save(floor, dir + "endFloor.png");

    // The light at the bottom of the shaft.
    Canvas light(256, 256);
    light.Glow(128, 128, 128, WithAlpha(warm, 1));
    light.Glow(128, 128, 60, WithAlpha(Hex(0xFFFFFF), 1));
    fails += Save(light, dir + "endBottomLight.png");
    return fails;
}

// Far behind the corridor the earlier places drift by as faint outlines: the crib, the circus
// tent, the forest's trees, and the two brothers' door of light at the end. Drawn 12000 x 1000
// world units from 2048 x 192 pixels (2.7 times wider per pixel than tall).
int Memories(const std::string& dir) {
    Canvas c(2048, 192);
    const float sq = 1.0f / 1.13f;
    const Color line = WithAlpha(glowBlue, 0.25f), fill = WithAlpha(wallEdge, 0.3f);
    // The corridor shows the columns 500 to 1400 of the layer.
    const float cx = 580; // the crib
    c.RoundRect(cx - 40 * sq, 130, cx + 40 * sq, 170, 4, fill);
    for (int i = -4; i <= 4; ++i)
        c.Rect(cx + static_cast<float>(i * 9) * sq - 1, 118, cx + static_cast<float>(i * 9) * sq + 1, 170,
               line);
    c.Rect(cx - 44 * sq, 114, cx + 44 * sq, 119, line);
    const float tx = 820; // the circus tent and its flag
    c.Polygon({tx, 90, tx + 70 * sq, 170, tx - 70 * sq, 170}, fill);
    c.Polygon({tx, 90, tx + 14 * sq, 170, tx - 14 * sq, 170}, line);
    c.Rect(tx - 1, 74, tx + 1, 92, line);
    c.Polygon({tx + 1, 74, tx + 14 * sq, 78, tx + 1, 83}, line);
    for (float x : {1060.0f, 1100.0f, 1150.0f}) { // the forest
        for (int tier = 0; tier < 3; ++tier) {
            const float top = static_cast<float>(96 + tier * 18),
                        bottom = static_cast<float>(126 + tier * 18),
                        half = static_cast<float>(10 + tier * 6) * sq;
            c.Polygon({x, top, x + half, bottom, x - half, bottom}, fill);
        }
        c.Rect(x - 2, 162, x + 2, 170, fill);
    }
    const float dx = 1350; // the door of light
    c.Glow(dx, 130, 60, WithAlpha(warm, 0.35f));
    c.RoundRect(dx - 20 * sq, 100, dx + 20 * sq, 170, 8, WithAlpha(warm, 0.55f));
    return Save(c, dir + "endMemories.png");
}

// The six kinds of light that answer the player.
int Lights(const std::string& dir) {
    int fails = 0;
    // A lantern whose beam points along +x: turned to face the player.
    Canvas eye(256, 128);
    eye.Polygon({110, 64, 256, 8, 256, 120}, WithAlpha(glowBlue, 0.18f));
    eye.Polygon({110, 64, 256, 30, 256, 98}, WithAlpha(glowBlue, 0.22f));
    eye.Circle(96, 64, 30, wallEdge);
    eye.Circle(100, 64, 20, Mix(glowBlue, cream, 0.5f));
    eye.Circle(106, 64, 8, ink);
    fails += Save(Downsample(eye, 160, 80), dir + "endEye.png");

    // A spinning star.
    Canvas star(128, 128);
    star.Glow(64, 64, 64, WithAlpha(glowBlue, 0.5f));
    std::vector<float> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * Pi / 5, r = i % 2 ? 20 : 56;
        pts.push_back(64 + r * std::cos(a)), pts.push_back(64 + r * std::sin(a));
    }
    star.Polygon(pts, Mix(glowBlue, cream, 0.6f));
    star.Circle(64, 64, 10, Hex(0xFFFFFF));
    fails += Save(Downsample(star, 64, 64), dir + "endStar.png");

    // A lamp on its cord, the cord's top at the picture's centre line so it swings from there.
    Canvas lamp(128, 256);
    lamp.Rect(62, 0, 66, 180, wallEdge);
    lamp.Glow(64, 200, 60, WithAlpha(warm, 0.6f));
    lamp.Polygon({40, 200, 88, 200, 76, 176, 52, 176}, wallEdge);
    lamp.Circle(64, 206, 12, warm);
    fails += Save(Downsample(lamp, 64, 128), dir + "endLamp.png");

    // An orb that brightens as the player walks on.
    Canvas orb(128, 128);
    orb.Glow(64, 64, 64, WithAlpha(warm, 0.7f));
    orb.Circle(64, 64, 18, WithAlpha(Mix(warm, Hex(0xFFFFFF), 0.5f), 1));
    fails += Save(Downsample(orb, 96, 96), dir + "endOrb.png");

    // A bulb that mostly glows dim and now and then flares.
    for (int k = 0; k < 3; ++k) {
        Canvas bulb(128, 128);
        const float bright = k == 0 ? 0.25f : (k == 1 ? 1.0f : 0.7f);
        bulb.Glow(64, 64, 64, WithAlpha(Mix(glowBlue, cream, 0.5f), bright));
        bulb.Circle(64, 64, 14, WithAlpha(Mix(wallEdge, cream, bright), 1));
        fails += Save(Downsample(bulb, 64, 64), dir + "endBulb" + std::to_string(k) + ".png");
    }

    // A heart-shaped light that sounds the end.
    Canvas heart(128, 128);
    heart.Glow(64, 64, 64, WithAlpha(scarf, 0.55f));
    heart.Shape(24, 24, 104, 104, Mix(scarf, warm, 0.4f), [](float x, float y) {
        const float u = (x - 64) / 34, v = -(y - 60) / 34;
        const float a = u * u + v * v - 1;
        return a * a * a - u * u * v * v * v < 0;
    });
    fails += Save(Downsample(heart, 80, 80), dir + "endHeart.png");
    return fails;
}

int Credits(const std::string& dir) {
    const char* lines[6][2] = {{"TALVE", ""},
                               {"A GAME ABOUT TWO BROTHERS", ""},
                               {"ENGINE AND GAME", "WRITTEN BY THE TALVE TEAM"},
                               {"EVERY PICTURE", "DRAWN BY CODE"},
                               {"EVERY SOUND", "MADE BY CODE"},
                               {"FIND YOUR BROTHER", ""}};
    int fails = 0;
    for (int i = 0; i < 6; ++i) {
        Canvas c(1024, 160);
        const float big =
            i == 0 ? 20 : std::min(7.0f, 1000 / (6.0f * static_cast<float>(std::string(lines[i][0]).size())));
        const float top = lines[i][1][0] ? 30 : (i == 0 ? 10 : 58);
        PixelFont::DrawCentred(c, lines[i][0], 514, top + 4, big, WithAlpha(ink, 0.5f));
        PixelFont::DrawCentred(c, lines[i][0], 512, top, big, cream);
        if (lines[i][1][0])
            PixelFont::DrawCentred(c, lines[i][1], 512, top + 64, 5, WithAlpha(scarf, 1));
        fails += Save(Downsample(c, 800, 125), dir + "credit" + std::to_string(i) + ".png");
    }
    return fails;
}

// The end's ambience: a slow heartbeat over a low drone, 8 s that loop (two beats a cycle of
// 2 s, partials with whole cycles in 8 s).
std::vector<float> Heartbeat() {
    return Render(8.0f, [](float t) {
        float v = 0.12f * std::sin(2 * Pi * 55 * t) * (0.7f + 0.3f * std::sin(2 * Pi * t / 8)) +
                  0.06f * std::sin(2 * Pi * 82.5f * t);
        const float c = std::fmod(t, 2.0f);
        for (float s : {0.0f, 0.28f}) {
            const float dt = c - s;
            if (dt >= 0 && dt < 0.25f)
                v += 0.6f * std::sin(2 * Pi * (60 - 60 * dt) * dt) * std::exp(-dt * 22) * (s == 0 ? 1 : 0.7f);
        }
        return v;
    });
}

} // namespace

int GenerateEndArt(const std::string& root) {
    const std::string dir = root + "/Textures/";
    int fails = Backdrop(dir) + Memories(dir) + Walls(dir) + Lights(dir) + Credits(dir);
    const std::string audio = root + "/Audio/";
    fails += Save(Heartbeat(), audio + "EndLoop.wav");
    return fails;
}
