#pragma once
#include "objects/CompTransform.h"
#include "objects/Vec2.h"
#include "platform/Matrix4.h"
#include <vector>

class ISerializer;

struct ZoomZone {
    int startX = 0;
    Vec2 zoom{0, 0};
    int minY = 0;
};

// The one camera: position is the centre of the view, scale the zoom.
class Camera {
public:
    static constexpr int LookAheadX = 4;
    static constexpr int LookAheadY = 3;
    static constexpr int FollowDivisorX = 150;
    static constexpr int FollowDivisorY = 150;
    static constexpr int ZoomDivisor = 150;
    static constexpr float TargetDivisor = 10.0f;
    static constexpr float VerticalOffset = 150.0f;
    static constexpr float DefaultZoom = 0.8f;
    static constexpr float PanStep = 5;        // view units per frame of a held keypad arrow
    static constexpr float ZoomFactor = 1.02f; // per frame of a held keypad 7 or 9
    static constexpr int DefaultFloor = 50;

    CompTransform transform;
    CompTransform* target = nullptr;
    // What the camera follows outside target mode: the player's position, which the engine
    // hands it. While it is null the camera follows the origin.
    const Vec2* followed = nullptr;
    Vec2 lookAhead{0, 0};
    bool targetMode = false;
    int minY = 50;
    std::vector<ZoomZone> zoomZones;
    // Zones past this many are read and dropped; a real level has a few.
    static constexpr std::size_t MaxZoomZones = 1024;

    Camera();
    // The view of a layer whose horizontal scrolling is scaled by `parallax`.
    Matrix4 ViewMatrix(float parallax) const;
    // Centred screen pixels to world units, in place.
    void ScreenToWorld(Vec2& point) const;
    // The inverse: the screen point (from the centre, y up, in screen pixels) showing a world point.
    Vec2 WorldToScreen(Vec2 world) const;
    void FollowStep();
    void ManualControl();
    // The camera block of a level file: zones up to "EndCamera".
    void ReadZoomZones(ISerializer& reader);

private:
    void TargetStep();
    void PlayerStep(Vec2 player);
    void AddZoom(float d);
};
