#pragma once
#include "objects/CompTransform.h"
#include "objects/Matrix4.h"
#include "objects/Vec2.h"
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
    CompTransform transform;
    CompTransform* target = nullptr;
    Vec2 lookAhead{0, 0};
    bool targetMode = false;
    int minY = 50;
    std::vector<ZoomZone> zoomZones;

    Camera();
    Matrix4 ViewMatrix(float parallax) const;
    void ScreenToWorld(Vec2& point) const;
    void FollowStep();
    void ManualControl();
    void ReadZoomZones(ISerializer& reader);
};
