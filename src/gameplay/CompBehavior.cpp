#include "gameplay/CompBehavior.h"

#include "gameplay/GameLogicManager.h"

CompBehavior::CompBehavior() {
    if (gGameLogicManager)
        gGameLogicManager->AddBehavior(this);
}

CompBehavior::~CompBehavior() {
    if (gGameLogicManager)
        gGameLogicManager->RemoveBehavior(this);
}
