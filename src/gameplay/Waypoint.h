#pragma once

// One point of the brother's route. The brother is at it when his x is within `tolerance` of `x`;
// `y` is where a teleport puts him. `visited` is a mark that the route rules set and test.
struct Waypoint {
    float x = 0;
    float y = 0;
    unsigned tolerance = 0;
    bool visited = false;
};
