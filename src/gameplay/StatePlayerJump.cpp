/*
 * Adds the jump impulse on entry, steers the player in the air and asks for "Idle" once he lands.
 * The static jumpStarted, set by Enter, tells the first Update that the take-off has only just
 * happened. Update works on a copy of the velocity and writes it back after steering and box
 * contact are settled.
 */
#include "gameplay/StatePlayerJump.h"

#include "gameplay/EventRegistry.h"
#include "gameplay/SMPlayerMove.h"
#include "graphics/Sprite.h"
#include "simulation/CompPhysics.h"

namespace {

// Moves v by whole units towards and past `limit` (one unit at a time, as steering always
// did). A value so large that a unit no longer changes it goes straight to the limit.
float StepDownTo(float v, float limit) {
    // The result can pass the limit by less than one unit: from 0.5 with limit -2 the steps are
    // -0.5, -1.5, -2.5.
    while (v > limit) {
        float next = v - 1;
        if (next == v)
            return limit;
        v = next;
    }
    return v;
}

float StepUpTo(float v, float limit) {
    while (v < limit) {
        float next = v + 1;
        if (next == v)
            return limit;
        v = next;
    }
    return v;
}

void SetFlipped(SMPlayerMove& player, bool flipped) {
    if (Sprite* sprite = player.PlayerSprite())
        sprite->flipped = flipped;
}

} // namespace

SMPlayerMove& StatePlayerJump::Player() const {
    return *static_cast<SMPlayerMove*>(machine);
}

void StatePlayerJump::Enter() {
    SMPlayerMove& player = Player();
    player.Play("MoveToJump", false, 1);
    if (CompPhysics* physics = player.Physics())
        physics->Velocity.y += SMPlayerMove::JumpImpulse;
    SMPlayerMove::jumpStarted = true;
    SendEvent("InstructionsJump");
}

void StatePlayerJump::Update() {
    SMPlayerMove& player = Player();
    CompPhysics* physics = player.Physics();
    Vec2 velocity = physics ? physics->Velocity : Vec2{0, 0};

    // The take-off animation is left to finish before either of these may replace it.
    if (!player.IsPlaying("MoveToJump")) {
        if (velocity.y > -SMPlayerMove::JumpTopWindow && velocity.y < SMPlayerMove::JumpTopWindow &&
            !player.onFloor)
            player.Play("JumpUp", false, 1);
        if (!player.IsPlaying("JumpUp") && velocity.y < SMPlayerMove::FallSpeed && !player.onFloor)
            player.Play("Falling", true, -1);
    }

    const bool left = SMPlayerMove::LeftHeld(), right = SMPlayerMove::RightHeld();
    // With both keys held the right block runs last, so he ends facing right at rightward speed.
    if ((left || right) && !player.onFloor) {
        if (left) {
            SetFlipped(player, true);
            velocity.x = StepDownTo(velocity.x, -SMPlayerMove::AirSteerSpeed);
        }
        if (right) {
            SetFlipped(player, false);
            velocity.x = StepUpTo(velocity.x, SMPlayerMove::AirSteerSpeed);
        }
    }
    // Comes after steering, so a held key cannot drive him into a box beside him.
    if ((player.movableLeft && velocity.x < 0) || (player.movableRight && velocity.x > 0))
        velocity.x = 0;
    if (physics)
        physics->Velocity = velocity;

    // The machine runs Enter and the first Update in the same call, when he can still be on the
    // floor; without the flag the jump would end at once.
    if (player.onFloor && !SMPlayerMove::jumpStarted)
        ChangeState(machine, "Idle");
    SMPlayerMove::jumpStarted = false;
}

void StatePlayerJump::Exit() {
    Player().Play("JumpToMove", false, 1);
}
