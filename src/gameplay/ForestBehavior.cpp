/*
 * Checks the owner's staged box in every update and pauses the forest loop while its stage index
 * is 1; without an owner or such a box it does nothing.
 */
#include "gameplay/ForestBehavior.h"

#include "gameplay/GameLogicManager.h"
#include "gameplay/StoryParts.h"
#include "graphics/IStagedBox.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

void ForestBehavior::Destroy() {
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}

void ForestBehavior::Update(float) {
    const IStagedBox* mass = owner ? IStagedBox::Of(*owner) : nullptr;
    if (mass && mass->StageView().stageIndex == 1)
        StoryParts::PauseSound(*this, "ForestLoop.wav");
}
