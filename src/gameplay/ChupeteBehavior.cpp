/*
 * Watches the owner's x and, once it has passed GoalX, fades the sprite a step per update. The
 * flag triggered keeps the fade going even if the object moves back, while the two events need the
 * position itself.
 */
#include "gameplay/ChupeteBehavior.h"

#include "gameplay/EventRegistry.h"
#include "gameplay/StoryParts.h"
#include "graphics/Emitter.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/JsonWriter.h"

void ChupeteBehavior::Initialize() {
    transform = StoryParts::Transform(*this);
    triggered = false;
}

void ChupeteBehavior::Update(float) {
    if (transform && transform->position.x > GoalX) {
        SendEvent("BabyAnimation");
        SendEvent("BabySound");
        triggered = true;
    }
    if (!triggered)
        return;
    Sprite* sprite = StoryParts::SpriteOf(*this);
    if (!sprite)
        return;
    if (sprite->opacity > 0) {
        // From opacity 1 this takes about 20 updates; a last step that lands below 0 is set to
        // exactly 0 in the next update.
        sprite->opacity -= FadeStep;
        if (auto* emitter = owner ? owner->Get<Emitter>() : nullptr)
            emitter->Stop();
    } else {
        sprite->opacity = 0;
    }
}

void ChupeteBehavior::DumpFields(JsonWriter& w) const {
    w.Key("triggered");
    w.Bool(triggered);
}
