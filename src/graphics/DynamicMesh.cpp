/*
 * Builds and draws a waving ribbon of triangles from a source towards a target. Rebuild samples
 * the wave into points and normals and sets built, without which Draw returns at once. Draw then
 * advances the clocks, measures the distance, turns it into a fade and widens the points into
 * vertices. It moves waveTime but not the points, so the wave's shape changes only when Rebuild is
 * called again.
 */
#include "graphics/DynamicMesh.h"

#include "graphics/IStagedBox.h"
#include "objects/Angle.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/Rectangle.h"

#include <algorithm>
#include <cmath>

namespace {

using Angle::HalfPi;
using Angle::Pi;
using Angle::TwoPi;

// The line's direction rotated by -90 degrees, normalised; (0, 0) for a zero-length line.
Vec2 UnitNormal(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length == 0.0f)
        return {0, 0};
    return {d.y / length, -d.x / length};
}

Vec2 Normalised(Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length == 0.0f ? Vec2{0, 0} : Vec2{v.x / length, v.y / length};
}

float Taper(float f, float taper) {
    if (f < taper)
        return f / taper;
    if (1 - f < taper)
        return (1 - f) / taper;
    return 1;
}

// Makes the ribbon transparent around its middle once the target is beyond the fade radius.
float Break(float f, float t, float k) {
    // With t = 1 the result falls from 1 at k to 0 at the middle; the second branch mirrors it
    // back to 1 at 1 - k.
    if (k < f && f <= 0.5f)
        return 1 - (std::sin(HalfPi - (1 - (f - k) / (0.5f - k)) * t * Pi) + 1) * 0.5f;
    if (0.5f < f && f < 1 - k)
        return 1 - (std::sin(HalfPi - ((f - 0.5f) / ((1 - k) - 0.5f)) * t * Pi) + 1) * 0.5f;
    return t;
}

