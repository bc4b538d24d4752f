#pragma once

class JsonWriter;

namespace Dump {

// The waypoint graph: its current list as `waypoints` and its two flags as `pathFlags`.
void WaypointGraphFields(JsonWriter& w);

} // namespace Dump
