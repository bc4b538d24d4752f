/*
 * Turns the held movement keys into player velocity, animations and box requests while "Move" is
 * the current state. Each Update recomputes holding, accelerates towards the held sides, lets a
 * touching box override that speed, and then settles landing, falling and the next state. Contact
 * flags such as onFloor and movableLeft are read from the player machine, so they must be fresh
 * before Update runs. State switches are only requested here and take effect at the machine's next
 * Update.
 */
#include "gameplay/StatePlayerMove.h"

#include "gameplay/BlockedBox.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/SMBoxBase.h"
#include "gameplay/SMPlayerMove.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "simulation/CompPhysics.h"

namespace {

// The box the player can move, as the move state sees it.
struct HeldBox {
    GameObject* object = nullptr;
    bool onLeft = false;
    bool slide = false;
    SMBoxBase* machine = nullptr;
};

// With boxes on both sides the left key decides, so right alone picks the right one; a single box
// is chosen whatever is pressed. With none, object stays null and onLeft is false.
HeldBox ChooseBox(const SMPlayerMove& player, bool left) {
    HeldBox box;
    if (player.movableLeft && player.movableRight)
        box.onLeft = left;
    else
        box.onLeft = player.movableLeft != nullptr;
    box.object = box.onLeft ? player.movableLeft : player.movableRight;
    if (!box.object)
        return box;
    auto* behavior = box.object->Get<CompBehavior>("BoxBehavior");
    if (!behavior) {
        behavior = box.object->Get<CompBehavior>("SlideBoxBehavior");
        box.slide = true;
    }
    if (behavior)
        box.machine = dynamic_cast<SMBoxBase*>(behavior->machine);
    return box;
}

void SetFlipped(SMPlayerMove& player, bool flipped) {
    if (Sprite* sprite = player.PlayerSprite())
        sprite->flipped = flipped;
}

void DriveBox(SMBoxBase* machine, float velocityX) {
    if (!machine)
        return;
    machine->isPushed = true;
    machine->pushVelocity = {velocityX, 0};
}

} // namespace

SMPlayerMove& StatePlayerMove::Player() const {
    return *static_cast<SMPlayerMove*>(machine);
}

void StatePlayerMove::Update() {
    SMPlayerMove& player = Player();
    // Read before Walk, which must not replace the landing animation with "Run" while it plays.
    const bool landing = player.IsPlaying("JumpToMove");
    const bool left = SMPlayerMove::LeftHeld(), right = SMPlayerMove::RightHeld();
    player.holding = SMPlayerMove::GrabHeld() && player.onFloor && player.touchingMovable;

    if (left)
        Walk(player, -1, landing);
    if (right)
        Walk(player, +1, landing);

    if (player.touchingMovable)
        HandleBox(player);

    // Cleared only after Walk has run, so on the landing frame Walk does not start "Run" ahead of
    // "JumpToMove".
    if (player.onFloor && SMPlayerMove::moveAirborne) {
        player.Play("JumpToMove", false, 1);
        SMPlayerMove::moveAirborne = false;
    }
    // Opposite keys count as standing only on the floor; in the air he stays in this state.
    if ((!left && !right) || (player.onFloor && left && right))
        ChangeState(machine, "Idle");
    if (!player.onFloor) {
        player.Play("Falling", true, -1);
        SMPlayerMove::moveAirborne = true;
    } else {
        SendEvent("PlayerOnFloor");
    }
    CompPhysics* physics = player.Physics();
    const float vy = physics ? physics->Velocity.y : 0;
    // Tested after the "Idle" request because the last request wins: both directions plus jump on
    // the floor lead to "Jump".
    if (vy < SMPlayerMove::JumpMaxVerticalSpeed && (left || right) && SMPlayerMove::JumpPressed() &&
        player.onFloor)
        ChangeState(machine, "Jump");
}

