/*
 * Owns the state machine that drives the brother and gives it one step per update. Initialize
 * creates the machine at the first call, keeps it at later ones and has the global waypoint graph
 * build its route anew; Destroy frees it. The dump reads the goal, waypoint and flags straight out
 * of the machine.
 */
#include "gameplay/BrotherBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/SMBrother.h"
#include "gameplay/WaypointGraph.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

namespace {

void WaypointFields(JsonWriter& w, const char* key, const Waypoint& waypoint) {
    w.Key(key);
    w.BeginObject();
    w.Key("x");
    w.Number(waypoint.x);
    w.Key("y");
    w.Number(waypoint.y);
    w.Key("tolerance");
    w.Int(waypoint.tolerance);
    w.EndObject();
}

} // namespace

SMBrother* BrotherBehavior::Machine() const {
    return static_cast<SMBrother*>(machine);
}

// Restarting a level builds its route again, so the brother's route logic starts over.
void BrotherBehavior::Initialize() {
    // A machine left from an earlier Initialize is used again and only sent back to "Decide";
    // replacing it here would leak it.
    if (!machine)
        machine = new SMBrother(owner);
    machine->Initialize("Decide", owner);
    if (gWaypointGraph)
        gWaypointGraph->Build();
}

void BrotherBehavior::Destroy() {
    if (machine) {
        // The states go first, because they are reached through the machine that the next line
        // deletes.
        DeleteStates(machine);
        delete machine;
        machine = nullptr;
    }
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void BrotherBehavior::Update(float) {
    if (machine)
        machine->Update();
}

void BrotherBehavior::DumpFields(JsonWriter& w) const {
    CompBehavior::DumpFields(w);
    const SMBrother* brother = Machine();
    // Before Initialize and after Destroy no machine exists, so the dump ends with the base
    // fields.
    if (!brother)
        return;
    w.Key("action");
    w.Int(brother->action);
    WaypointFields(w, "goal", brother->goal);
    WaypointFields(w, "currentWaypoint", brother->currentWaypoint);
    w.Key("airborne");
    w.Bool(brother->airborne);
    w.Key("onFloor");
    w.Bool(brother->onFloor);
}
