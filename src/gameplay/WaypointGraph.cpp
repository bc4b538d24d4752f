#include "gameplay/WaypointGraph.h"

WaypointGraph* gWaypointGraph = nullptr;

WaypointGraph::WaypointGraph() {
    gWaypointGraph = this;
}

WaypointGraph::~WaypointGraph() {
    gWaypointGraph = nullptr;
}
