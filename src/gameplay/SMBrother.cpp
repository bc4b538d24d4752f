/*
 * Joins the brother's three states with the data they share: floor contact, goal and action. Each
 * Update rebuilds onFloor from the contacts before the base machine runs, so a state sees this
 * frame's floor. ChooseGoal gathers the facts a route rule may ask about, takes the first rule
 * that holds and lets it give the goal. The remaining methods are small helpers that put up with a
 * missing owner or component.
 */
#include "gameplay/SMBrother.h"

#include "flow/GameStateManager.h"
#include "gameplay/BrotherRoutes.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/StateBrotherDecide.h"
#include "gameplay/StateBrotherGoToGoal.h"
#include "gameplay/StateBrotherWait.h"
#include "gameplay/WaypointGraph.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompCollidable.h"
#include "simulation/CompPhysics.h"

#include <cmath>

SMBrother::SMBrother(GameObject* machineOwner) : StateMachine<GameObject>("SMBrother") {
    states["Wait"] = new StateBrotherWait("Wait", this, machineOwner);
    states["Decide"] = new StateBrotherDecide("Decide", this, machineOwner);
    states["GoToGoal"] = new StateBrotherGoToGoal("GoToGoal", this, machineOwner);
}

void SMBrother::Initialize(const std::string& start, GameObject* machineOwner) {
    Start(start, machineOwner);
    transform = machineOwner ? machineOwner->Get<CompTransform>() : nullptr;
    collidable = machineOwner ? machineOwner->Get<CompCollidable>() : nullptr;
    airborne = false;
    onFloor = false;
}

void SMBrother::Update() {
    AnalyseContacts();
    StateMachine<GameObject>::Update();
}

// A contact is floor when the boxes overlap at least as much across as up and down (or exactly
// level) and the brother is above the other object.
void SMBrother::AnalyseContacts() {
    // Cleared first, so a brother without contacts counts as off the floor.
    onFloor = false;
    if (!collidable || !transform)
        return;
    const float selfY = transform->position.y;
    for (const Contact& contact : collidable->GetNearContacts()) {
        GameObject* other = contact.Other ? contact.Other->owner : nullptr;
        auto* otherTransform = other ? other->Get<CompTransform>() : nullptr;
        if (!otherTransform)
            continue;
        // A push of (30, 4) with the brother at y 120 over a box at y 80 is floor; a push of (4,
        // 30) is not, however high the brother stands.
        const bool across = std::fabs(contact.Push.x) >= std::fabs(contact.Push.y) || contact.Push.y == 0;
        if (across && selfY > otherTransform->position.y)
            onFloor = true;
    }
}

Waypoint SMBrother::ChooseGoal(float x, int& chosenAction) {
    Waypoint none{0, 0, goal.tolerance, false};
    if (!gWaypointGraph || !gGameStateManager)
        return none;
    RouteInputs in;
    in.brotherX = x;
    in.player = playerPosition;
    in.progress = gGameStateManager->CheckpointProgress();
    // LionFlagBehavior adds this tag when the mouth opens and does not remove it on closing, so it
    // may hold while the mouth is closed.
    in.lionOpen = gGameStateManager->HasTag("LionOpen");
    const RouteRule* rule = BrotherRoutes::FirstMatch(
        BrotherRoutes::RulesFor(gGameStateManager->GetLevelName()), in, *gWaypointGraph);
    if (!rule)
        return none;
    chosenAction = rule->action;
    return BrotherRoutes::Apply(*rule, *gWaypointGraph);
}

CompPhysics* SMBrother::Physics() const {
    return owner ? owner->Get<CompPhysics>() : nullptr;
}

Sprite* SMBrother::BrotherSprite() const {
    return owner ? owner->Get<Sprite>() : nullptr;
}

CompAnimation* SMBrother::Animation() const {
    return owner ? owner->Get<CompAnimation>() : nullptr;
}

void SMBrother::Play(const char* animation, bool loop, int count) const {
    if (CompAnimation* a = Animation())
        a->Play(animation, loop, count);
}

float SMBrother::X() const {
    return transform ? transform->position.x : 0;
}

// Off the floor for three calls, then on it for two: "Falling" is asked for three times, "Landing"
// once, and the last call plays nothing.
void SMBrother::TrackAirborne() {
    if (!onFloor) {
        Play("Falling", false, 1);
        airborne = true;
    } else if (airborne) {
        Play("Landing", false, 1);
        airborne = false;
    }
}

// Replaces both parts, so a caller that wants to keep the fall must pass the current y speed.
void SMBrother::SetVelocity(float x, float y) const {
    if (CompPhysics* physics = Physics())
        physics->Velocity = {x, y};
}
