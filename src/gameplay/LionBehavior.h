#pragma once
#include "gameplay/CompBehavior.h"
#include "objects/FieldList.h"
#include "objects/LinkedObject.h"
#include "objects/Vec2.h"

class CompTransform;

// The circus lion: the link partner of a slide box. Each share it is given sets its pose between
// a start and an end pose and is announced to the scene through "LionOpening".
class LionBehavior : public CompBehavior, public LinkedObject {
public:
    CompTransform* transform = nullptr;
    float startRotation = 0;
    float endRotation = 0;
    Vec2 startPosition{0, 0};
    Vec2 endPosition{0, 0};

    LionBehavior();
    ~LionBehavior() override;
    void Initialize() override;
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    static constexpr const char* TypeName = "LionBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void SetPercentage(float p) override;

private:
    // The values of the block, with their dump keys.
    FieldList Fields() const;
};
