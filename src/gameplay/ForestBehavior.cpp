#include "gameplay/ForestBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/StoryParts.h"
#include "mass/ClickCompMass.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

void ForestBehavior::Destroy() {
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void ForestBehavior::Update(float) {
    auto* mass = owner ? owner->Get<ClickCompMass>() : nullptr;
    if (mass && mass->StageIndex == 1)
        StoryParts::PauseSound(*this, "ForestLoop.wav");
}
