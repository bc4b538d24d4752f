#pragma once
#include <cstdint>
#include <vector>

// A vertex after the CPU transform: clip-space position, texture coordinates, RGBA colour.
struct BatchVertex {
    float x, y, z, w;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Collects transformed triangles and draws them in one call when flushed. The caller
// flushes whenever the texture or blend state the vertices were made for changes.
class GlBatch {
public:
    GlBatch();
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    bool Valid() const { return vao != 0 && vbo != 0; }
    bool Empty() const { return vertices.empty(); }
    // Room for n more vertices at the end; the caller writes exactly n.
    BatchVertex* Append(int n);
    // Draws everything collected (with the GL state set by the caller) and empties the batch.
    void Flush();
    int drawCalls = 0; // flushes that drew something, since construction

private:
    std::vector<BatchVertex> vertices;
    unsigned vao = 0, vbo = 0;
};
