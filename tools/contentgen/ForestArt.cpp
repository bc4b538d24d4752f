// The forest level: a moonlit wood of pines and great trunks, mossy floors, branches and logs,
// the lantern that hushes the wood, the light at its end, and the night wind with its crickets.
#include "ContentSet.h"
#include "Downsample.h"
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

const Color moss = Hex(0x5E8A6A), mossDark = Hex(0x35584C), pine = Hex(0x1F2A3A), pineFar = Hex(0x34405A);
const Color bark = Hex(0x4A3442), barkDark = Hex(0x2C2030), barkLight = Hex(0x6A4C5A);
const Color moon = Hex(0xE8F0E0), mist = Hex(0x9AB3B8);

// Blends the samples rendered past the loop's end into its start, so the loop has no seam.
// A pine of three tiers standing on y = base.
void Pine(Canvas& c, float x, float base, float h, float half, Color col) {
    for (int tier = 0; tier < 3; ++tier) {
        const float top = base - h + static_cast<float>(tier) * h * 0.22f,
                    bottom = base - h * (0.42f - static_cast<float>(tier) * 0.19f);
        const float w = half * (0.55f + static_cast<float>(tier) * 0.3f);
        c.Polygon({x, top, x + w, bottom, x - w, bottom}, col);
    }
    c.Rect(x - half * 0.08f, base - h * 0.2f, x + half * 0.08f, base, col);
}

int Backdrops(const std::string& dir) {
    int fails = 0;
    Canvas sky(1024, 576);
    sky.VerticalGradient({Hex(0x0F1428), Hex(0x1E2A48), Hex(0x3E4A6E), Mix(mist, skyLow, 0.35f)});
    sky.Glow(760, 130, 200, WithAlpha(moon, 0.25f));
    sky.Circle(760, 130, 42, moon);
    sky.Circle(744, 120, 8, WithAlpha(mist, 0.5f)), sky.Circle(776, 146, 6, WithAlpha(mist, 0.5f));
    Noise n{3};
    for (int i = 0; i < 140; ++i) {
        const float x = n.Next() * 1024, y = n.Next() * 320, r = 0.6f + n.Next() * 1.2f;
        sky.Circle(x, y, r, WithAlpha(moon, 0.25f + 0.6f * n.Next() * (1 - y / 320)));
    }
    fails += Save(sky, dir + "forestSky.png");

    // The parallax layers are drawn far wider than the part that ever shows, because sprites are
    // culled by their world box: that box must reach every camera position of the level.
    Canvas far(4096, 384);
    Noise t{17};
    for (float x = 0; x < 4110; x += 18 + t.Next() * 30) {
        const float h = 120 + t.Next() * 170;
        Pine(far, x, 292 + t.Next() * 20, h, 22 + h * 0.1f, pineFar);
    }
    far.Rect(0, 302, 4096, 384, pineFar);
    for (int y = 172; y < 384; ++y) // mist at the feet of the far wood
        for (int x = 0; x < 4096; x += 1)
            far.Blend(x, y, mist, 0.18f * static_cast<float>(y - 172) / 212.0f);
    fails += Save(far, dir + "forestFar.png");

    // Middle wood: trunks in silhouette under a ragged canopy, in the mist's blue-grey, so that
    // the dark figures walking in front of it stand out from it.
    Canvas mid(4096, 256);
    Noise m{23};
    const Color midPine = Mix(pine, mist, 0.3f);
    for (float x = 10; x < 4096; x += 40 + m.Next() * 70) {
        const float w = 5 + m.Next() * 9;
        mid.Rect(x - w, 40, x + w, 256, Mix(midPine, Mix(Hex(0x2A2E48), mist, 0.3f), m.Next() * 0.5f));
    }
    for (float x = 0; x < 4096; x += 14)
        mid.Circle(x, 38 + 10 * std::sin(x * 0.05f) + 6 * m.Next(), 12 + m.Next() * 14, midPine);
    fails += Save(mid, dir + "forestMid.png");
    return fails;
}

