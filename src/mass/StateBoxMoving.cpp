/*
 * Moves a pushed click box and passes the same push to the machines of the crates on it. A push
 * lasts for one update, so whoever pushes must renew it each frame.
 */
#include "mass/StateBoxMoving.h"

#include "gameplay/CompBehavior.h"
#include "mass/SMClick.h"
#include "objects/GameObject.h"
#include "simulation/CompPhysics.h"

void StateBoxMoving::Update() {
    auto* box = static_cast<SMClick*>(GetMachine());
    // A copy: the crates are looked at while other code may rebuild the list.
    const std::vector<GameObject*> crates = box->cratesOnTop;
    for (GameObject* crate : crates) {
        if (!crate->alive)
            continue;
        auto* behavior = crate->Get<CompBehavior>("BoxBehavior");
        // A crate without a box machine cannot take a push and is skipped.
        auto* crateMachine = behavior ? dynamic_cast<SMBoxBase*>(behavior->machine) : nullptr;
        if (!crateMachine)
            continue;
        crateMachine->isPushed = true;
        crateMachine->pushVelocity = box->pushVelocity;
    }
    if (box->physics)
        box->physics->Velocity = box->pushVelocity;
    if (!box->isPushed)
        ChangeState(GetMachine(), "Idle");
    if (box->ScaleDiffersFromTarget())
        ChangeState(GetMachine(), "ChangeSize");
    // Cleared only after the test above has used it; a push that is not renewed ends the move at
    // the next update.
    box->isPushed = false;
}
