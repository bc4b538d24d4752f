#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include <list>
#include <string>
#include <utility>

class CompTransform;
class DynamicMesh;
class GameObject;

// Draws the waves from its object to other objects; the mass manager adds, refreshes and
// removes them. Graphics calls Update only while the object is in view.
class DynamicMeshContainer : public Component {
public:
    static constexpr const char* TypeName = "DynamicMeshContainer";
    using Wave = std::pair<DynamicMesh*, GameObject*>; // (owned wave, its target)

    std::string textureA, textureB;
    CompTransform* transform = nullptr;
    int repeat = 1;
    int segments = 1;
    float thickness = 0;
    float radius = 0;
    float period = 1;
    std::list<Wave> waves; // in creation order
    float textureSpeed = 1;
    float waveSpeed = 1;

    DynamicMeshContainer() = default;
    ~DynamicMeshContainer() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    // Rebuilds and draws every wave (frame time dt).
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "meshes"; }
    void DumpFields(JsonWriter& w) const override;

    // Adds a wave towards the target, or refreshes the existing one, with the container's
    // values and the given fade radius.
    void AddOrRefreshWave(GameObject* target, float fadeRadius);
    // The wave towards a target, or null.
    DynamicMesh* FindWave(const GameObject* target) const;
    // Deletes every wave towards the target (an object about to be destroyed).
    void RemoveWavesTo(const GameObject* target);

private:
    // The values of the block, with their rows.
    FieldList Fields() const;
    void CopySettings(DynamicMesh& wave, float fadeRadius) const;
    void DeleteWaves();
    void HoldTextures();
    void ReleaseTextures();

    std::string heldA, heldB; // the textures it holds a reference to
    bool holding = false;
};
