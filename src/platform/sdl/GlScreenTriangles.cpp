/*
 * Uploads indexed triangles given in pixels and draws them, textured and tinted, inside a clip
 * rectangle. The constructor links the program and records the vertex layout in the vertex array;
 * Draw() refills the two buffers and relies on that layout. Construction, Draw() and destruction
 * all make GL calls, so the context that owns these objects must be current for each.
 */
#include "platform/sdl/GlScreenTriangles.h"

#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlProgram.h"

#include <algorithm>
#include <cstddef>

namespace {

// Pixels count from the top left, so y is flipped for clip space: on an 800 by 600 target, (0, 0)
// becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
uniform vec2 targetSize;
out vec2 uv;
out vec4 tint;
void main() {
    gl_Position = vec4(2.0 * position.x / targetSize.x - 1.0, 1.0 - 2.0 * position.y / targetSize.y, 0, 1);
    uv = texCoord;
    tint = color;
}
)";

} // namespace

GlScreenTriangles::GlScreenTriangles() {
    program = LinkGlProgram(VertexSource, TintedTextureShader);
    // Without a program the vertex array stays 0 too, so Valid() is false and Draw() does nothing.
    if (!program)
        return;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "stage0"), 0);
    sizeLocation = glGetUniformLocation(program, "targetSize");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Bound while the vertex array is bound, the index buffer becomes part of its state, so Draw()
    // can fill it without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                          reinterpret_cast<void*>(offsetof(ScreenVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                          reinterpret_cast<void*>(offsetof(ScreenVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex),
                          reinterpret_cast<void*>(offsetof(ScreenVertex, abgr)));
    glBindVertexArray(0);
}

GlScreenTriangles::~GlScreenTriangles() {
    if (ebo)
        glDeleteBuffers(1, &ebo);
    if (vbo)
        glDeleteBuffers(1, &vbo);
    if (vao)
        glDeleteVertexArrays(1, &vao);
    if (program)
        glDeleteProgram(program);
}

void GlScreenTriangles::Draw(const ScreenVertex* vertices, int vertexCount, const std::uint32_t* indices,
                             int indexCount, unsigned texture, unsigned white, const ScreenClip& clip,
                             int targetWidth, int targetHeight) {
    if (!Valid() || !vertices || !indices || vertexCount <= 0 || indexCount <= 0 || targetWidth <= 0 ||
        targetHeight <= 0)
        return;
    int left = std::clamp(clip.left, 0, targetWidth), right = std::clamp(clip.right, 0, targetWidth);
    int top = std::clamp(clip.top, 0, targetHeight), bottom = std::clamp(clip.bottom, 0, targetHeight);
    if (right <= left || bottom <= top)
        return;
    glUseProgram(program);
    glUniform2f(sizeLocation, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white);
    // A sampler object left on unit 0 would override the texture's own filtering and wrapping.
    glBindSampler(0, 0);
    glEnable(GL_BLEND);
    // On a target 600 high, a clip from row 100 to row 150 gives a scissor box starting at 450, 50
    // high.
    glEnable(GL_SCISSOR_TEST);
    // The target's rows run bottom up.
    glScissor(left, targetHeight - bottom, right - left, bottom - top);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(ScreenVertex)), vertices,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)),
                 indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}
