/*
 * Registers itself as the mass manager's area marker and sizes its transform from areaRadius.
 */
#include "gameplay/AreaBehavior.h"

#include "mass/MassManager.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"

AreaBehavior::AreaBehavior() {
    if (gMassManager)
        gMassManager->areaMarker = this;
}

AreaBehavior::~AreaBehavior() {
    if (gMassManager)
        gMassManager->areaMarker = nullptr;
}

void AreaBehavior::Initialize() {
    transform = Sibling<CompTransform>();
}

void AreaBehavior::Update(float) {
    // Repeated here in case no manager existed at construction.
    if (gMassManager)
        gMassManager->areaMarker = this;
    if (!transform)
        return;
    // Scale is the full width: radius 30 gives 60.
    transform->scale = {2 * areaRadius, 2 * areaRadius};
    transform->BuildMatrix();
}
