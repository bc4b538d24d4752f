#include "simulation/CompCollidable.h"

#include "editor/TweakWrappers.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/CollisionManager.h"
#include "simulation/CompPhysics.h"

CompCollidable::CompCollidable() {
    if (gCollisionManager)
        gCollisionManager->Add(this);
}

CompCollidable::~CompCollidable() {
    // Leaves the list even when the owner is deleted without Destroy.
    if (gCollisionManager)
        gCollisionManager->Remove(this);
}

void CompCollidable::AddEditorUI(TweakBar* bar) {
    AddFloat(bar, "ScaleFactorX", &ScaleFactor.x, "ScaleFactor");
    AddFloat(bar, "ScaleFactorY", &ScaleFactor.y, "ScaleFactor");
    PlaceGroup("ScaleFactor", "CompCollidable", bar);
    PlaceGroup("CompCollidable", "Components", bar);
}

void CompCollidable::Initialize() {
    transform = dynamic_cast<CompTransform*>(Sibling("CompTransform"));
    physics = dynamic_cast<CompPhysics*>(Sibling("CompPhysics"));
}

void CompCollidable::Destroy() {
    if (gCollisionManager)
        gCollisionManager->Remove(this);
}

void CompCollidable::Deserialize(ISerializer& reader) {
    reader.ReadVec2(ScaleFactor);
}

void CompCollidable::Serialize(IDeserializer& writer) {
    writer.WriteString("CompCollidable");
    writer.WriteVec2(ScaleFactor);
}

void CompCollidable::DumpFields(JsonWriter& w) const {
    w.Key("scaleFactor");
    w.Vec2(ScaleFactor.x, ScaleFactor.y);
    w.Key("nearContacts");
    w.BeginArray();
    for (const Contact& contact : NearContacts) {
        if (contact.Other && contact.Other->owner)
            w.Int(contact.Other->owner->id);
        else
            w.Null();
    }
    w.EndArray();
}
