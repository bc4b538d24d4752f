/*
 * Requests "Start" from the owner's animation component, or does nothing if there is none.
 */
#include "flow/StartAnimationBehavior.h"

#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "simulation/CompAnimation.h"

void StartAnimationBehavior::Initialize() {
    if (auto* animation = owner ? owner->Get<CompAnimation>() : nullptr)
        animation->Play("Start", true, -1);
}
