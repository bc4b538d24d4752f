/*
 * Holds the route for a level and finds which waypoint an x position is at. The most recently
 * constructed graph is the one in gWaypointGraph, and Build picks the list by a word in the level
 * name.
 */
#include "gameplay/WaypointGraph.h"

#include "flow/GameStateManager.h"
#include "gameplay/BrotherRoutes.h"

#include <cmath>

WaypointGraph* gWaypointGraph = nullptr;

WaypointGraph::WaypointGraph() {
    gWaypointGraph = this;
}

WaypointGraph::~WaypointGraph() {
    // A newer graph may have taken over the global, which must then stay.
    if (gWaypointGraph == this)
        gWaypointGraph = nullptr;
}

void WaypointGraph::Build() {
    if (gGameStateManager)
        Build(gGameStateManager->GetLevelName());
}

void WaypointGraph::Build(const std::string& levelName) {
    if (levelName.find("Circus") != std::string::npos) {
        waypoints = BrotherRoutes::CircusWaypoints();
    } else if (levelName.find("Forest") != std::string::npos) {
        waypoints = BrotherRoutes::ForestWaypoints();
        pathFlagA = false;
        pathFlagB = false;
    }
}

int WaypointGraph::FindWaypoint(float x) const {
    // Where tolerances overlap, the earlier waypoint wins.
    for (size_t i = 0; i < waypoints.size(); ++i)
        if (IsAt(x, waypoints[i]))
            return static_cast<int>(i);
    return -1;
}

bool WaypointGraph::IsAt(float x, const Waypoint& waypoint) {
    return std::fabs(x - waypoint.x) <= static_cast<float>(waypoint.tolerance);
}
