/*
 * Computes the joint angles for each move from a frame number or an amount between rest and full.
 * Run, crouch and air scale a character's proportions, while standing, pushing and signalling use
 * fixed angles. The methods keep no state, so frames can be asked for in any order.
 */
#include "Poses.h"

#include "GenerateTools.h"

#include <algorithm>
#include <cmath>

// The rows are run, crouch and air, filled by position, so reordering the fields in Proportions
// would silently change the poses.
const Proportions Poses::Player{
    {10, 38, 45, 40, 60, 12},
    {14, 18, {50, 40}, {90, 85}, {-20, -30}, 30, -20},
    {4, {30, -10}, {30, 30}, {40, 20}, {50, 50}, {120, 150}, 20, 45},
};
// A longer stride than the player's, a little more upright.
const Proportions Poses::Brother{
    {8, 42, 50, 45, 65, 14},
    {12, 16, {48, 38}, {88, 80}, {-25, -35}, 25, -15},
    {6, {35, -15}, {25, 35}, {30, 20}, {55, 45}, {110, 140}, 15, 50},
};

Pose Poses::Standing(float breath) {
    Pose p;
    p.hipDrop = breath;
    p.thigh[0] = 4, p.thigh[1] = -4;
    p.shoulder[0] = 8, p.shoulder[1] = -6, p.elbow[0] = 10, p.elbow[1] = 8;
    p.scarf = -40 + breath * 4;
    return p;
}

Pose Poses::Run(const Proportions& proportions, int frame, int frames) {
    const Proportions::Run& r = proportions.run;
    // One full turn over the cycle, so frame 0 follows the last frame smoothly. frames must not be
    // 0.
    const float ph = 2 * Pi * static_cast<float>(frame) / static_cast<float>(frames), s = std::sin(ph);
    Pose p;
    p.lean = r.lean;
    // The hip sinks twice a cycle: 0 as the legs pass each other, 3 pixels at the widest stride.
    p.hipDrop = 3 - 3 * std::fabs(std::cos(ph));
    p.thigh[0] = r.thigh * s, p.thigh[1] = -r.thigh * s;
    // The knees take turns, and max holds the resting one at 15. At frame 0 the player's near knee
    // is 15 and the far one 15 + 45 * 0.83, about 52.
    p.knee[0] = 15 + r.kneeSwing * std::max(0.0f, -std::cos(ph + 0.6f));
    p.knee[1] = 15 + r.kneeSwing * std::max(0.0f, std::cos(ph + 0.6f));
    p.shoulder[0] = -r.shoulder * s, p.shoulder[1] = r.shoulder * s;
    p.elbow[0] = p.elbow[1] = r.elbow;
    p.scarf = r.scarf + 6 * s;
    return p;
}

Pose Poses::Crouch(const Proportions& proportions, float depth) {
    const Proportions::Crouch& c = proportions.crouch;
    Pose p;
    p.lean = c.lean * depth;
    p.hipDrop = c.hipDrop * depth;
    p.thigh[0] = c.thigh[0] * depth, p.thigh[1] = c.thigh[1] * depth;
    p.knee[0] = c.knee[0] * depth, p.knee[1] = c.knee[1] * depth;
    p.shoulder[0] = c.shoulder[0] * depth, p.shoulder[1] = c.shoulder[1] * depth;
    // Elbows and scarf ignore depth, so they take their crouching angles even at depth 0.
    p.elbow[0] = p.elbow[1] = c.elbow;
    p.scarf = c.scarf;
    return p;
}

Pose Poses::Air(const Proportions& proportions, float spread, float tuck) {
    const Proportions::Air& a = proportions.air;
    Pose p;
    p.lean = a.lean;
    p.hipDrop = -2;
    // With the player at tuck 1 the near thigh goes from 30 to 60 and the near knee from 40 to 90.
    p.thigh[0] = a.thigh[0] + a.thighTuck[0] * tuck, p.thigh[1] = a.thigh[1] + a.thighTuck[1] * tuck;
    p.knee[0] = a.knee[0] + a.kneeTuck[0] * tuck, p.knee[1] = a.knee[1] + a.kneeTuck[1] * tuck;
    p.shoulder[0] = a.shoulder[0] + spread, p.shoulder[1] = a.shoulder[1] - spread;
    p.elbow[0] = p.elbow[1] = a.elbow;
    p.scarf = a.scarf;
    return p;
}

Pose Poses::Pushing(int frame, bool pull) {
    // A cycle of four frames: s is 0, 1, 0, -1, so frames 0 and 2 look alike.
    const float s = std::sin(2 * Pi * static_cast<float>(frame) / 4);
    Pose p;
    p.lean = pull ? -14 : 26;
    p.hipDrop = 4;
    p.thigh[0] = (pull ? 10 : 20) + 22 * s, p.thigh[1] = (pull ? -5 : -20) - 22 * s;
    p.knee[0] = 25 + 10 * s, p.knee[1] = 25 - 10 * s;
    p.shoulder[0] = p.shoulder[1] = pull ? 80 : 70;
    p.elbow[0] = p.elbow[1] = pull ? 5 : 15;
    p.scarf = pull ? -25 : 10;
    return p;
}

Pose Poses::Signal(int frame) {
    // frame indexes this table and must be 0 to 3. The forearm climbs from 88 degrees at frame 0
    // to 94 + 24 = 118 at frame 3.
    static const float lift[4] = {0, 8, 16, 24};
    Pose p;
    p.lean = -2;
    p.thigh[0] = 6, p.thigh[1] = -6;
    p.shoulder[0] = 88 + lift[frame] * 0.25f, p.elbow[0] = lift[frame];
    p.shoulder[1] = -8, p.elbow[1] = 10;
    p.scarf = static_cast<float>(-30 + frame * 3);
    return p;
}
