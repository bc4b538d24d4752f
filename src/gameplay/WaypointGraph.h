#pragma once
#include "gameplay/Waypoint.h"

#include <string>
#include <vector>

// The brother's navigation graph: the current level's route and two level flags.
class WaypointGraph {
public:
    std::vector<Waypoint> waypoints;
    bool pathFlagA = false;
    bool pathFlagB = false;

    WaypointGraph();
    ~WaypointGraph();

    // Replaces the route with the current level's list: the circus list, or the forest list
    // (which also clears both flags). Any other level leaves the route and the flags as they are.
    void Build();
    // The same for a level of the given name.
    void Build(const std::string& levelName);

    // The index of the first waypoint the given x is at, or -1.
    int FindWaypoint(float x) const;
    // Whether |x - waypoint.x| is at most the waypoint's tolerance.
    static bool IsAt(float x, const Waypoint& waypoint);
};

extern WaypointGraph* gWaypointGraph;
