#pragma once

// One pose of a keyframe path and the time to reach the next pose.
struct Keyframe {
    float PositionX = 0, PositionY = 0;
    float ScaleX = 0, ScaleY = 0;
    float Angle = 0;    // degrees
    float Duration = 0; // seconds to the next keyframe
    float Opacity = 0;
};
