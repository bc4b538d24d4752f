/*
 * Adds the waypoint list and the two path flags to the JSON object the caller has open. Without a
 * graph both keys still appear, with an empty array and two false flags, so readers need no
 * special case.
 */
#include "DumpBrother.h"

#include "gameplay/WaypointGraph.h"
#include "objects/JsonWriter.h"

void Dump::WaypointGraphFields(JsonWriter& w) {
    w.Key("waypoints");
    w.BeginArray();
    if (gWaypointGraph)
        for (const Waypoint& waypoint : gWaypointGraph->waypoints) {
            w.BeginObject();
            w.Key("x");
            w.Number(waypoint.x);
            w.Key("y");
            w.Number(waypoint.y);
            w.Key("tolerance");
            w.Int(waypoint.tolerance);
            w.Key("visited");
            w.Bool(waypoint.visited);
            w.EndObject();
        }
    w.EndArray();
    w.Key("pathFlags");
    w.BeginObject();
    w.Key("a");
    w.Bool(gWaypointGraph && gWaypointGraph->pathFlagA);
    w.Key("b");
    w.Bool(gWaypointGraph && gWaypointGraph->pathFlagB);
    w.EndObject();
}
