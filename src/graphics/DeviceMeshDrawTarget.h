#pragma once
#include "graphics/MeshDrawTarget.h"

// Draws particles and wave meshes with the render device that Graphics owns.
class DeviceMeshDrawTarget : public MeshDrawTarget {
public:
    void SetLayerView(float parallax) override;
    void SetWorld(const Matrix4& world) override;
    void SetSpriteBlend(float opacity) override;
    void DrawQuad() override;
    void DrawBlendedTriangles(const MeshVertex* vertices, int vertexCount, const std::string& textureA,
                              const std::string& textureB, std::uint8_t fadeFactor) override;
};
