// The waypoint graph: which level builds which route, and when the brother is at a waypoint.
#include "gameplay/WaypointGraph.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The graph is built twice without being reset, so the test covers both a first build over
// leftover data and a switch from one route to the other.
TEST(WaypointGraph, CircusAndForestBuildTheirRoutesWithEveryMarkClear) {
    WaypointGraph graph;
    // One visited waypoint and two raised flags are planted first, so anything that Build fails to
    // replace shows up in the checks below.
    graph.waypoints = {{1, 2, 3, true}};
    graph.pathFlagA = graph.pathFlagB = true;

    graph.Build(".\\Levels\\Circus.level");
    // This has to be an ASSERT, because the lines below index up to 24 and would read past the end
    // of a shorter list.
    ASSERT_EQ(graph.waypoints.size(), 25u);
    EXPECT_TRUE(graph.pathFlagA && graph.pathFlagB) << "the circus keeps the flags";
    for (const Waypoint& w : graph.waypoints)
        EXPECT_FALSE(w.visited);
    const Waypoint& tightrope = graph.waypoints[10];
    EXPECT_EQ(tightrope.x, 5700);
    EXPECT_EQ(tightrope.y, 530);
    EXPECT_EQ(tightrope.tolerance, 3u);
    EXPECT_EQ(graph.waypoints[24].x, 0);

    graph.waypoints[3].visited = true;
    graph.Build(".\\Levels\\Forest.level");
    ASSERT_EQ(graph.waypoints.size(), 48u);
    EXPECT_FALSE(graph.pathFlagA);
    EXPECT_FALSE(graph.pathFlagB);
    for (const Waypoint& w : graph.waypoints)
        EXPECT_FALSE(w.visited);
    EXPECT_EQ(graph.waypoints[43].x, 13000);
    EXPECT_EQ(graph.waypoints[43].y, -77);
    EXPECT_EQ(graph.waypoints[47].tolerance, 10u);
}

TEST(WaypointGraph, OtherLevelsLeaveTheRouteAndTheFlags) {
    WaypointGraph graph;
    graph.Build(".\\Levels\\Forest.level");
    graph.waypoints[5].visited = true;
    graph.pathFlagB = true;
    for (const char* level : {".\\Levels\\Intro.level", ".\\Levels\\BrotherTest.level", ""}) {
        graph.Build(level);
        ASSERT_EQ(graph.waypoints.size(), 48u) << level;
        EXPECT_TRUE(graph.waypoints[5].visited) << level;
        EXPECT_TRUE(graph.pathFlagB) << level;
    }
}

TEST(WaypointGraph, CircusIsRecognisedBeforeForest) {
    WaypointGraph graph;
    graph.pathFlagA = true;
    // The path holds both words. 25 waypoints and a flag still raised prove the circus route was
    // taken, since the forest gives 48 and clears the flags.
    graph.Build(".\\Levels\\ForestCircus.level");
    EXPECT_EQ(graph.waypoints.size(), 25u);
    EXPECT_TRUE(graph.pathFlagA);
}

TEST(WaypointGraph, BuildingAgainRestartsTheMarks) {
    WaypointGraph graph;
    graph.Build(".\\Levels\\Circus.level");
    graph.waypoints[23].visited = true;
    graph.Build(".\\Levels\\Circus.level");
    EXPECT_FALSE(graph.waypoints[23].visited);
}

// The circus list: shared x resolve to the first in list order, tolerances are inclusive.
TEST(WaypointGraph, FindWaypointTakesTheFirstWithinItsTolerance) {
    WaypointGraph graph;
    graph.Build(".\\Levels\\Circus.level");
    // Index 10 is at x 5700 with tolerance 3, so 5697 and 5703 match while 5703.5 is 3.5 away and
    // gives -1. Index 0 matches from -330 to -270 and stops matching half a unit beyond either
    // end.
    struct Case {
        float x;
        int index;
    } cases[] = {
        {-300, 0},     {-270, 0},  {-269.5f, -1}, {-330, 0},  {-330.5f, -1}, {0, 24},
        {3850, 4},     {4250, 6},  {8600, 19},    {5700, 10}, {5703, 10},    {5697, 10},
        {5703.5f, -1}, {5690, 11}, {5690.5f, -1}, {5680, 11}, {5679.5f, -1}, {1000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graph.FindWaypoint(c.x), c.index) << "x " << c.x;
}

TEST(WaypointGraph, FindWaypointOnAnEmptyListFindsNothing) {
    WaypointGraph graph;
    EXPECT_EQ(graph.FindWaypoint(0), -1);
}

TEST(WaypointGraph, IsAtComparesTheDistanceWithTheTolerance) {
    // The range is 95 to 105 with both ends included. A default waypoint has no slack at all: x 0
    // matches and 0.001 does not.
    const Waypoint w{100, 0, 5, false};
    EXPECT_TRUE(WaypointGraph::IsAt(105, w));
    EXPECT_TRUE(WaypointGraph::IsAt(95, w));
    EXPECT_FALSE(WaypointGraph::IsAt(105.01f, w));
    EXPECT_FALSE(WaypointGraph::IsAt(94.99f, w));
    EXPECT_TRUE(WaypointGraph::IsAt(0, Waypoint{}));
    EXPECT_FALSE(WaypointGraph::IsAt(0.001f, Waypoint{}));
}

} // namespace
