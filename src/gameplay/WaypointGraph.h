#pragma once

// The brother's navigation graph: the current level's route and two level flags.
class WaypointGraph {
public:
    WaypointGraph();
    ~WaypointGraph();
    void Build() {}

    bool pathFlagA = false;
    bool pathFlagB = false;
};

extern WaypointGraph* gWaypointGraph;
