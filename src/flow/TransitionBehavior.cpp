/*
 * A "NextLevel" event only sets a flag; later updates raise the sprite's opacity until it passes
 * 1, then clear the flag so the level change is requested once.
 */
#include "flow/TransitionBehavior.h"

#include "flow/GameStateManager.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

void TransitionBehavior::Initialize() {
    nextLevel.Subscribe("NextLevel", &TransitionBehavior::OnNextLevel, this);
}

void TransitionBehavior::Destroy() {
    nextLevel.Drop();
}

void TransitionBehavior::OnNextLevel(const std::string& name, EventArgs&) {
    if (name == "NextLevel")
        active = true;
}

void TransitionBehavior::Update(float) {
    if (!active)
        return;
    Sprite* sprite = owner ? owner->Get<Sprite>() : nullptr;
    if (!sprite)
        return;
    sprite->opacity += FadeStep;
    // From opacity 0 this takes about 100 updates, whatever their length.
    if (sprite->opacity > 1) {
        active = false;
        sprite->opacity = 1;
        if (gGameStateManager)
            gGameStateManager->GoToLevel(gGameStateManager->nextLevelName);
    }
}