int Floors(const std::string& dir) {
    int fails = 0;
    Canvas ground(64, 256);
    ground.VerticalGradient({Hex(0x3A3248), Hex(0x2A2438), Hex(0x1C1828), Hex(0x141220)});
    ground.Rect(0, 0, 64, 10, moss);
    ground.Rect(0, 10, 64, 16, mossDark);
    for (int b = 0; b < 6; ++b)
        ground.Rect(0, 50 + static_cast<float>(b) * 34.0f, 64, 52 + static_cast<float>(b) * 34.0f,
                    WithAlpha(Hex(0x0E0C18), 0.35f));
    fails += Save(ground, dir + "forestGround.png");

    Canvas wall(128, 64);
    for (int i = 0; i < 8; ++i)
        wall.Rect(static_cast<float>(i) * 16.0f, 0, static_cast<float>(i) * 16.0f + 16, 64,
                  i % 2 ? bark : barkDark);
    fails += Save(wall, dir + "forestWall.png");

    Canvas rock(256, 256);
    rock.RoundRect(0, 0, 256, 256, 20, Hex(0x3E3A54));
    Noise n{41};
    for (int i = 0; i < 40; ++i) {
        const float x = n.Next() * 256, y = 30 + n.Next() * 220, r = 10 + n.Next() * 26;
        rock.Circle(x, y, r, WithAlpha(n.Next() < 0.5f ? Hex(0x4A4662) : Hex(0x2E2A42), 0.7f));
    }
    rock.RoundRect(0, 0, 256, 22, 10, moss);
    rock.Rect(0, 16, 256, 24, mossDark);
    fails += Save(rock, dir + "forestRock.png");

    Canvas stump(96, 160);
    stump.RoundRect(4, 8, 92, 160, 8, bark);
    for (int i = 0; i < 5; ++i)
        stump.Rect(14 + static_cast<float>(i) * 16.0f, 20, 17 + static_cast<float>(i) * 16.0f, 160,
                   WithAlpha(barkDark, 0.8f));
    stump.RoundRect(0, 0, 96, 18, 8, barkLight);
    stump.RoundRect(10, 3, 86, 14, 6, Hex(0xB08A78));
    stump.Ring(48, 8, 14, 2, WithAlpha(barkLight, 0.9f));
    fails += Save(stump, dir + "forestStump.png");

    Canvas branch(256, 24);
    branch.RoundRect(0, 2, 256, 24, 8, bark);
    branch.Rect(0, 14, 256, 24, barkDark);
    branch.RoundRect(0, 0, 256, 8, 4, moss);
    fails += Save(branch, dir + "forestBranch.png");

    // The trunks stand behind the walking line in moonlit bark, lighter than the figures that
    // climb in front of them. Opaque to the edge, so that the device draws them without blending.
    Canvas trunk(56, 256);
    const Color moonBark = Mix(bark, mist, 0.3f);
    trunk.Rect(0, 0, 56, 256, Mix(bark, mist, 0.18f));
    for (int i = 0; i < 5; ++i)
        trunk.Rect(6 + static_cast<float>(i) * 10.0f, 0, 10 + static_cast<float>(i) * 10.0f, 256,
                   WithAlpha(moonBark, 0.9f));
    trunk.Rect(0, 0, 6, 256, WithAlpha(moss, 0.35f));
    fails += Save(trunk, dir + "forestTrunk.png");
    return fails;
}

