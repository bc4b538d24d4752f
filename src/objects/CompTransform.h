#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"
#include "platform/Matrix4.h"

// Where an object is: position, scale and rotation (degrees), and the 3 x 3 world matrix built
// from them; a child object's transform can be local to its parent's.
class CompTransform : public Component {
public:
    static constexpr const char* TypeName = "CompTransform";
    float matrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec2 position{0, 0};
    Vec2 scale{1, 1};
    float rotation = 0;
    bool isLocal = false;

    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override {}
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "transform"; }
    void DumpFields(JsonWriter& w) const override;

    void BuildMatrix();
    Matrix4 ToMatrix4x4() const;

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
};
