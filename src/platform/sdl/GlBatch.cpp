/*
 * Keeps one growing vertex list on the CPU and mirrors it into a single vertex buffer. Append
 * fills the list, Upload sends the whole of it, and Draw issues ranges of what was last uploaded,
 * so Upload must come between the two.
 */
#include "platform/sdl/GlBatch.h"

#include "platform/sdl/GlApi.h"

#include <cstddef>

GlBatch::GlBatch() {
    vertices.reserve(1 << 16);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    // Attribute pointers are recorded in the bound vertex array together with the buffer bound at
    // that moment, so both binds come first.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, r)));
}

GlBatch::~GlBatch() {
    if (vbo)
        glDeleteBuffers(1, &vbo);
    if (vao)
        glDeleteVertexArrays(1, &vao);
}

// The pointer is good only until the next Append, which may move the storage.
BatchVertex* GlBatch::Append(int n) {
    std::size_t old = vertices.size();
    vertices.resize(old + static_cast<std::size_t>(n));
    return vertices.data() + old;
}

void GlBatch::Upload() {
    if (vertices.empty())
        return;
    std::size_t bytes = vertices.size() * sizeof(BatchVertex);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Fresh storage holding just this upload, so the driver need not wait for the previous draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_STREAM_DRAW);
}

void GlBatch::Draw(int first, int count) {
    if (count <= 0)
        return;
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, first, count);
    ++drawCalls;
}
