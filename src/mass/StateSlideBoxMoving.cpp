#include "mass/StateSlideBoxMoving.h"

#include "gameplay/CompBehavior.h"
#include "mass/SMSlideBox.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompPhysics.h"

#include <algorithm>
#include <cmath>

namespace {

// The share of a point inside the track, clamped to [0, 1].
float Inside(const SlideCompMass& slide, float nx) {
    float p = (nx - slide.MinX) / (slide.MaxX - slide.MinX);
    // A track of zero length gives no share; the box stays at its start.
    if (std::isnan(p))
        p = 0;
    return std::clamp(p, 0.0f, 1.0f);
}

} // namespace

void StateSlideBoxMoving::Update() {
    auto* box = static_cast<SMSlideBox*>(GetMachine());
    PushCrates(*box);
    if (!box->isPushed)
        ChangeState(GetMachine(), "Idle");
    box->isPushed = false;
    SlideCompMass* slide = box->slideMass;
    if (!slide || !box->transform)
        return;
    // A track of zero length has nowhere to slide: the share stays where it is.
    if (slide->MinX == slide->MaxX)
        return;
    const Move move = Next(*slide, box->transform->position.x, box->pushVelocity.x);
    const bool moves = move.share != slide->LinkPercentage;
    slide->SetPercentage(move.share);
    if (!move.atEnd) {
        if (slide->partner)
            slide->partner->SetPercentage(1 - move.share);
    } else if (move.carries && moves) {
        // Held at an end it cannot pass, the box does not carry him: he stands still.
        CarryPlayer(*box);
    }
}

StateSlideBoxMoving::Move StateSlideBoxMoving::Next(const SlideCompMass& slide, float x, float vx) {
    const float nx = x + vx * Step;
    Move move;
    if (!slide.Inverted && nx <= slide.MinX - 1)
        move = {0, true, vx > 0};
    else if (!slide.Inverted && nx >= slide.MaxX + 1)
        move = {1, true, vx < 0};
    else if (slide.Inverted && nx <= slide.MaxX) // the mirrored track: MaxX lies below MinX
        move = {1, true, vx < 0};
    else if (slide.Inverted && nx >= slide.MinX)
        move = {0, true, vx > 0};
    else
        move.share = Inside(slide, nx);
    return move;
}

void StateSlideBoxMoving::PushCrates(SMSlideBox& box) {
    const std::vector<GameObject*> crates = box.cratesOnTop;
    for (GameObject* crate : crates) {
        if (!crate->alive)
            continue;
        // Only crates driven by a SlideBoxBehavior pass this lookup; others on the box are left
        // alone.
        auto* behavior = crate->Get<CompBehavior>("SlideBoxBehavior");
        auto* crateMachine = behavior ? dynamic_cast<SMBoxBase*>(behavior->machine) : nullptr;
        if (!crateMachine)
            continue;
        crateMachine->isPushed = true;
        crateMachine->pushVelocity = box.pushVelocity;
    }
}

void StateSlideBoxMoving::CarryPlayer(SMSlideBox& box) {
    if (!box.touchingPlayer)
        return;
    if (auto* physics = box.touchingPlayer->Get<CompPhysics>())
        physics->Velocity = box.pushVelocity;
}
