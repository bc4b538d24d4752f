/*
 * Keeps a collision box on the collision manager's list from construction until it is destroyed or
 * deleted, and links it to its owner's transform and physics components. One field list serves the
 * editor rows, reading, writing and the dump. The contact lists are not filled here; the dump just
 * reports the near ones by owner id.
 */
#include "simulation/CompCollidable.h"
#include "objects/FieldList.h"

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

FieldList CompCollidable::Fields() const {
    auto* self = const_cast<CompCollidable*>(this); // the list reads and writes through it
    FieldList fields(TypeName);
    fields.Pair(self->ScaleFactor, "ScaleFactorX", "ScaleFactorY", "ScaleFactor", "scaleFactor");
    return fields;
}

void CompCollidable::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

void CompCollidable::Initialize() {
    transform = Sibling<CompTransform>();
    physics = Sibling<CompPhysics>();
}

// Takes the box off the list while the object may still exist in memory. The destructor calls
// Remove again, so Remove has to accept a collidable that has already left.
void CompCollidable::Destroy() {
    if (gCollisionManager)
        gCollisionManager->Remove(this);
}

void CompCollidable::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
}

void CompCollidable::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void CompCollidable::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
    w.Key("nearContacts");
    w.BeginArray();
    for (const Contact& contact : NearContacts) {
        // A contact without a collidable or owner becomes null, so the array still has one entry
        // per near contact.
        if (contact.Other && contact.Other->owner)
            w.Int(contact.Other->owner->id);
        else
            w.Null();
    }
    w.EndArray();
}
