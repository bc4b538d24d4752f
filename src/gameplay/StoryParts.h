#pragma once
#include "objects/Vec2.h"

#include <string>

class Component;
class CompTransform;
class Sprite;
class CompAudio;
class CompInterpolate;
class CompAnimation;
class GameObject;
class ISerializer;
class IDeserializer;
class JsonWriter;
class FieldList;

// Sibling lookups and small actions shared by the story behaviours.
namespace StoryParts {

CompTransform* Transform(const Component& c);
Sprite* SpriteOf(const Component& c);
CompAudio* Audio(const Component& c);
CompInterpolate* Interpolation(const Component& c);
CompAnimation* Animation(const Component& c);

void PlaySound(const Component& c, const std::string& name);
void PauseSound(const Component& c, const std::string& name);
// Starts a path of the object's own interpolation component (ignored without one).
void PlayPath(const Component& c, const std::string& name, bool loop, int loops);
// True once the object's own "TestLeft" path is not playing (also without a path).
bool PathEnded(const Component& c);
// Puts the object's sprite behind every other and has the sprites sorted again.
void SendToBack(const Component& c);

// The pose for share p between a start and an end pose: the rotation, then x, then y, the
// matrix rebuilt after each.
void Pose(CompTransform& t, float startRotation, float endRotation, const Vec2& startPosition,
          const Vec2& endPosition, float p);
// The two poses as a block holds them (the rotations, then the positions a number a line) and
// as the dump shows them (the positions as pairs).
void PoseFields(FieldList& fields, float& startRotation, float& endRotation, Vec2& startPosition,
                Vec2& endPosition);

} // namespace StoryParts
