#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"

// Follows the lion's share with a pose of its own and tells the circus whether the lion's mouth
// is open (share above 0.8) or closed. Opening it saves the "LionOpen" tag at once.
class LionFlagBehavior : public CompBehavior {
public:
    static constexpr float OpenAbove = 0.8f;

    bool mouthOpen = false;
    float startRotation = 0;
    float endRotation = 0;
    Vec2 startPosition{0, 0};
    Vec2 endPosition{0, 0};
    float percentage = 0;
    HeldHandler lionOpening;

    void Initialize() override;
    void Destroy() override { lionOpening.Drop(); }
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    static constexpr const char* TypeName = "LionFlagBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnLionOpening(const std::string& name, EventArgs& args);

private:
    // The values of the block, with their dump keys.
    FieldList Fields() const;
};
