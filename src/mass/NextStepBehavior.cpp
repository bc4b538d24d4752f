/*
 * Keeps the mass manager's pointer to this marker current by setting it again on every update, and
 * clears it on destruction.
 */
#include "mass/NextStepBehavior.h"

#include "mass/MassManager.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"

NextStepBehavior::~NextStepBehavior() {
    if (gMassManager)
        gMassManager->nextStepMarker = nullptr;
}

void NextStepBehavior::Initialize() {
    transform = Sibling<CompTransform>();
}

void NextStepBehavior::Update(float) {
    if (gMassManager)
        gMassManager->nextStepMarker = this;
}
