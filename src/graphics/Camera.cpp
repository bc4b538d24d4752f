#include "graphics/Camera.h"

Camera::Camera() {
    transform.scale = {0.8f, 0.8f};
    transform.BuildMatrix();
}

Matrix4 Camera::ViewMatrix(float) const {
    return Matrix4{};
}

void Camera::ScreenToWorld(Vec2&) const {}

void Camera::FollowStep() {}

void Camera::ManualControl() {}

void Camera::ReadZoomZones(ISerializer&) {}
