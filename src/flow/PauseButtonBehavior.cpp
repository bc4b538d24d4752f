/*
 * Chooses the sprite's texture afresh on each update: invisible when not paused, otherwise normal,
 * replaced by hover inside the band. Subclasses supply the textures, the band and the click
 * action.
 */
#include "flow/PauseButtonBehavior.h"

#include "engine/Engine.h"
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"

Sprite* PauseButtonBehavior::FindSprite() const {
    return owner ? owner->Get<Sprite>() : nullptr;
}

void PauseButtonBehavior::Update(float) {
    Sprite* sprite = FindSprite();
    if (!sprite)
        return;
    if (!gEngine || !gEngine->paused) {
        sprite->textName = InvisibleTexture;
        return;
    }
    sprite->textName = NormalTexture();
    if (!gInputManager || !gWindowManager)
        return;
    const Vec2 mouse = gInputManager->mouseScreen;
    if (!InBand(mouse.x, mouse.y, gWindowManager->width / 2, gWindowManager->height / 2))
        return;
    if (const char* hover = HoverTexture())
        sprite->textName = hover;
    // Reached only past the paused check above, so OnClick overrides may use gEngine without
    // testing it.
    if (gInputManager->LeftTriggered())
        OnClick();
}
