/*
 * Converts the push on a slide box into a share of its track. The box is not moved here: the share
 * goes into SlideCompMass, whose Update places and scales the box. Crates on top receive the push
 * through their own machines.
 */
#include "mass/StateSlideBoxMoving.h"

#include "gameplay/CompBehavior.h"
#include "mass/SMSlideBox.h"
#include "mass/SlideCompMass.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompPhysics.h"

#include <algorithm>
#include <cmath>

void StateSlideBoxMoving::Update() {
    auto* box = static_cast<SMSlideBox*>(GetMachine());
    PushCrates(*box);
    if (!box->isPushed)
        ChangeState(GetMachine(), "Idle");
    // The push is used up here, before the early returns, so it cannot linger on a box that has no
    // track.
    box->isPushed = false;
    if (!box->slideMass || !box->transform)
        return;
    // A track of zero length has nowhere to slide: the share stays where it is.
    if (box->slideMass->MinX == box->slideMass->MaxX)
        return;
    if (box->slideMass->Inverted)
        SlideInverted(*box, *box->slideMass);
    else
        Slide(*box, *box->slideMass);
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

void StateSlideBoxMoving::Slide(SMSlideBox& box, SlideCompMass& slide) {
    const float vx = box.pushVelocity.x;
    // The position the box would reach after one Step; it serves only to choose the share.
    const float nx = box.transform->position.x + vx * Step;
    if (nx <= slide.MinX - 1) {
        slide.SetPercentage(0);
        if (vx > 0)
            CarryPlayer(box);
    } else if (nx >= slide.MaxX + 1) {
        slide.SetPercentage(1);
        if (vx < 0)
            CarryPlayer(box);
    } else {
        SetInside(slide, nx);
    }
}

// The mirrored track: MaxX lies below MinX.
void StateSlideBoxMoving::SlideInverted(SMSlideBox& box, SlideCompMass& slide) {
    const float vx = box.pushVelocity.x;
    const float nx = box.transform->position.x + vx * Step;
    // The share rises as x falls on this track, so the low end means 1 and the high end 0.
    if (nx <= slide.MaxX) {
        slide.SetPercentage(1);
        if (vx < 0)
            CarryPlayer(box);
    } else if (nx >= slide.MinX) {
        slide.SetPercentage(0);
        if (vx > 0)
            CarryPlayer(box);
    } else {
        SetInside(slide, nx);
    }
}

void StateSlideBoxMoving::SetInside(SlideCompMass& slide, float nx) {
    // On a track from 0 to 100, nx = 25 gives 0.25. On a mirrored one from 100 to 0 both
    // differences are negative and the same nx gives 0.75.
    float p = (nx - slide.MinX) / (slide.MaxX - slide.MinX);
    // A track of zero length gives no share; the box stays at its start.
    if (std::isnan(p))
        p = 0;
    // Slide lets nx pass an end by less than 1 unit: on a track from 0 to 100, -0.5 gives -0.005,
    // which becomes 0.
    p = std::clamp(p, 0.0f, 1.0f);
    slide.SetPercentage(p);
    // Keeps the two shares adding up to 1, for example 0.25 here and 0.75 there.
    if (slide.partner)
        slide.partner->SetPercentage(1 - p);
}

void StateSlideBoxMoving::CarryPlayer(SMSlideBox& box) {
    if (!box.touchingPlayer)
        return;
    if (auto* physics = box.touchingPlayer->Get<CompPhysics>("CompPhysics"))
        physics->Velocity = box.pushVelocity;
}
