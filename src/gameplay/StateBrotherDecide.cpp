/*
 * Makes the brother's next decision in each update while this state is current. It notes the
 * nearest known place, asks the machine for a goal and an action, then either stands still or
 * switches to "GoToGoal". With Stay no switch is made, so the rules are asked again in the next
 * update.
 */
#include "gameplay/StateBrotherDecide.h"

#include "gameplay/BrotherRoutes.h"
#include "gameplay/SMBrother.h"
#include "gameplay/WaypointGraph.h"
#include "graphics/Sprite.h"
#include "simulation/CompPhysics.h"

SMBrother& StateBrotherDecide::Brother() const {
    // The cast is unchecked, so this state may only belong to an SMBrother.
    return *static_cast<SMBrother*>(machine);
}

void StateBrotherDecide::Update() {
    SMBrother& brother = Brother();
    const float x = brother.X();
    if (gWaypointGraph) {
        const int found = gWaypointGraph->FindWaypoint(x);
        // A negative index means no waypoint was found, and the previous one is kept.
        if (found >= 0)
            brother.currentWaypoint = gWaypointGraph->waypoints[static_cast<size_t>(found)];
    }
    // The action is passed by reference and keeps its old value when no rule holds, so the test
    // below may act on the previous decision.
    brother.goal = brother.ChooseGoal(x, brother.action);
    brother.TrackAirborne();
    if (brother.action == BrotherAction::Stay) {
        brother.Play("Standing", true, 1);
        if (Sprite* sprite = brother.BrotherSprite())
            sprite->opacity = 1;
        if (CompPhysics* physics = brother.Physics())
            physics->Velocity.x = 0;
    } else {
        ChangeState(machine, "GoToGoal");
    }
}
