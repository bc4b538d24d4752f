/*
 * Finds a component's siblings through its owner and runs small sound, path, sprite and pose
 * actions on them. The lookups share Find, which gives null without an owner, and the sound and
 * path actions test for null, so a missing sibling makes them do nothing. No state is kept between
 * calls.
 */
#include "gameplay/StoryParts.h"

#include "audio/CompAudio.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/FieldList.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CompAnimation.h"
#include "simulation/CompInterpolate.h"

namespace StoryParts {

namespace {
constexpr int BackZOrder = -1500;

template <class T> T* Find(const Component& c) {
    return c.owner ? c.owner->Get<T>() : nullptr;
}
} // namespace

CompTransform* Transform(const Component& c) {
    return Find<CompTransform>(c);
}
Sprite* SpriteOf(const Component& c) {
    return Find<Sprite>(c);
}
CompAudio* Audio(const Component& c) {
    return Find<CompAudio>(c);
}
CompInterpolate* Interpolation(const Component& c) {
    return Find<CompInterpolate>(c);
}
CompAnimation* Animation(const Component& c) {
    return Find<CompAnimation>(c);
}

void PlaySound(const Component& c, const std::string& name) {
    if (CompAudio* audio = Audio(c))
        audio->Play(name);
}

void PauseSound(const Component& c, const std::string& name) {
    if (CompAudio* audio = Audio(c))
        audio->Pause(name);
}

void PlayPath(const Component& c, const std::string& name, bool loop, int loops) {
    if (CompInterpolate* path = Interpolation(c))
        path->Play(name, loop, loops);
}

bool PathEnded(const Component& c) {
    CompInterpolate* path = Interpolation(c);
    // A missing component counts as ended, so a caller waiting for the path is not held up
    // forever.
    return !path || !path->IsPlaying("TestLeft");
}

void SendToBack(const Component& c) {
    if (Sprite* sprite = SpriteOf(c))
        sprite->zOrder = BackZOrder;
    if (gGraphics)
        gGraphics->spritesSorted = false;
}

// p is not clamped: 0.25 between x 10 and x 30 gives 10 + 20 * 0.25 = 15, while 1.5 overshoots to
// 40.
void Pose(CompTransform& t, float startRotation, float endRotation, const Vec2& startPosition,
          const Vec2& endPosition, float p) {
    t.rotation = startRotation + (endRotation - startRotation) * p;
    t.BuildMatrix();
    t.position.x = startPosition.x + (endPosition.x - startPosition.x) * p;
    t.BuildMatrix();
    t.position.y = startPosition.y + (endPosition.y - startPosition.y) * p;
    t.BuildMatrix();
}

// The call order is the order of the numbers in a block, so moving a line would put values into
// the wrong fields. The positions are registered twice on the same variables: singly without a
// name, and as named pairs kept out of the file.
void PoseFields(FieldList& fields, float& startRotation, float& endRotation, Vec2& startPosition,
                Vec2& endPosition) {
    fields.Float(startRotation, "", "", "startRotation");
    fields.Float(endRotation, "", "", "endRotation");
    fields.Float(startPosition.x, "", "", nullptr);
    fields.Float(startPosition.y, "", "", nullptr);
    fields.Float(endPosition.x, "", "", nullptr);
    fields.Float(endPosition.y, "", "", nullptr);
    fields.Pair(startPosition, "", "", "", "startPosition").NotInFile();
    fields.Pair(endPosition, "", "", "", "endPosition").NotInFile();
}

} // namespace StoryParts
