#pragma once
#include <cstdint>
#include <vector>

// A vertex after the CPU transform: clip-space position, texture coordinates, RGBA colour.
struct BatchVertex {
    float x, y, z, w;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Collects the transformed triangles of a frame's draws; they go to the driver in one upload and
// are drawn in ranges, each with the GL state its caller sets.
class GlBatch {
public:
    GlBatch();
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    bool Valid() const { return vao != 0 && vbo != 0; }
    bool Empty() const { return vertices.empty(); }
    int Size() const { return static_cast<int>(vertices.size()); }
    const BatchVertex& At(int i) const { return vertices[static_cast<std::size_t>(i)]; }
    // Room for n more vertices at the end; the caller writes exactly n.
    BatchVertex* Append(int n);
    // Hands everything collected to the driver, ready for Draw.
    void Upload();
    // Draws `count` uploaded vertices from `first` with the GL state set by the caller.
    void Draw(int first, int count);
    void Clear() { vertices.clear(); }
    int drawCalls = 0; // draws since construction

private:
    std::vector<BatchVertex> vertices;
    unsigned vao = 0, vbo = 0;
};
