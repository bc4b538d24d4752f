/*
 * Reads the player's surroundings and keys for the three movement states. Each Update sorts the
 * near contacts into floor, walls and movable boxes before the base machine runs, so the states
 * decide on this frame's contacts. Those results are built anew every time, while holding is
 * cleared here only in Initialize. The key and component helpers answer false or null when the
 * input manager, owner or component is missing.
 */
#include "gameplay/SMPlayerMove.h"

#include "engine/InputManager.h"
#include "gameplay/StatePlayerIdle.h"
#include "gameplay/StatePlayerJump.h"
#include "gameplay/StatePlayerMove.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"

#include <cmath>

namespace {

bool Held(int key) {
    return gInputManager && gInputManager->IsDown(key);
}

// Uses the key's trigger, not its held state; of the key questions below, only the jump asks for
// it.
bool Pressed(int key) {
    return gInputManager && gInputManager->IsTriggered(key);
}

} // namespace

SMPlayerMove::SMPlayerMove(GameObject* machineOwner) : StateMachine<GameObject>("SMPlayerMove") {
    states["Move"] = new StatePlayerMove("Move", this, machineOwner);
    states["Idle"] = new StatePlayerIdle("Idle", this, machineOwner);
    states["Jump"] = new StatePlayerJump("Jump", this, machineOwner);
}

void SMPlayerMove::Initialize(const std::string& start, GameObject* machineOwner) {
    Start(start, machineOwner);
    collidable = machineOwner ? machineOwner->Get<CompCollidable>() : nullptr;
    transform = machineOwner ? machineOwner->Get<CompTransform>() : nullptr;
    holding = false;
    onFloor = wallLeft = wallRight = touchingMovable = false;
    movableLeft = movableRight = nullptr;
}

void SMPlayerMove::Update() {
    AnalyseContacts();
    StateMachine<GameObject>::Update();
}

// A contact is floor when the boxes overlap more across than up and down and the player is
// above the other object; it is a side when they overlap more up and down than across, by
// more than the minimum overlap. One contact may be both.
void SMPlayerMove::AnalyseContacts() {
    // Cleared before the early return, so a missing component leaves no contact from the frame
    // before.
    onFloor = wallLeft = wallRight = touchingMovable = false;
    movableLeft = movableRight = nullptr;
    if (!collidable || !transform)
        return;
    const Vec2 self = transform->position;
    for (const Contact& contact : collidable->GetNearContacts()) {
        CompCollidable* other = contact.Other;
        GameObject* otherObject = other ? other->owner : nullptr;
        auto* otherTransform = otherObject ? otherObject->Get<CompTransform>() : nullptr;
        if (!otherTransform)
            continue;
        const Vec2 at = otherTransform->position;
        const float px = std::fabs(contact.Push.x), py = std::fabs(contact.Push.y);
        // A push of (30, 4) with the player at y 120 over an object at y 80 is floor.
        if ((px >= py || contact.Push.y == 0) && self.y > at.y)
            onFloor = true;
        // Equal overlaps pass both this test and the floor test, so a corner contact can count as
        // both. The minimum keeps slight touches from acting as walls.
        if ((py >= px || contact.Push.x == 0) && py > SideContactMinOverlap) {
            auto* physics = otherObject->Get<CompPhysics>();
            // The other object lies on the player's left, as with the player at x 100 and a box at
            // x 60. At equal x it counts as right.
            bool onLeft = self.x > at.x;
            // An inverse mass of 0 stands for an immovable body; that, or no physics at all, makes
            // a wall.
            if (physics && physics->InverseMass != 0) {
                // With several movable objects on one side, the last contact in the list is kept.
                touchingMovable = true;
                (onLeft ? movableLeft : movableRight) = otherObject;
            } else if (onLeft) {
                wallLeft = true;
            } else {
                wallRight = true;
            }
        }
    }
}

CompPhysics* SMPlayerMove::Physics() const {
    return owner ? owner->Get<CompPhysics>() : nullptr;
}

Sprite* SMPlayerMove::PlayerSprite() const {
    return owner ? owner->Get<Sprite>() : nullptr;
}

CompAnimation* SMPlayerMove::Animation() const {
    return owner ? owner->Get<CompAnimation>() : nullptr;
}

void SMPlayerMove::Play(const char* animation, bool loop, int count) const {
    if (CompAnimation* a = Animation())
        a->Play(animation, loop, count);
}

bool SMPlayerMove::IsPlaying(const char* animation) const {
    CompAnimation* a = Animation();
    return a && a->IsPlaying(animation);
}

bool SMPlayerMove::LeftHeld() {
    return Held(KeyLeft);
}

bool SMPlayerMove::RightHeld() {
    return Held(KeyRight);
}

bool SMPlayerMove::JumpPressed() {
    return Pressed(KeyJump) || Pressed(Key::Space);
}

bool SMPlayerMove::GrabHeld() {
    return Held(Key::Shift) || Held(Key::Control) || Held(Key::Alt) || Held(KeyGrab);
}
