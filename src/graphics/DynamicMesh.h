#pragma once
#include "graphics/MeshDrawTarget.h"
#include "objects/Component.h"
#include "objects/Vec2.h"
#include <string>
#include <vector>

class CompTransform;
class GameObject;

// One wave: a textured ribbon from the container's object towards a target object, shaped as
// a travelling sine, tapered at both ends, with a pulse and a fade that breaks it in the middle.
// Owned by a DynamicMeshContainer; never read or stepped on its own.
class DynamicMesh : public Component {
public:
    std::string textureA, textureB;
    CompTransform* source = nullptr;  // the container's transform
    std::vector<MeshVertex> vertices; // 6 per segment
    int vertexCount = 0;
    std::vector<Vec2> points, normals;
    float fadeRadius = 0;
    float taper = 0.2f;
    int pointCount = 0;
    Vec2 targetPosition{0, 0};
    GameObject* target = nullptr;
    bool built = false;
    int repeat = 1;
    int segments = 1;
    // Segments beyond this are not built: real waves have a few dozen, and the point and vertex
    // counts (segments + 2, then 6 per segment) stay far inside int.
    static constexpr int MaxSegments = 10000;
    float thickness = 0;
    float radius = 0;
    float period = 1;
    float waveTime = 0;
    float textureSpeed = 1, waveSpeed = 1;
    float pulseTime = 1;
    float pulseFraction = 0;
    float pulsePeriod = 1;
    float pulseGain = 2;
    int pulseIndex = 0;
    int pulseWidth = 50;

    void AddEditorUI(TweakBar*) override {}
    void Initialize() override {}
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer&) override {}

    // Points and normals towards the target (nothing without a target).
    void Rebuild(GameObject* newTarget);
    // Advances the wave and the pulse, builds the ribbon and hands it to the draw target
    // (when there is one). Nothing happens before the first Rebuild.
    void Draw(MeshDrawTarget* drawTarget, float dt);

    // Draw's first step: the wave and pulse clocks and the pulse position.
    void Advance(float dt);
    // 1 within fadeRadius, 0 at twice fadeRadius or further.
    float Fade(float distance) const;
    // Fills `vertices` for a target at box distance `distance` with the given fade.
    void BuildVertices(float distance, float fade);
    // The smallest distance from the target's position to the sample points of the source's box.
    static float BoxDistance(const CompTransform& from, const GameObject& to);
};