float SquaredDistance(Vec2 a, Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

void DynamicMesh::Rebuild(GameObject* newTarget) {
    if (!newTarget)
        return;
    auto* targetTransform = newTarget->Get<CompTransform>();
    if (!targetTransform || !source)
        return;
    built = true;
    targetPosition = targetTransform->position;
    target = newTarget;

    pointCount = std::clamp(segments, 0, MaxSegments) + 2;
    if (points.size() != static_cast<size_t>(pointCount)) {
        points.assign(static_cast<size_t>(pointCount), Vec2{0, 0});
        normals.assign(static_cast<size_t>(pointCount), Vec2{0, 0});
    }

    Vec2 s = source->position;
    Vec2 d = targetPosition - s;
    Vec2 n = UnitNormal(s, targetPosition);
    float phase = waveSpeed * waveTime;
    for (int i = 0; i < pointCount; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(pointCount);
        // The cosine is 0 at w = 0 and 1 at w = 0.5, which pins the ribbon to the source and lets
        // it swing widest in the middle.
        float offset = radius * std::sin(w * TwoPi * period + phase) * std::cos(w * Pi - HalfPi);
        points[i] = s + d * w + n * offset;
    }
    // The ends touch only one segment, so they take the straight line's normal; inner points
    // average their two segments, which lets neighbouring quads share an edge.
    normals[0] = n;
    normals[pointCount - 1] = n;
    for (int i = 1; i < pointCount - 1; ++i)
        normals[i] = Normalised(UnitNormal(points[i - 1], points[i]) + UnitNormal(points[i], points[i + 1]));
}

void DynamicMesh::Advance(float dt) {
    waveTime += dt;
    pulseTime += dt;
    pulseFraction = pulseTime / pulsePeriod;
    // Uses the vertex count of the previous build, as Advance runs first. With 60 vertices,
    // fraction 0.5 and width 12 it is 29.5 - 6, cut to 23.
    pulseIndex = static_cast<int>(static_cast<float>(vertexCount - 1) * pulseFraction -
                                  static_cast<float>(pulseWidth / 2));
}

float DynamicMesh::Fade(float distance) const {
    // Full up to the radius, half at 1.5 times it and gone at twice.
    float fade = 1 - (distance - fadeRadius) / fadeRadius;
    // A radius and distance of 0 give 0 / 0, and clamp would let the NaN through.
    if (std::isnan(fade))
        return 0;
    return std::clamp(fade, 0.0f, 1.0f);
}

void DynamicMesh::BuildVertices(float distance, float fade) {
    int wanted = pointCount >= 2 ? 6 * (pointCount - 1) : 0;
    if (vertices.size() != static_cast<size_t>(wanted))
        vertices.assign(static_cast<size_t>(wanted), MeshVertex{});
    vertexCount = wanted;
    if (wanted == 0 || points.size() < static_cast<size_t>(pointCount))
        return;

    bool broken = distance > fadeRadius;
    // The left edge of the gap: 0.4 at the fade radius, 0.15 at 1.5 times it and -0.1 at twice, so
    // the gap widens towards both ends.
    float k = 0.5f - (distance - fadeRadius) / (2 * fadeRadius) - 0.1f;
    float count = static_cast<float>(vertexCount);
    for (int j = 0; j + 1 < pointCount; ++j) {
        int i = 6 * j;
        float f0 = static_cast<float>(i) / count;
        float f1 = static_cast<float>(i + 1) / count;
        float tA = Taper(f0, taper), tB = Taper(f1, taper);
        if (broken) {
            tA = Break(f0, tA, k);
            tB = Break(f1, tB, k);
        }
        float h = thickness;
        if (pulseIndex - pulseWidth <= i && i <= pulseIndex + pulseWidth) {
            // reach is 1 at the pulse's centre and 0 at its edges, so the thickness peaks at 1 +
            // pulseGain times normal.
            float reach = 1 - static_cast<float>(std::abs(i - pulseIndex)) / static_cast<float>(pulseWidth);
            h = thickness + pulseGain * thickness * std::sin(reach * HalfPi);
        }
        float scroll = 2 * textureSpeed;
        // Any fading cancels the pulse and slows the scrolling to an eighth.
        if (!(fade >= 1)) {
            h = thickness;
            scroll = 0.25f * textureSpeed;
        }
        std::uint32_t cA = WhiteWithAlpha(AlphaByte(fade * tA));
        std::uint32_t cB = WhiteWithAlpha(AlphaByte(fade * tB));
        float uA = (f0 + scroll * waveTime) * static_cast<float>(repeat);
        float uB = (f1 + scroll * waveTime) * static_cast<float>(repeat);
        Vec2 p = points[j], q = points[j + 1], nP = normals[j] * h, nQ = normals[j + 1] * h;
        MeshVertex* v = &vertices[static_cast<size_t>(i)];
        v[0] = {p.x + nP.x, p.y + nP.y, 0, cA, uA, 0};
        v[1] = {p.x - nP.x, p.y - nP.y, 0, cA, uA, 1};
        v[2] = {q.x - nQ.x, q.y - nQ.y, 0, cB, uB, 1};
        v[3] = v[2];
        v[4] = {q.x + nQ.x, q.y + nQ.y, 0, cB, uB, 0};
        v[5] = v[0];
    }
}

float DynamicMesh::BoxDistance(const CompTransform& from, const GameObject& to) {
    auto* toTransform = to.Get<CompTransform>();
    if (!toTransform)
        return 0;
    Vec2 t = toTransform->position;
    const IStagedBox* box = IStagedBox::Of(to);
    float reach = 2 * (box ? box->StageView().radiusMass : 0.0f);
    float reachSquared = reach * reach;

    Vec2 samples[8];
    Rectangle(from.scale.x, from.scale.y, 0, from.position).SamplePoints(samples);
    // Sample 0 is the fallback: the others compete only within reach, so for a far target its
    // distance is the result even if another sample is nearer.
    float best = SquaredDistance(samples[0], t);
    for (int i = 1; i < 8; ++i) {
        float sq = SquaredDistance(samples[i], t);
        if (sq <= reachSquared)
            best = std::min(best, sq);
    }
    return std::sqrt(best);
}

void DynamicMesh::Draw(MeshDrawTarget* drawTarget, float dt) {
    if (!built)
        return;
    // The clocks run on even while the target or source is missing.
    Advance(dt);
    if (!target || !source)
        return;
    float distance = BoxDistance(*source, *target);
    float fade = Fade(distance);
    BuildVertices(distance, fade);
    if (!drawTarget || vertexCount == 0)
        return;
    drawTarget->SetLayerView(1.0f);
    drawTarget->SetWorld(Matrix4{});
    drawTarget->DrawBlendedTriangles(vertices.data(), vertexCount, textureA, textureB, AlphaByte(fade));
}
