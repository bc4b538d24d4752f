/*
 * Undoes the click before asking for "ChangeSize", so that the easing there heads for the restored
 * target scale.
 */
#include "mass/StateBoxDestroy.h"

#include "mass/MassManager.h"
#include "mass/SMClick.h"
#include "simulation/CompPhysics.h"

void StateBoxDestroy::Update() {
    auto* box = static_cast<SMClick*>(GetMachine());
    if (gMassManager)
        gMassManager->UndoLastClick();
    if (box->physics)
        box->physics->Velocity.x = 0;
    ChangeState(GetMachine(), "ChangeSize");
}
