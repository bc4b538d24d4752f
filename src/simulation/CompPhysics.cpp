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

void CompPhysics::AddEditorUI(TweakBar* bar) {
    AddFloat(bar, "VelocityX", &Velocity.x, "Velocity");
    AddFloat(bar, "VelocityY", &Velocity.y, "Velocity");
    AddFloat(bar, "Mass", &Mass, "Mass");
    PlaceGroup("Velocity", "Physics", bar);
    PlaceGroup("Mass", "Physics", bar);
    PlaceGroup("Physics", "Components", bar);
}

void CompPhysics::Initialize() {
    transform = dynamic_cast<CompTransform*>(Sibling("CompTransform"));
}

void CompPhysics::Destroy() {
    if (gPhysicsManager)
        gPhysicsManager->Remove(this);
}

void CompPhysics::Update(float dt) {
    const float gravityMass = Mass == ImmovableMass ? 0.0f : Mass;
    Force.y += gravityMass * Gravity;
    Acceleration = Force * InverseMass;
    Velocity = Velocity + Acceleration * dt;
    if (transform) {
        PreviousPosition = transform->position;
        transform->position = transform->position + Velocity * dt;
        transform->BuildMatrix();
    }
    Force = {0, 0};
    Velocity = Velocity * Damping;
}

void CompPhysics::Deserialize(ISerializer& reader) {
    reader.ReadVec2(Velocity);
    reader.ReadFloat(Mass);
    if (Mass == 0) {
        InverseMass = 0;
        Mass = ImmovableMass;
    } else {
        InverseMass = 1 / Mass;
    }
}

void CompPhysics::Serialize(IDeserializer& writer) {
    writer.WriteString("CompPhysics");
    writer.WriteVec2(Velocity);
    const float stored = Mass == ImmovableMass ? 0.0f : Mass;
    writer.WriteFloat(stored);
}

void CompPhysics::DumpFields(JsonWriter& w) const {
    w.Key("velocity");
    w.Vec2(Velocity.x, Velocity.y);
    w.Key("mass");
    w.Number(Mass);
    w.Key("inverseMass");
    w.Number(InverseMass);
}
