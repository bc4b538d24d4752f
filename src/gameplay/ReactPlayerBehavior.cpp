/*
 * Runs one reaction per object, chosen by reactionType in every update; a type outside the list,
 * such as the default 0, does nothing. Initialize looks up the transform, sprite and animation
 * once, and without a transform no reaction runs, not even those that leave it alone. Swing and
 * flicker carry their state between updates in swingStep and countdown. Spin, swing and flicker
 * advance per update and are not scaled by time.
 */
#include "gameplay/ReactPlayerBehavior.h"
#include "objects/FieldList.h"

#include "audio/CompAudio.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/StoryParts.h"
#include "graphics/RandomGenerator.h"
#include "graphics/Sprite.h"
#include "objects/Angle.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "platform/IClock.h"
#include "platform/Platform.h"
#include "simulation/CompAnimation.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float DegreesPerRadian = 180.0f / Angle::Pi;
constexpr float Vertical = 0.001f;
} // namespace

void ReactPlayerBehavior::Initialize() {
    transform = StoryParts::Transform(*this);
    sprite = StoryParts::SpriteOf(*this);
    animation = StoryParts::Animation(*this);
}

// The arctangent covers only -90 to 90 degrees, so the left half gets 180 added and the lower
// right 360. For (-1, 1) that is -45 + 180 = 135, for (1, -1) it is -45 + 360 = 315.
float ReactPlayerBehavior::FacingAngle(float dx, float dy) {
    // Too close to vertical for the division; a distance of (0, 0) gives 90.
    if (-Vertical < dx && dx < Vertical)
        return dy >= 0 ? 90.0f : -90.0f;
    float a = std::atan(dy / dx) * DegreesPerRadian;
    if (dx < 0)
        a += 180;
    else if (dy < 0)
        a += 360;
    return a;
}

void ReactPlayerBehavior::Update(float) {
    if (!transform)
        return;
    const float px = playerPosition.x, py = playerPosition.y;
    const float dx = px - transform->position.x, dy = py - transform->position.y;
    switch (reactionType) {
    case Face:
        FacePlayer(dx, dy);
        break;
    case Spin:
        transform->rotation += SpinStep;
        transform->BuildMatrix();
        break;
    case Swing:
        SwingOnce();
        break;
    case FadeIn:
        // At x 7750 this is 2250 / 4500 = 0.5; the clamp holds 0 before x 5500 and 1 from x 10000
        // on.
        if (sprite)
            sprite->opacity = std::clamp((px - FadeStartX) / FadeLength, 0.0f, 1.0f);
        break;
    case Flicker:
        FlickerOnce();
        break;
    case EndingSound:
        // The audio component refuses to start a sound that is still playing, so the sound is
        // heard once, not once more in every update of the fall.
        if (py < EndingBelowY)
            if (CompAudio* audio = StoryParts::Audio(*this))
                audio->Play("ComaEnd.wav");
        break;
    default:
        break;
    }
}

void ReactPlayerBehavior::FacePlayer(float dx, float dy) {
    transform->rotation = FacingAngle(dx, dy);
    transform->BuildMatrix();
}

void ReactPlayerBehavior::SwingOnce() {
    const float r = transform->rotation;
    // The sign test keeps the swing from turning back while it is still past a limit: rising at
    // 13.1 it turns to 12.9, while a start at 20 with a negative step just goes on down by 0.2.
    if (r > SwingTop && swingStep >= 0) {
        swingStep = -SwingStep;
        transform->rotation = r - SwingStep;
    } else if (r < SwingBottom && swingStep < 0) {
        swingStep = SwingStep;
        transform->rotation = r + SwingStep;
    } else {
        transform->rotation = r + swingStep;
    }
    transform->BuildMatrix();
}

void ReactPlayerBehavior::FlickerOnce() {
    if (!animation)
        return;
    // After a hit, 80 updates pass here without a draw, and the 81st draws again.
    if (countdown > 0) {
        countdown -= 1;
        return;
    }
    if (DrawLight() == 0) {
        animation->Play("Light", true, -1);
        countdown = LightFrames;
    } else {
        animation->Play("Normal", true, -1);
    }
}

int ReactPlayerBehavior::DrawLight() {
    RandomGenerator& random = RandomGenerator::Shared();
    IClock* clock = GetPlatform().clock;
    const auto seconds = static_cast<std::uint32_t>(clock ? clock->CalendarTime() : 0);
    // The clock alone would give the same seed for a whole second; the factor from the generator
    // varies it. The product wraps as unsigned.
    random.Seed(seconds * static_cast<std::uint32_t>(random.Next()));
    return random.Below(LightChance);
}

void ReactPlayerBehavior::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
}

void ReactPlayerBehavior::Serialize(IDeserializer& writer) {
    Fields().Write(writer, GetName());
}

void ReactPlayerBehavior::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

FieldList ReactPlayerBehavior::Fields() const {
    auto* self = const_cast<ReactPlayerBehavior*>(this); // the list reads and writes through it
    FieldList fields("");
    fields.Int(self->reactionType, "", "", "reactionType");
    fields.Float(self->swingStep, "", "", "swingStep").NotInFile();
    fields.Int(self->countdown, "", "", "countdown").NotInFile();
    return fields;
}
