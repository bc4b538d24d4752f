/*
 * Carries out mesh and particle drawing by passing each call to gGraphics or to the device it
 * owns. View, world matrix and blend have calls of their own, which the caller makes before the
 * draw call they are meant for. Without graphics or a device the calls do nothing.
 */
#include "graphics/DeviceMeshDrawTarget.h"

#include "graphics/Graphics.h"
#include "graphics/ResourcesManager.h"
#include "graphics/TextureEntry.h"
#include "platform/IRenderDevice.h"

#include <cstddef>

// Wave vertices go to the device as they are: both layouts are position, colour, texture coordinates.
static_assert(sizeof(MeshVertex) == sizeof(QuadVertex));
static_assert(offsetof(MeshVertex, color) == offsetof(QuadVertex, diffuse));
static_assert(offsetof(MeshVertex, u) == offsetof(QuadVertex, u));

namespace {

IRenderDevice* Device() {
    return gGraphics ? gGraphics->device : nullptr;
}

TextureHandle Texture(const std::string& path) {
    // An unknown path or a missing manager gives handle 0, the value DrawBlendedTriangles also
    // uses to empty stage 1.
    TextureEntry* entry = gResourcesManager ? gResourcesManager->FindTexture(path) : nullptr;
    return entry ? entry->texture : 0;
}

} // namespace

void DeviceMeshDrawTarget::SetLayerView(float parallax) {
    if (gGraphics)
        gGraphics->SetLayerView(parallax);
}

void DeviceMeshDrawTarget::SetWorld(const Matrix4& world) {
    if (IRenderDevice* device = Device())
        device->SetTransform(TransformType::World, world);
}

void DeviceMeshDrawTarget::SetSpriteBlend(float opacity) {
    if (gGraphics)
        gGraphics->SetSpriteBlend(opacity);
}

void DeviceMeshDrawTarget::DrawQuad() {
    // Device() found a device, so gGraphics cannot be null here.
    if (IRenderDevice* device = Device())
        device->DrawPrimitive(gGraphics->quad, 0, 2);
}

void DeviceMeshDrawTarget::DrawBlendedTriangles(const MeshVertex* vertices, int vertexCount,
                                                const std::string& textureA, const std::string& textureB,
                                                std::uint8_t fadeFactor) {
    IRenderDevice* device = Device();
    if (!device || vertexCount < 3)
        return;
    device->SetWrapMode(WrapMode::Repeat);
    device->SetTexture(0, Texture(textureA));
    device->SetTexture(1, Texture(textureB));
    device->SetWaveBlend(fadeFactor);
    // The count is in triangles: 8 vertices give 2, and the last two vertices are not drawn.
    device->DrawPrimitiveUP(reinterpret_cast<const QuadVertex*>(vertices), vertexCount / 3);
    // Stage 1 and the wrap mode outlast this call, so they are put back for whatever is drawn
    // next.
    device->DisableStage1();
    device->SetTexture(1, 0);
    device->SetWrapMode(WrapMode::Clamp);
}
