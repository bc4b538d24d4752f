#include "mass/SlideBoxBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "mass/SMSlideBox.h"
#include "objects/IDeserializer.h"

SlideBoxBehavior::~SlideBoxBehavior() {
    // A behaviour deleted without Destroy still frees its machine.
    ReleaseMachine();
}

void SlideBoxBehavior::Initialize() {
    if (!machine)
        machine = new SMSlideBox(owner);
    machine->Initialize("Idle", owner);
}

void SlideBoxBehavior::Destroy() {
    ReleaseMachine();
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void SlideBoxBehavior::Update(float) {
    if (machine)
        machine->Update();
}

void SlideBoxBehavior::ReleaseMachine() {
    if (!machine)
        return;
    DeleteStates(machine);
    delete machine;
    machine = nullptr;
}
