#pragma once
#include <string>
#include <vector>

// One named sprite-sheet animation: the texture shown by each frame and for how long.
struct Animation {
    std::vector<std::string> frames;
    std::vector<float> durations;
    std::string name;
    unsigned int frameCount = 0;
    // Frames past this many are read and dropped; real animations have a handful.
    static constexpr unsigned int MaxFrames = 4096;
    unsigned int index = 0;
};
