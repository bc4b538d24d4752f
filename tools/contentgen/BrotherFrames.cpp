// The brother's frames beyond his idle and walk: running, jumping, falling, landing and the
// signal he gives with his arm held out level.
#include "ContentSet.h"
#include "Figure.h"
#include "GenerateTools.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A long-striding run, a little more upright than the player's.
Pose Run(int frame, int frames) {
    const float ph = 2 * Pi * frame / frames, s = std::sin(ph);
    Pose p;
    p.lean = 8;
    p.hipDrop = 3 - 3 * std::fabs(std::cos(ph));
    p.thigh[0] = 42 * s, p.thigh[1] = -42 * s;
    p.knee[0] = 15 + 50 * std::max(0.0f, -std::cos(ph + 0.6f));
    p.knee[1] = 15 + 50 * std::max(0.0f, std::cos(ph + 0.6f));
    p.shoulder[0] = -45 * s, p.shoulder[1] = 45 * s;
    p.elbow[0] = p.elbow[1] = 65;
    p.scarf = 14 + 6 * s;
    return p;
}

Pose Crouch(float depth) {
    Pose p;
    p.lean = 12 * depth;
    p.hipDrop = 16 * depth;
    p.thigh[0] = 48 * depth, p.thigh[1] = 38 * depth;
    p.knee[0] = 88 * depth, p.knee[1] = 80 * depth;
    p.shoulder[0] = -25 * depth, p.shoulder[1] = -35 * depth, p.elbow[0] = p.elbow[1] = 25;
    p.scarf = -15;
    return p;
}

// Off the ground: arms up and out by `spread`, legs drawn in by `tuck` (0 to 1).
Pose Air(float spread, float tuck) {
    Pose p;
    p.lean = 6;
    p.hipDrop = -2;
    p.thigh[0] = 35 + 25 * tuck, p.thigh[1] = -15 + 35 * tuck;
    p.knee[0] = 30 + 55 * tuck, p.knee[1] = 20 + 45 * tuck;
    p.shoulder[0] = 110 + spread, p.shoulder[1] = 140 - spread, p.elbow[0] = p.elbow[1] = 15;
    p.scarf = 50;
    return p;
}

// Standing with the near arm held out level toward the goal, the hand rising and falling.
Pose Signal(int frame) {
    static const float lift[4] = {0, 8, 16, 24};
    Pose p;
    p.lean = -2;
    p.thigh[0] = 6, p.thigh[1] = -6;
    p.shoulder[0] = 88 + lift[frame] * 0.25f, p.elbow[0] = lift[frame];
    p.shoulder[1] = -8, p.elbow[1] = 10;
    p.scarf = -30 + frame * 3;
    return p;
}

int Frame(const std::string& path, const Pose& pose, const FigureStyle& style) {
    Canvas c(Figure::Width, Figure::Height);
    Figure::Draw(c, pose, style);
    return c.SavePng(path) ? 0 : 1;
}

} // namespace

int GenerateBrotherFrames(const std::string& root) {
    using namespace palette;
    const std::string dir = root + "/Textures/brother";
    const FigureStyle style{ink, inkFar, teal, eye, 1.08f, true};
    int fails = 0;
    auto f = [&](const std::string& name, const Pose& p) { fails += Frame(dir + name + ".png", p, style); };
    for (int i = 0; i < 6; ++i)
        f("Run" + std::to_string(i), Run(i, 6));
    f("Jump0", Crouch(1.0f));
    Pose launch = Air(0, 0);
    launch.thigh[0] = 12, launch.thigh[1] = -12, launch.knee[0] = launch.knee[1] = 5;
    f("Jump1", launch);
    f("Fall0", Air(-10, 0.25f)), f("Fall1", Air(10, 0.35f));
    f("Land0", Crouch(0.8f)), f("Land1", Crouch(0.35f));
    for (int i = 0; i < 4; ++i)
        f("Signal" + std::to_string(i), Signal(i));
    return fails;
}
