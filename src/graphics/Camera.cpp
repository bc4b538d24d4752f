/*
 * Eases one transform towards a target or the followed position and derives the view matrix and
 * the screen conversions from it. FollowStep picks the mode, and each step covers a fixed fraction
 * of the remaining gap per call, not scaled by time, so motion slows near its goal. The manual
 * keys edit the same transform directly. Zoom zones read from a level choose the zoom and the
 * lowest height when following the player.
 */
#include "graphics/Camera.h"
#include "platform/KeyCodes.h"
#include "platform/ViewSize.h"

#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "graphics/MatrixMath.h"
#include "objects/ISerializer.h"
#include "objects/TextSerializer.h"

#include <cstdlib>

namespace {

// The keypad's camera keys, applied in this order while held.
enum class Manual { Up, Down, Left, Right, ZoomOut, ZoomIn };
struct ManualKey {
    int key;
    Manual move;
};
constexpr ManualKey ManualKeys[] = {
    {Key::Num8, Manual::Up},    {Key::Num2, Manual::Down},    {Key::Num4, Manual::Left},
    {Key::Num6, Manual::Right}, {Key::Num7, Manual::ZoomOut}, {Key::Num9, Manual::ZoomIn},
};

// A pan moves the view by the same screen distance at every zoom.
void MoveManually(Manual move, Vec2& p, Vec2& z) {
    switch (move) {
    case Manual::Up:
        // At zoom 0.8 one step is 5 / 0.8 = 6.25 world units.
        p.y += Camera::PanStep / z.y;
        break;
    case Manual::Down:
        p.y -= Camera::PanStep / z.y;
        break;
    case Manual::Left:
        p.x -= Camera::PanStep / z.x;
        break;
    case Manual::Right:
        p.x += Camera::PanStep / z.x;
        break;
    case Manual::ZoomOut:
        z.x /= Camera::ZoomFactor;
        z.y /= Camera::ZoomFactor;
        break;
    case Manual::ZoomIn:
        z.x *= Camera::ZoomFactor;
        z.y *= Camera::ZoomFactor;
        break;
    }
}

bool InForestStretch(Vec2 player) {
    if (!gGameStateManager || gGameStateManager->GetLevelName().find("Forest") == std::string::npos)
        return false;
    return 12000 < player.x && player.x < 14000;
}

} // namespace

Camera::Camera() {
    transform.position = {0, 0};
    transform.scale = {DefaultZoom, DefaultZoom};
    transform.rotation = 0;
    transform.BuildMatrix();
}

Matrix4 Camera::ViewMatrix(float parallax) const {
    const Vec2& p = transform.position;
    // Only horizontal scrolling is scaled: at x 1000 a parallax of 0.5 looks at 500, while the
    // height is unchanged.
    float x = p.x * parallax;
    Matrix4 look = MatrixMath::LookAtRH({x, p.y, 60}, {x, p.y, 0}, {0, 1, 0});
    Matrix4 scale = MatrixMath::Scaling(transform.scale.x, transform.scale.y, 1);
    return MatrixMath::Multiply(look, scale);
}

namespace {

// The window manager's screen size, which the 1280 x 720 view is scaled to.
Vec2 ScreenSize() {
    if (!gWindowManager)
        return {static_cast<float>(View::Width), static_cast<float>(View::Height)};
    return {static_cast<float>(gWindowManager->width), static_cast<float>(gWindowManager->height)};
}

} // namespace

void Camera::ScreenToWorld(Vec2& point) const {
    Matrix4 inverse;
    // A zero zoom has no inverse; the point then stays in screen pixels.
    if (!MatrixMath::Inverse(ViewMatrix(1), inverse))
        return;
    const Vec2 size = ScreenSize();
    Vec2 q{point.x * static_cast<float>(View::Width) / size.x,
           point.y * static_cast<float>(View::Height) / size.y};
    Vec4f r = MatrixMath::TransformPoint(q, inverse);
    point = {r.x, r.y};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    Vec4f q = MatrixMath::TransformPoint(world, ViewMatrix(1));
    const Vec2 size = ScreenSize();
    return {q.x * size.x / static_cast<float>(View::Width), q.y * size.y / static_cast<float>(View::Height)};
}

void Camera::FollowStep() {
    // Tested before the mode is chosen, so the player is followed again on the same frame.
    if (gInputManager && gInputManager->IsTriggered(Key::Escape))
        targetMode = false;
    if (targetMode)
        TargetStep();
    else
        PlayerStep(followed ? *followed : Vec2{0, 0});
}

// Both axes get the same step though the callers measure the gap on x alone, so a difference
// between x and y persists.
void Camera::AddZoom(float d) {
    transform.scale.x += d;
    transform.scale.y += d;
    transform.BuildMatrix();
}

void Camera::TargetStep() {
    float aim = DefaultZoom;
    Vec2 to{0, 0};
    if (target) {
        aim = target->scale.x;
        to = target->position;
    }
    Vec2& p = transform.position;
    // A tenth of the gap per call: from 0 towards 100 it goes to 10, then to 19.
    p.x += (to.x - p.x) / TargetDivisor;
    p.y += (to.y - p.y) / TargetDivisor;
    transform.BuildMatrix();
    AddZoom((aim - transform.scale.x) / ZoomDivisor);
}

void Camera::PlayerStep(Vec2 player) {
    minY = DefaultFloor;
    float aim = DefaultZoom;
    // The first match in list order wins, so zones must run from the largest startX down: with
    // 5000 before 1000, a player at 6000 gets the 5000 zone; the other way round the 1000 zone
    // would hide it.
    for (const ZoomZone& zone : zoomZones)
        if (static_cast<float>(zone.startX) < player.x) {
            aim = zone.zoom.x;
            minY = zone.minY;
            break;
        }
    Vec2& p = transform.position;
    float tx = lookAhead.x * LookAheadX + player.x;
    p.x += (tx - p.x) / FollowDivisorX;
    float ty = lookAhead.y * LookAheadY + player.y - VerticalOffset;
    // The goal is limited, not the position, so the camera eases onto the floor: with no
    // look-ahead and a floor of 50, player height 120 gives -30, raised to 50.
    if (ty < static_cast<float>(minY))
        ty = static_cast<float>(minY);
    p.y += (ty - p.y) / FollowDivisorY;
    transform.BuildMatrix();
    float d;
    // Here the divisor is 150 * 0.1 = 15, so the zoom gap closes ten times as fast.
    if (InForestStretch(player))
        d = static_cast<float>((aim - transform.scale.x) / (ZoomDivisor * 0.1));
    else
        d = (aim - transform.scale.x) / ZoomDivisor;
    AddZoom(d);
}

void Camera::ManualControl() {
    if (!gInputManager)
        return;
    for (const ManualKey& k : ManualKeys) {
        if (!gInputManager->IsDown(k.key))
            continue;
        MoveManually(k.move, transform.position, transform.scale);
        transform.BuildMatrix();
    }
}

void Camera::ReadZoomZones(ISerializer& reader) {
    zoomZones.clear();
    while (!reader.AtEnd()) {
        std::string token;
        reader.ReadString(token);
        if (token == "EndCamera")
            return;
        ZoomZone zone;
        zone.startX = TextSerializer::WordToInt(token);
        reader.ReadVec2(zone.zoom);
        reader.ReadInt(zone.minY);
        // Tested after reading, so surplus zones are still consumed and the reader stays in step
        // up to "EndCamera".
        if (zoomZones.size() < MaxZoomZones)
            zoomZones.push_back(zone);
    }
}
