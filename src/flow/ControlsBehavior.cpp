/*
 * Cycles a sprite through three control hints while the game is paused and keeps it invisible
 * otherwise. The counter advances once per update and selects the texture.
 */
#include "flow/ControlsBehavior.h"

#include "engine/Engine.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

namespace {

Sprite* SpriteOf(GameObject* owner) {
    return owner ? owner->Get<Sprite>() : nullptr;
}

} // namespace

void ControlsBehavior::Initialize() {
    if (Sprite* sprite = SpriteOf(owner))
        sprite->textName = InvisibleTexture;
}

void ControlsBehavior::Update(float) {
    Sprite* sprite = SpriteOf(owner);
    if (!gEngine || !gEngine->paused) {
        // Each pause thus begins with the first hint.
        counter = 0;
        if (sprite)
            sprite->textName = InvisibleTexture;
        return;
    }
    if (sprite) {
        if (counter < HintFrames)
            sprite->textName = ".\\Textures\\move.DDS";
        else if (counter < 2 * HintFrames)
            sprite->textName = ".\\Textures\\moveBox.DDS";
        else if (counter < CycleEnd)
            sprite->textName = ".\\Textures\\clickPausa.DDS";
    }
    counter += 1;
    // The counter reaches CycleEnd itself for one update, in which no branch above matches and the
    // third hint simply stays, before it wraps to 0.
    if (counter > CycleEnd)
        counter = 0;
}

void ControlsBehavior::DumpFields(JsonWriter& w) const {
    w.Key("counter");
    w.Int(counter);
}
