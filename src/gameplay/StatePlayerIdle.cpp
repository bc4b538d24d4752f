/*
 * Halts the player, requests "Move" or "Jump" from the keys, then chooses between holding a box,
 * falling and standing. The static landingPending links frames: Fall sets it, and the first frame
 * back on the floor plays the landing animation and clears it. A requested state starts at the
 * machine's next Update, so the rest of this frame still runs as idle.
 */
#include "gameplay/StatePlayerIdle.h"

#include "gameplay/EventRegistry.h"
#include "gameplay/SMPlayerMove.h"
#include "graphics/Sprite.h"
#include "simulation/CompPhysics.h"

SMPlayerMove& StatePlayerIdle::Player() const {
    return *static_cast<SMPlayerMove*>(machine);
}

void StatePlayerIdle::Update() {
    SMPlayerMove& player = Player();
    CompPhysics* physics = player.Physics();
    const bool landing = player.IsPlaying("JumpToMove");
    // Skipped while a landing is due, since zeroing the velocity each frame would hold up the
    // fall.
    if (!SMPlayerMove::landingPending && !landing) {
        player.Play("Standing", false, 1);
        if (physics)
            physics->Velocity = {0, 0};
    }
    if (SMPlayerMove::LeftHeld() || SMPlayerMove::RightHeld())
        ChangeState(machine, "Move");
    const float vy = physics ? physics->Velocity.y : 0;
    // Comes after the "Move" request, so with both the jump wins.
    if (SMPlayerMove::JumpPressed() && vy < SMPlayerMove::JumpMaxVerticalSpeed && player.onFloor)
        ChangeState(machine, "Jump");

    if (SMPlayerMove::GrabHeld() && player.touchingMovable) {
        if (Sprite* sprite = player.PlayerSprite()) {
            const bool right = player.movableRight != nullptr;
            sprite->drawOffset = {right ? -SMPlayerMove::HoldDrawOffset : SMPlayerMove::HoldDrawOffset, 0};
            sprite->flipped = !right;
        }
        player.Play("Hold", true, 1);
        player.holding = true;
        if (player.onFloor)
            SendEvent("PlayerOnFloor");
        else
            Fall(player);
    } else if (!player.onFloor) {
        Fall(player);
    } else {
        if (!landing)
            player.Play("Standing", true, 1);
        player.holding = false;
        SendEvent("PlayerOnFloor");
    }

    // Comes last so that the landing animation replaces the "Standing" requested above.
    if (player.onFloor && SMPlayerMove::landingPending) {
        player.Play("JumpToMove", false, 1);
        SMPlayerMove::landingPending = false;
    }
}

void StatePlayerIdle::Fall(SMPlayerMove& player) {
    player.Play("Falling", true, -1);
    SMPlayerMove::landingPending = true;
}
