/*
 * Makes the machine on the first Initialize, runs it in each Update, and frees it in Destroy or
 * the destructor, whichever comes first.
 */
#include "mass/BoxMachineBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/SMBoxBase.h"

BoxMachineBehavior::~BoxMachineBehavior() {
    // A behaviour deleted without Destroy still frees its machine.
    ReleaseMachine();
}

void BoxMachineBehavior::Initialize() {
    if (!machine)
        machine = NewMachine();
    machine->Initialize("Idle", owner);
}

void BoxMachineBehavior::Destroy() {
    ReleaseMachine();
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void BoxMachineBehavior::Update(float) {
    if (machine)
        machine->Update();
}

void BoxMachineBehavior::ReleaseMachine() {
    if (!machine)
        return;
    DeleteStates(machine);
    delete machine;
    // Null lets the destructor come here again after Destroy without a second delete.
    machine = nullptr;
}
