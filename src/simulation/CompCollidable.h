#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"
#include "simulation/Contact.h"
#include <vector>

class CompTransform;
class CompPhysics;

// An axis-aligned collision box sized by the transform's scale times ScaleFactor.
class CompCollidable : public Component {
public:
    static constexpr const char* TypeName = "CompCollidable";
    CompTransform* transform = nullptr;
    CompPhysics* physics = nullptr;
    Vec2 ScaleFactor{0, 0};
    std::vector<Contact> Contacts;     // exact overlaps where this object was the earlier of the pair
    std::vector<Contact> NearContacts; // overlaps of the enlarged boxes, for both objects of a pair

    CompCollidable();
    ~CompCollidable() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "collidable"; }
    void DumpFields(JsonWriter& w) const override;

    // A copy, so that callers may keep iterating while other code runs.
    std::vector<Contact> GetNearContacts() const { return NearContacts; }

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
};
