#pragma once
#include "simulation/Keyframe.h"
#include <string>
#include <vector>

class CompInterpolate;

// A named keyframe path with an interpolation type per channel.
struct Asset {
    static constexpr int LINEAR = 1;
    static constexpr int CATMULL = 2;

    std::vector<Keyframe> keyframes;
    std::string name;
    int keyframeCount = 0;
    // Keyframes past this many are read and dropped; real paths have a few dozen.
    static constexpr int MaxKeyframes = 4096;
    int positionType = 0;
    int scaleType = 0;
    int angleType = 0;
    int opacityType = 0;
    CompInterpolate* owner = nullptr;

    bool AnyCatmull() const {
        return positionType == CATMULL || scaleType == CATMULL || angleType == CATMULL ||
               opacityType == CATMULL;
    }
};
