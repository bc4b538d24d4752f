#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"

class CompTransform;

// Velocity and mass of an object; moves its transform under gravity once per simulation step.
class CompPhysics : public Component {
public:
    static constexpr const char* TypeName = "CompPhysics";
    // The mass that marks an immovable object. A stored mass of 0 reads as this value.
    static constexpr float ImmovableMass = 1000000.0f;
    static constexpr float Gravity = -1000.0f;
    static constexpr float Damping = 0.98f;

    float Mass = 0;
    float InverseMass = 0;
    Vec2 Velocity{0, 0};
    Vec2 Acceleration{0, 0};
    Vec2 PreviousPosition{0, 0};
    Vec2 Force{0, 0};
    CompTransform* transform = nullptr;

    CompPhysics();
    ~CompPhysics() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "physics"; }
    void DumpFields(JsonWriter& w) const override;

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
};
