// The render device's screen-space triangles, kept apart from its sprite batching.
#include "platform/sdl/GlBatch.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/GlScreenTriangles.h"

void GlRenderDevice::DrawScreenTriangles(const ScreenVertex* vertices, int vertexCount,
                                         const std::uint32_t* indices, int indexCount, TextureHandle texture,
                                         const ScreenClip& clip) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3 || !MakeCurrent())
        return;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= static_cast<std::uint32_t>(vertexCount))
            return;
    Flush(); // what came before is drawn first
    if (!screenTriangles)
        screenTriangles = std::make_unique<GlScreenTriangles>();
    screenTriangles->Draw(vertices, vertexCount, indices, indexCount - indexCount % 3, texture, whiteTexture,
                          clip, width, height);
    batchStateKnown = false; // the next batch sets its program, textures and blending again
}
