/*
 * Animates a click box from its present scale to its target. Entering restarts the wait, and once
 * that has passed each Update covers part of the remaining distance until the box snaps to the
 * target and goes idle. A destroy request found by the machine is acted on only after the wait.
 */
#include "mass/StateBoxChangingSize.h"

#include "audio/CompAudio.h"
#include "engine/FrameRateController.h"
#include "gameplay/EventRegistry.h"
#include "mass/ClickCompMass.h"
#include "mass/SMClick.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "simulation/CompPhysics.h"

#include <cmath>

void StateBoxChangingSize::Enter() {
    auto* box = static_cast<SMClick*>(GetMachine());
    // The sound marks growth only; a shrinking box changes size without it.
    if (box->Growing() && owner) {
        if (auto* audio = owner->Get<CompAudio>())
            audio->Play("first");
    }
    timer = 0;
    SendEvent("InstructionsClick");
}

void StateBoxChangingSize::Update() {
    if (timer < WaitTime) {
        timer += gFrameRateController ? static_cast<float>(gFrameRateController->frameTime) : 0.0f;
        return;
    }
    auto* box = static_cast<SMClick*>(GetMachine());
    if (!box->clickMass || !box->transform)
        return;
    ClickCompMass& click = *box->clickMass;
    click.reachedStage = click.StageIndex;
    if (box->physics)
        box->physics->Velocity.x = 0;
    const Vec2 target = click.targetScale;
    const Vec2 scale = box->transform->scale;
    // From 100 towards 200 the first step gives 105, the next 109.75, so the steps get smaller and
    // need the snap below to finish.
    Vec2 next{scale.x + (target.x - scale.x) / EaseDivisor, scale.y + (target.y - scale.y) / EaseDivisor};
    if (box->destroyRequest)
        ChangeState(GetMachine(), "Destroy");
    // Both axes must be close. Taking the exact target makes the machine's scale comparison report
    // no difference afterwards.
    if (std::fabs(target.x - next.x) < SnapDistance && std::fabs(target.y - next.y) < SnapDistance) {
        next = target;
        ChangeState(GetMachine(), "Idle");
    }
    box->transform->scale = next;
    box->transform->BuildMatrix();
}
