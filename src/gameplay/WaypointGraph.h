#pragma once

// The brother's navigation graph.
class WaypointGraph {
public:
    WaypointGraph();
    ~WaypointGraph();
    void Build() {}
};

extern WaypointGraph* gWaypointGraph;