// The limit is tested before adding, so from rest the speed climbs by 30 a frame through 240 to
// 270 and only then gets no more.
void StatePlayerMove::Walk(SMPlayerMove& player, int direction, bool landing) {
    CompPhysics* physics = player.Physics();
    const bool toLeft = direction < 0;
    auto belowTopSpeed = [&] {
        float vx = physics ? physics->Velocity.x : 0;
        return toLeft ? vx > -SMPlayerMove::WalkTopSpeed : vx < SMPlayerMove::WalkTopSpeed;
    };
    auto accelerate = [&] {
        if (physics)
            physics->Velocity.x += static_cast<float>(direction) * SMPlayerMove::WalkAcceleration;
    };
    if (player.onFloor) {
        if (!SMPlayerMove::moveAirborne && !landing) {
            SetFlipped(player, toLeft);
            if (!player.holding)
                player.Play("Run", true, 1);
        }
        if (belowTopSpeed())
            accelerate();
    }
    // On the first frame off the floor the flag is still false, so steering in the air begins one
    // frame later.
    if (SMPlayerMove::moveAirborne && belowTopSpeed()) {
        SetFlipped(player, toLeft);
        accelerate();
    }
}

void StatePlayerMove::HandleBox(SMPlayerMove& player) {
    const bool left = SMPlayerMove::LeftHeld(), right = SMPlayerMove::RightHeld();
    HeldBox box = ChooseBox(player, left);
    if (!player.holding && box.object)
        if (auto* boxPhysics = box.object->Get<CompPhysics>())
            boxPhysics->Velocity = {0, 0};
    if (!SMPlayerMove::GrabHeld() || !player.onFloor)
        return;

    // With a slide box the player pushes at 1.1 * 300 = 330 and pulls at 0.25 * 300 = 75 while the
    // box is driven at 300; with a plain box both use 200.
    const float pushSpeed = box.slide ? SMPlayerMove::PushSlideBoxFactor * SMPlayerMove::SlideBoxSpeed
                                      : SMPlayerMove::PushBoxFactor * SMPlayerMove::BoxSpeed;
    const float pullSpeed = box.slide ? SMPlayerMove::PullSlideBoxFactor * SMPlayerMove::SlideBoxSpeed
                                      : SMPlayerMove::PullBoxFactor * SMPlayerMove::BoxSpeed;
    const float boxSpeed = box.slide ? SMPlayerMove::SlideBoxSpeed : SMPlayerMove::BoxSpeed;
    CompPhysics* physics = player.Physics();
    Sprite* sprite = player.PlayerSprite();

    if ((left && box.onLeft) || (right && !box.onLeft)) {
        // Push towards the box.
        const float sign = box.onLeft ? -1.0f : 1.0f;
        SendEvent("InstructionsPush");
        SetFlipped(player, box.onLeft);
        player.Play("Push", true, 1);
        player.holding = true;
        // Against a box that cannot move he stands still, and carries no speed that never moves
        // him (the camera looks ahead by it).
        const bool blocked = box.object && BlockedBox::IsBlocked(*box.object, box.onLeft ? -1 : 1);
        // Replaces the horizontal speed Walk just built up but keeps the vertical part; pulling
        // zeroes that too.
        if (physics)
            physics->Velocity = {blocked ? 0.0f : sign * pushSpeed, physics->Velocity.y};
        DriveBox(box.machine, sign * boxSpeed);
    } else if ((left && !box.onLeft && !player.wallLeft) || (right && box.onLeft && !player.wallRight)) {
        // Pull the box along, walking away from it.
        const float sign = left ? -1.0f : 1.0f;
        SendEvent("InstructionsPull");
        SetFlipped(player, !left);
        if (sprite)
            sprite->drawOffset = {sign * SMPlayerMove::HoldDrawOffset, 0};
        player.Play("Pull", true, 1);
        player.holding = true;
        DriveBox(box.machine, sign * boxSpeed);
        if (physics)
            physics->Velocity = {sign * pullSpeed, 0};
    }
}

void StatePlayerMove::Exit() {
    // Exit runs before the machine copies nextState to currentState, so nextState already names
    // the state being entered; a jump gets no stopping animation.
    if (machine->nextState == "Idle")
        Player().Play("StopRun", true, 1);
}
