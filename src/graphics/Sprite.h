#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"
#include <string>

class CompTransform;
class IRenderDevice;

// Draws its object's transform as a textured quad.
class Sprite : public Component {
public:
    static constexpr const char* TypeName = "Sprite";
    bool loaded = false;
    CompTransform* transform = nullptr;
    int zOrder = 0;
    float opacity = 1;
    float parallax = 1;
    bool flipped = false;
    bool useChildScale = false;
    bool screenFixed = false;
    std::string textName;
    Vec2 drawOffset{0, 0};
    Vec2 childScale{0, 0};

    Sprite();
    ~Sprite() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "sprite"; }
    void DumpFields(JsonWriter& w) const override;

    void Draw(IRenderDevice* device);

    // Shows `path` from now on: the texture this sprite holds is released and `path` loaded.
    void SetTexture(const std::string& path);

    // Sizes and places this child object flush with its parent's edge (see Draw).
    void ApplyChildScale();

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
    // The texture this sprite holds a cache reference to. `textName` is what it shows, which
    // animations and behaviours switch to other (separately held) textures as they play.
    std::string heldTexture;

    void DrawEmitter(IRenderDevice* device);
    void RemoveFromGraphics();
};
