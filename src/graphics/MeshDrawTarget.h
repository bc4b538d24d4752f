#pragma once
#include "platform/Matrix4.h"
#include <cstdint>
#include <string>

// One vertex of a quad or a wave: 24 bytes, the layout of the device's quad vertex.
struct MeshVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t color = 0xFFFFFFFFu; // ARGB
    float u = 0, v = 0;
};
static_assert(sizeof(MeshVertex) == 24, "a mesh vertex is 24 bytes");

// An alpha in 0 ... 1 as a byte: 255 at 1 or more, 0 at 0 or less (and for NaN), else rounded.
std::uint8_t AlphaByte(float alpha);
// White with the given alpha byte, ARGB.
inline std::uint32_t WhiteWithAlpha(std::uint8_t alpha) {
    return (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu;
}

// The few device operations that emitters and wave meshes draw with. Graphics binds them to
// the render device; emitters and meshes compute everything else themselves.
class MeshDrawTarget {
public:
    virtual ~MeshDrawTarget() = default;
    // The camera's view for this parallax factor becomes Graphics' current view and the
    // device's view transform.
    virtual void SetLayerView(float parallax) = 0;
    virtual void SetWorld(const Matrix4& world) = 0;
    // The sprite blend: stage 0 = texture (the one already set) x constant alpha `opacity`.
    virtual void SetSpriteBlend(float opacity) = 0;
    // The shared unit quad (two triangles) with the current world, view and stage-0 texture.
    virtual void DrawQuad() = 0;
    // A triangle list from memory (vertexCount / 3 triangles) with the current world and view:
    // stage 0 = the texture under textureA, stage 1 = the texture under textureB, colour =
    // A x f + B x (1 - f) with f = fadeFactor / 255, alpha = A's alpha x vertex alpha, texture
    // coordinates repeating, source-alpha blending. Stage 1 is switched off afterwards.
    virtual void DrawBlendedTriangles(const MeshVertex* vertices, int vertexCount,
                                      const std::string& textureA, const std::string& textureB,
                                      std::uint8_t fadeFactor) = 0;
};

// The target bound by Graphics to its device; null while nothing can be drawn.
extern MeshDrawTarget* gMeshDrawTarget;
