/*
 * Turns the force gathered on an object into acceleration, velocity and a new transform position,
 * and keeps the mass and its inverse in step. Construction joins the global physics manager,
 * Initialize finds the transform that Update moves, and Destroy or the destructor leaves the
 * manager. Loading, saving, editing and dumping share one field list.
 */
#include "simulation/CompPhysics.h"

#include "editor/TweakWrappers.h"
#include "objects/CompTransform.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/PhysicsManager.h"

CompPhysics::CompPhysics() {
    if (gPhysicsManager)
        gPhysicsManager->Add(this);
}

CompPhysics::~CompPhysics() {
    // Leaves the list even when the owner is deleted without Destroy.
    if (gPhysicsManager)
        gPhysicsManager->Remove(this);
}

FieldList CompPhysics::Fields() const {
    auto* self = const_cast<CompPhysics*>(this); // the list reads and writes through it
    FieldList fields("Physics");
    fields.Pair(self->Velocity, "VelocityX", "VelocityY", "Velocity", "velocity");
    fields.Float(self->Mass, "Mass", "Mass", "mass").WrittenAsZero(ImmovableMass);
    fields.Float(self->InverseMass, "", "", "inverseMass").NotInFile();
    return fields;
}

void CompPhysics::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

void CompPhysics::Initialize() {
    transform = Sibling<CompTransform>();
}

void CompPhysics::Destroy() {
    if (gPhysicsManager)
        gPhysicsManager->Remove(this);
}

void CompPhysics::Update(float dt) {
    const float gravityMass = Mass == ImmovableMass ? 0.0f : Mass;
    // With mass 2 the force is -2000 and InverseMass 0.5 turns it into -1000, so mass cancels out
    // of gravity.
    Force.y += gravityMass * Gravity;
    Acceleration = Force * InverseMass;
    Velocity = Velocity + Acceleration * dt;
    if (transform) {
        PreviousPosition = transform->position;
        transform->position = transform->position + Velocity * dt;
        transform->BuildMatrix();
    }
    // Force lasts one step; without the reset, gravity would pile up from step to step.
    Force = {0, 0};
    Velocity = Velocity * Damping;
}

// A stored mass of 0 is an immovable object.
void CompPhysics::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
    // The inverse is not stored, so it is derived after the read; an inverse of 0 cancels whatever
    // force Update gathers.
    if (Mass == 0) {
        InverseMass = 0;
        Mass = ImmovableMass;
    } else {
        InverseMass = 1 / Mass;
    }
}

void CompPhysics::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void CompPhysics::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}
