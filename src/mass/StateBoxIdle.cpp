/*
 * Watches a resting click box for a reason to leave, and keeps its horizontal velocity at zero
 * meanwhile.
 */
#include "mass/StateBoxIdle.h"

#include "mass/ClickCompMass.h"
#include "mass/SMClick.h"
#include "simulation/CompPhysics.h"

void StateBoxIdle::Enter() {
    auto* box = static_cast<SMClick*>(GetMachine());
    if (box->clickMass)
        box->clickMass->changing = false;
}

void StateBoxIdle::Update() {
    auto* box = static_cast<SMClick*>(GetMachine());
    if (box->ScaleDiffersFromTarget()) {
        // Marks the box as busy with a size change; Enter clears the mark once the box is back in
        // "Idle".
        if (box->clickMass)
            box->clickMass->changing = true;
        ChangeState(GetMachine(), "ChangeSize");
    }
    if (box->isPushed)
        ChangeState(GetMachine(), "Move");
    if (box->physics)
        box->physics->Velocity.x = 0;
    if (box->destroyRequest)
        ChangeState(GetMachine(), "Destroy");
}
