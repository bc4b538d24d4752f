#include "mass/BoxBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "mass/SMClick.h"
#include "objects/IDeserializer.h"

BoxBehavior::~BoxBehavior() {
    // A behaviour deleted without Destroy still frees its machine.
    ReleaseMachine();
}

void BoxBehavior::Initialize() {
    if (!machine)
        machine = new SMClick(owner);
    machine->Initialize("Idle", owner);
}

void BoxBehavior::Destroy() {
    ReleaseMachine();
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void BoxBehavior::Update(float) {
    if (machine)
        machine->Update();
}

void BoxBehavior::ReleaseMachine() {
    if (!machine)
        return;
    DeleteStates(machine);
    delete machine;
    machine = nullptr;
}
