/*
 * Runs a slide box's state machine on fresh contact data. Each Update rebuilds the list of crates
 * on top and the touching player, then steps the current state, which can use both to pass a push
 * on. Objects are recognised by the name they carry.
 */
#include "mass/SMSlideBox.h"

#include "mass/SlideCompMass.h"
#include "mass/StateSlideBoxIdle.h"
#include "mass/StateSlideBoxMoving.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"

namespace {

const char* const CrateName = ".\\Objects\\Crate.txt";
const char* const PlayerName = ".\\Objects\\Player.txt";

} // namespace

SMSlideBox::SMSlideBox(GameObject* machineOwner) : SMBoxBase("SMSlideBox") {
    states["Idle"] = new StateSlideBoxIdle("Idle", this, machineOwner);
    states["Move"] = new StateSlideBoxMoving("Move", this, machineOwner);
}

void SMSlideBox::Initialize(const std::string& start, GameObject* machineOwner) {
    Start(start, machineOwner);
    collidable = machineOwner ? machineOwner->Get<CompCollidable>() : nullptr;
    transform = machineOwner ? machineOwner->Get<CompTransform>() : nullptr;
    physics = machineOwner ? machineOwner->Get<CompPhysics>() : nullptr;
    slideMass = machineOwner ? machineOwner->Get<SlideCompMass>() : nullptr;
}

void SMSlideBox::Update() {
    // Read before the step so that the states see this frame's contacts.
    ReadContacts();
    SMBoxBase::Update();
}

// A crate counts as standing on the box when its centre is more than 1 unit above the box's top.
void SMSlideBox::ReadContacts() {
    // Cleared ahead of the early return, so pointers from an earlier frame do not survive when a
    // component is absent.
    cratesOnTop.clear();
    touchingPlayer = nullptr;
    if (!collidable || !transform)
        return;
    // With the box's centre at y 100 and a height of 50, a crate's centre must be above 126.
    const float top = transform->position.y + transform->scale.y * 0.5f + 1;
    for (const Contact& contact : collidable->NearContacts) {
        GameObject* other = contact.Other ? contact.Other->owner : nullptr;
        if (!other)
            continue;
        if (other->name == CrateName) {
            const auto* otherTransform = other->Get<CompTransform>();
            if (otherTransform && otherTransform->position.y > top)
                cratesOnTop.push_back(other);
        }
        // The player needs no height test: touching from a side counts as well.
        if (other->name == PlayerName)
            touchingPlayer = other;
    }
}
