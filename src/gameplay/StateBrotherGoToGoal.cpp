/*
 * Carries out the action stored in the brother, one step per Update, and asks for "Decide" once he
 * is within the goal's tolerance and on the floor. Update picks the helper for the action; the
 * helpers steer through his velocity, except the teleport, which writes the transform directly.
 * His x is sampled once at the start of Update, so the arrival test sees where he was before this
 * frame's action.
 */
#include "gameplay/StateBrotherGoToGoal.h"

#include "gameplay/BrotherRoutes.h"
#include "gameplay/SMBrother.h"
#include "gameplay/WaypointGraph.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "simulation/CompPhysics.h"

#include <algorithm>
#include <cmath>

namespace {

void SetFlipped(const SMBrother& brother, bool flipped) {
    if (Sprite* sprite = brother.BrotherSprite())
        sprite->flipped = flipped;
}

} // namespace

SMBrother& StateBrotherGoToGoal::Brother() const {
    return *static_cast<SMBrother*>(machine);
}

void StateBrotherGoToGoal::Update() {
    SMBrother& brother = Brother();
    const float x = brother.X();
    switch (brother.action) {
    case BrotherAction::Walk:
        if (!brother.airborne)
            Walk(brother, x);
        break;
    case BrotherAction::WalkIn:
    case BrotherAction::WalkOut:
        if (brother.onFloor)
            Fade(brother, x, brother.action == BrotherAction::WalkIn);
        break;
    case BrotherAction::Teleport:
        if (brother.onFloor)
            Teleport(brother);
        break;
    case BrotherAction::Jump:
        if (brother.onFloor)
            Jump(brother, x);
        break;
    case BrotherAction::Signal:
        if (brother.onFloor)
            Signal(brother, x);
        break;
    // Any other action moves nothing, but the airborne tracking and the arrival test below still
    // run.
    default:
        break;
    }
    brother.TrackAirborne();
    // Both tests are needed: crossing the goal in mid-jump must not end the action before he
    // lands.
    if (WaypointGraph::IsAt(x, brother.goal) && brother.onFloor)
        ChangeState(machine, "Decide");
}

// Runs toward the goal, adding the acceleration while below the top speed.
void StateBrotherGoToGoal::Walk(SMBrother& brother, float x) const {
    if (WaypointGraph::IsAt(x, brother.goal))
        return;
    CompPhysics* physics = brother.Physics();
    if (brother.goal.x > x) {
        SetFlipped(brother, false);
        brother.Play("Run", true, 1);
        // The limit is tested before adding, so the speed can end less than one acceleration step
        // above WalkTopSpeed.
        if (physics && physics->Velocity.x < SMBrother::WalkTopSpeed)
            physics->Velocity.x += SMBrother::WalkAcceleration;
    } else if (brother.goal.x < x) {
        SetFlipped(brother, true);
        brother.Play("Run", true, 1);
        if (physics && physics->Velocity.x > -SMBrother::WalkTopSpeed)
            physics->Velocity.x -= SMBrother::WalkAcceleration;
    }
}

// The walk, then the opacity as the share of the way from the last waypoint to the goal: rising
// when walking in, falling when walking out. With no way to share (the goal on the last waypoint)
// the opacity stays as it is.
void StateBrotherGoToGoal::Fade(SMBrother& brother, float x, bool in) const {
    if (!brother.airborne)
        Walk(brother, x);
    Sprite* sprite = brother.BrotherSprite();
    if (!sprite)
        return;
    // Once a walk-in has reached full opacity it stays there, even if he moves back.
    if (in && sprite->opacity >= 1) {
        sprite->opacity = 1;
        return;
    }
    if (!in && std::fabs(sprite->opacity) <= SMBrother::FadeDoneOpacity)
        return;
    const float from = brother.currentWaypoint.x;
    const float way = std::fabs(brother.goal.x - from);
    if (way == 0)
        return;
    // With the last waypoint at 100, the goal at 300 and x at 150 the share is 0.25: opacity 0.25
    // walking in, 0.75 walking out. Past the goal the share exceeds 1, hence the clamp.
    const float travelled = std::fabs(x - from) / way;
    sprite->opacity = std::clamp(in ? travelled : 1 - travelled, 0.0f, 1.0f);
}

// Moves to the goal, x first and then y, rebuilding the matrix after each.
void StateBrotherGoToGoal::Teleport(SMBrother& brother) const {
    CompTransform* transform = brother.transform;
    if (!transform)
        return;
    transform->position.x = brother.goal.x;
    transform->BuildMatrix();
    transform->position.y = brother.goal.y;
    transform->BuildMatrix();
}

void StateBrotherGoToGoal::Jump(SMBrother& brother, float x) const {
    // A goal at exactly x counts as left.
    if (brother.goal.x > x) {
        SetFlipped(brother, false);
        brother.SetVelocity(SMBrother::JumpSpeedX, SMBrother::JumpSpeedY);
    } else {
        SetFlipped(brother, true);
        brother.SetVelocity(-SMBrother::JumpSpeedX, SMBrother::JumpSpeedY);
    }
    brother.Play("Jump", false, 1);
}

void StateBrotherGoToGoal::Signal(SMBrother& brother, float x) const {
    SetFlipped(brother, !(brother.goal.x > x));
    // He is held still, so the arrival test passes only where he already stands within the goal's
    // tolerance.
    brother.SetVelocity(0, 0);
    brother.Play("HorizontalSignal", false, 1);
}
