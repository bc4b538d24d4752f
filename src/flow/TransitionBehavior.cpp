#include "flow/TransitionBehavior.h"

#include "flow/GameStateManager.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

void TransitionBehavior::Initialize() {
    Unsubscribe();
    nextLevelHandler = new EventHandlerType<TransitionBehavior>(&TransitionBehavior::OnNextLevel, this);
    Subscribe("NextLevel", nextLevelHandler);
}

void TransitionBehavior::Destroy() {
    Unsubscribe();
}

void TransitionBehavior::Unsubscribe() {
    if (!nextLevelHandler)
        return;
    ::Unsubscribe(nextLevelHandler, GetEvent("NextLevel"));
    nextLevelHandler = nullptr;
}

void TransitionBehavior::OnNextLevel(const std::string& name, EventArgs&) {
    if (name == "NextLevel")
        active = true;
}

void TransitionBehavior::Update(float) {
    if (!active)
        return;
    Sprite* sprite = owner ? owner->Get<Sprite>("Sprite") : nullptr;
    if (!sprite)
        return;
    sprite->opacity += FadeStep;
    if (sprite->opacity > 1) {
        active = false;
        sprite->opacity = 1;
        if (gGameStateManager)
            gGameStateManager->GoToLevel(gGameStateManager->nextLevelName);
    }
}