int Props(const std::string& dir) {
    int fails = 0;
    // A cut log standing on end: its rings face the player.
    Canvas log(96, 108);
    log.RoundRect(2, 2, 94, 106, 14, barkDark);
    log.RoundRect(8, 8, 88, 100, 10, Hex(0xB08A78));
    for (int r = 0; r < 4; ++r)
        log.Ring(48, 54, 8 + static_cast<float>(r) * 9.0f, 2, WithAlpha(woodDark, 0.7f));
    log.RoundRect(2, 2, 94, 14, 6, moss);
    fails += Save(Downsample(log, 84, 96), dir + "forestLog.png");

    // The lantern: a jar of fireflies, the click box that hushes the wood.
    Canvas lantern(64, 64);
    lantern.Glow(32, 36, 30, WithAlpha(Mix(sun, moss, 0.3f), 0.6f));
    lantern.RoundRect(8, 10, 56, 62, 10, WithAlpha(mist, 0.55f));
    lantern.RoundRect(14, 2, 50, 12, 3, bark);
    for (int i = 0; i < 6; ++i)
        lantern.Circle(static_cast<float>(18 + (i * 37) % 30), static_cast<float>(22 + (i * 23) % 34), 2.6f,
                       Mix(sun, cream, 0.5f));
    lantern.Ring(32, 38, 24, 2, WithAlpha(tealLight, 0.7f));
    fails += Save(Downsample(lantern, 48, 48), dir + "forestLantern.png");

    Canvas fly(32, 32);
    fly.Glow(16, 16, 16, WithAlpha(Mix(sun, moss, 0.25f), 1.0f));
    fly.Glow(16, 16, 7, WithAlpha(Mix(sun, cream, 0.5f), 1.0f));
    fly.Circle(16, 16, 3, Mix(sun, cream, 0.7f));
    fails += Save(fly, dir + "forestFirefly.png");

    Canvas light(256, 256);
    light.Glow(128, 128, 128, WithAlpha(cream, 0.7f));
    light.Glow(128, 128, 60, WithAlpha(moon, 0.9f));
    fails += Save(light, dir + "forestLight.png");

    // The last flash: an opaque white light that fills the screen, brightest in the middle.
    Canvas flash(256, 144, Mix(moon, cream, 0.35f));
    flash.Glow(128, 72, 128, WithAlpha(Hex(0xFFFFFF), 0.9f));
    fails += Save(flash, dir + "forestFlash.png");
    return fails;
}

int Signs(const std::string& dir) {
    return SaveSignPlate(dir + "forestSignLog.png", "PUSH THE LOG TO THE STUMP", "CLIMB IT TO GO ON") +
           SaveSignPlate(dir + "forestSignLantern.png", "CLICK THE LANTERN",
                         "IT TAKES THE MASS OF THE BOX IN THE PIT");
}

// Night wind through the pines with crickets, eight seconds that loop.
std::vector<float> Night() {
    const float rate = float(WavWriter::SampleRate), len = 8.0f;
    const size_t count = size_t(len * rate), fade = size_t(0.5f * rate);
    std::vector<float> out(count + fade);
    uint32_t state = 4242;
    auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    };
    float low = 0;
    for (size_t i = 0; i < count + fade; ++i) {
        const float t = static_cast<float>(i) / rate;
        low += (noise() - low) * 0.015f;
        const float gust = 0.55f + 0.45f * std::sin(TwoPi * t / len) * std::sin(TwoPi * 3 * t / len);
        float v = 2.4f * low * gust;
        // A cricket: bursts of a 4.4 kHz tone, three chirps a second, fading in and out over the loop.
        const float chirp = std::fmod(t * 3, 1.0f) < 0.12f ? 1.0f : 0.0f;
        const float pulse = 0.5f + 0.5f * std::sin(TwoPi * 30 * t);
        v += 0.05f * chirp * pulse * std::sin(TwoPi * 4400 * t) * (0.5f - 0.5f * std::cos(TwoPi * t / len));
        out[i] = v;
    }
    LoopSeamlessly(out, fade);
    return out;
}

} // namespace

int GenerateForestContent(const std::string& root) {
    const std::string dir = root + "/Textures/";
    int fails = Backdrops(dir) + Floors(dir) + Props(dir) + Signs(dir);
    fails += Save(Night(), root + "/Audio/ForestNight.wav");
    return fails;
}
