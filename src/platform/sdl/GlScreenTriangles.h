#pragma once
#include "platform/IRenderDevice.h"

// Draws indexed screen-space triangles (the editor's bar) with their own program, vertex
// array and buffers, cut to a scissor rectangle. The caller flushes its own batch first;
// afterwards blending and scissoring are as the caller's batch expects them (scissor off).
class GlScreenTriangles {
public:
    GlScreenTriangles();
    ~GlScreenTriangles();
    GlScreenTriangles(const GlScreenTriangles&) = delete;
    GlScreenTriangles& operator=(const GlScreenTriangles&) = delete;

    bool Valid() const { return program != 0 && vao != 0; }
    // Target size in pixels; texture 0 is replaced by `white`.
    void Draw(const ScreenVertex* vertices, int vertexCount, const std::uint32_t* indices, int indexCount,
              unsigned texture, unsigned white, const ScreenClip& clip, int targetWidth, int targetHeight);

private:
    unsigned program = 0, vao = 0, vbo = 0, ebo = 0;
    int sizeLocation = -1;
};
