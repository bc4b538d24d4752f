/*
 * Turns a pose of joint angles into capsules and circles on a canvas. The hip is placed first: the
 * legs hang from it, the spine rises from it to shoulder, neck and head, and the arms hang from
 * the shoulder. Each joint is found from an earlier one by an angle and a length, so moving the
 * hip carries the whole figure. Later shapes cover earlier ones.
 */
#include "Figure.h"

#include "objects/Angle.h"

#include <cmath>

namespace {

struct P {
    float x, y;
};

// y grows downwards, so 0 degrees points down the canvas and 180 points up.
P Along(P from, float angleDeg, float length) {
    const float a = angleDeg * Angle::Pi / 180;
    return {from.x + std::sin(a) * length, from.y + std::cos(a) * length};
}

void Limb(Canvas& c, P root, float a1, float a2, float l1, float l2, float r, Color col, bool foot) {
    const P joint = Along(root, a1, l1);
    const P end = Along(joint, a2, l2);
    c.Capsule(root.x, root.y, joint.x, joint.y, r, col);
    c.Capsule(joint.x, joint.y, end.x, end.y, r * 0.9f, col);
    if (foot)
        c.Capsule(end.x - 1, end.y, end.x + 9, end.y, r * 0.8f, col);
}

} // namespace

void Figure::Draw(Canvas& c, const Pose& pose, const FigureStyle& s) {
    const float k = s.size;
    const float thigh = 37 * k, shin = 35 * k, upper = 25 * k, fore = 24 * k;
    // The hip height follows the leg length, so straight legs end at y = 186 at any size: at size
    // 1 the hip is at 190 - 76 = 114, and 114 + 72 = 186.
    const P hip{64, 190 - (thigh + shin + 4) + pose.hipDrop};
    const P neck = Along(hip, 180 - pose.lean, 50 * k);
    const P shoulder = Along(hip, 180 - pose.lean, 44 * k);
    const P head = Along(neck, 180 - pose.lean * 0.6f, 21 * k);

    // Far limbs first, then the body, then the near limbs.
    Limb(c, shoulder, pose.shoulder[1], pose.shoulder[1] + pose.elbow[1], upper, fore, 6 * k, s.farLimb,
         false);
    // The knee is subtracted where the elbow is added: a thigh at 34 with a knee of 20 puts the
    // shin at 14.
    Limb(c, hip, pose.thigh[1], pose.thigh[1] - pose.knee[1], thigh, shin, 8 * k, s.farLimb, true);

    // Scarf tail, trailing behind the neck.
    const float sa = (180 + pose.scarf) * Angle::Pi / 180;
    const P tail1{neck.x + std::cos(sa) * 20 * k, neck.y - std::sin(sa) * 20 * k};
    const P tail2{tail1.x + std::cos(sa + 0.35f) * 16 * k, tail1.y - std::sin(sa + 0.35f) * 16 * k + 3};
    c.Capsule(neck.x, neck.y + 2, tail1.x, tail1.y, 5 * k, s.scarf);
    c.Capsule(tail1.x, tail1.y, tail2.x, tail2.y, 4 * k, s.scarf);

    c.Capsule(hip.x, hip.y, neck.x, neck.y + 6, 14 * k, s.body);
    c.Circle(head.x, head.y, 19 * k, s.body);
    if (s.cap) {
        // Keeping only dy below 0 leaves the upper half of a disc, a dome.
        c.Shape(head.x - 21 * k, head.y - 26 * k, head.x + 21 * k, head.y, s.scarf, [=](float x, float y) {
            const float dx = x - head.x, dy = y - (head.y - 3 * k);
            return dy < 0 && dx * dx + dy * dy <= 20.5f * k * 20.5f * k;
        });
        c.Circle(head.x - 4 * k, head.y - 24 * k, 5 * k, s.scarf);
    }
    c.Capsule(neck.x - 11 * k, neck.y + 2, neck.x + 11 * k, neck.y + 2, 5.5f * k, s.scarf);
    c.Circle(head.x + 9 * k, head.y - 2 * k, 2.6f * k, s.eye);

    Limb(c, hip, pose.thigh[0], pose.thigh[0] - pose.knee[0], thigh, shin, 8 * k, s.body, true);
    Limb(c, shoulder, pose.shoulder[0], pose.shoulder[0] + pose.elbow[0], upper, fore, 6 * k, s.body, false);
}
