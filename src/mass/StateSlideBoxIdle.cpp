/*
 * Stops only the horizontal velocity and leaves the vertical part as it is.
 */
#include "mass/StateSlideBoxIdle.h"

#include "mass/SMSlideBox.h"
#include "simulation/CompPhysics.h"

void StateSlideBoxIdle::Update() {
    auto* box = static_cast<SMSlideBox*>(GetMachine());
    if (box->isPushed)
        ChangeState(GetMachine(), "Move");
    if (box->physics)
        box->physics->Velocity.x = 0;
}
