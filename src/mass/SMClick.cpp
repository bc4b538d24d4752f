/*
 * Runs a click box's state machine on fresh contact data. Each Update first rebuilds the crate
 * list and the destroy request from the collidable's near contacts, then lets the current state
 * act on them. The scale comparisons work on the box's transform and its click mass's target
 * scale, so the component pointers looked up in Initialize must be in place before they can report
 * anything but false.
 */
#include "mass/SMClick.h"

#include "mass/ClickCompMass.h"
#include "mass/StateBoxChangingSize.h"
#include "mass/StateBoxDestroy.h"
#include "mass/StateBoxIdle.h"
#include "mass/StateBoxMoving.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"

#include <cmath>

namespace {

const char* const CrateName = ".\\Objects\\Crate.txt";

} // namespace

SMClick::SMClick(GameObject* machineOwner) : SMBoxBase("SMClick") {
    states["Idle"] = new StateBoxIdle("Idle", this, machineOwner);
    states["ChangeSize"] = new StateBoxChangingSize("ChangeSize", this, machineOwner);
    states["Move"] = new StateBoxMoving("Move", this, machineOwner);
    states["Destroy"] = new StateBoxDestroy("Destroy", this, machineOwner);
}

void SMClick::Initialize(const std::string& start, GameObject* machineOwner) {
    Start(start, machineOwner);
    // A null owner leaves all four pointers null; the contact reading and both scale tests then do
    // nothing or return false.
    collidable = machineOwner ? machineOwner->Get<CompCollidable>() : nullptr;
    transform = machineOwner ? machineOwner->Get<CompTransform>() : nullptr;
    physics = machineOwner ? machineOwner->Get<CompPhysics>() : nullptr;
    clickMass = machineOwner ? machineOwner->Get<ClickCompMass>() : nullptr;
}

void SMClick::Update() {
    // Must come before the state's step, or the state would act on the previous frame's crates and
    // destroy request.
    ReadContacts();
    SMBoxBase::Update();
}

bool SMClick::ScaleDiffersFromTarget() const {
    if (!transform || !clickMass)
        return false;
    // Exact comparison is enough here because the size change ends by assigning the target itself
    // to the scale.
    return transform->scale.x != clickMass->targetScale.x || transform->scale.y != clickMass->targetScale.y;
}

bool SMClick::Growing() const {
    if (!transform || !clickMass)
        return false;
    return clickMass->targetScale.x > transform->scale.x || clickMass->targetScale.y > transform->scale.y;
}

// A growing box that touches an immovable object standing above it (more than a third of that
// object's height above the box's top, with the smaller penetration vertical) asks to undo.
void SMClick::ReadContacts() {
    cratesOnTop.clear();
    destroyRequest = false;
    if (!collidable || !transform)
        return;
    const float top = transform->position.y + transform->scale.y * 0.5f;
    const bool growing = Growing();
    for (const Contact& contact : collidable->NearContacts) {
        GameObject* other = contact.Other ? contact.Other->owner : nullptr;
        const CompTransform* otherTransform = other ? other->Get<CompTransform>() : nullptr;
        if (!otherTransform)
            continue;
        const Vec2 push = contact.Push;
        // The push counts as vertical when its x part is at least as large as its y part, or when
        // y is zero: (5, 2) passes, (2, 5) does not.
        const bool vertical = std::fabs(push.x) >= std::fabs(push.y) || push.y == 0;
        // For an object 60 high, its centre must lie more than 20 above the box's top.
        const bool above = top + otherTransform->scale.y / 3 < otherTransform->position.y;
        const CompPhysics* otherPhysics = other->Get<CompPhysics>();
        if (otherPhysics && otherPhysics->Mass == CompPhysics::ImmovableMass && above && vertical && growing)
            destroyRequest = true;
        // Crates are collected whether or not the box is growing.
        if (other->name == CrateName && above)
            cratesOnTop.push_back(other);
    }
}
