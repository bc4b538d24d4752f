#include "gameplay/BabyBehavior.h"

#include "audio/CompAudio.h"
#include "gameplay/StoryParts.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"

void BabyBehavior::Initialize() {
    babySound.Subscribe("BabySound", &BabyBehavior::OnBabySound, this);
}

void BabyBehavior::OnBabySound(const std::string&, EventArgs&) {
    if (CompAudio* audio = StoryParts::Audio(*this)) {
        audio->Pause("Cry.wma");
        // Play starts nothing while the laugh is still playing, so the laugh sent in every
        // update takes one channel, not one more per update.
        audio->Play("ChildLaugh.wav");
    }
    CompTransform* transform = StoryParts::Transform(*this);
    if (!transform)
        return;
    if (transform->scale.x > ShrinkAbove) {
        transform->scale.x *= ShrinkFactor;
        transform->scale.y *= ShrinkFactor;
        transform->BuildMatrix();
    }
    if (transform->position.y > LowerAbove) {
        transform->position.y -= LowerStep;
        transform->BuildMatrix();
    }
    if (transform->scale.x < HiddenBelow)
        if (Sprite* sprite = StoryParts::SpriteOf(*this))
            sprite->opacity = 0;
}
