#pragma once
#include "platform/Matrix4.h"
#include <cstdint>
#include <string>

// The vertex of the shared quad and of triangle lists drawn from memory: position,
// diffuse colour (0xAARRGGBB) and one set of texture coordinates (v = 0 is the image's top row).
struct QuadVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t diffuse = 0xFFFFFFFF;
    float u = 0, v = 0;
};
static_assert(sizeof(QuadVertex) == 24, "QuadVertex is 24 bytes");

// A vertex of screen-space triangles (the editor's bar): position in back-buffer pixels from
// the top left, texture coordinates, and colour with red in the lowest byte (0xAABBGGRR).
struct ScreenVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint32_t abgr = 0xFFFFFFFF;
};
static_assert(sizeof(ScreenVertex) == 20, "ScreenVertex is 20 bytes");

// A clip rectangle in back-buffer pixels from the top left: [left, right) x [top, bottom).
struct ScreenClip {
    int left = 0, top = 0, right = 0, bottom = 0;
};

using TextureHandle = unsigned;      // 0: no texture
using VertexBufferHandle = unsigned; // 0: no buffer

enum class TransformType { View, Projection, World };
enum class WrapMode { Clamp, Repeat };

// The 2D render device. Matrices are row-vector matrices applied world, then view, then
// projection; there is no depth buffer, so what is submitted later covers what came before.
// Vertices are transformed as they are submitted: changing a transform afterwards never
// affects geometry already drawn.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // Frame. Ready() is false while the device cannot draw (then nothing is presented).
    virtual bool Ready() { return true; }
    virtual void Clear(std::uint32_t argb) = 0;
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;
    // A new back-buffer size in pixels; textures and buffers survive.
    virtual bool Reset(int backBufferWidth, int backBufferHeight) = 0;
    virtual void BackBufferSize(int& width, int& height) const = 0;
    // One line on how the picture is made (its size, and whether it is scaled); empty if nothing to say.
    virtual std::string PictureNote() const { return {}; }
    // Counting of the fragments a frame asks the rasteriser for (off by default); the count of the
    // last presented frame, or -1 when the device does not count.
    virtual void CountFragments(bool) {}
    virtual double FragmentsLastFrame() const { return -1; }

    // State.
    virtual void SetTransform(TransformType type, const Matrix4& matrix) = 0;
    // Source-alpha / inverse-source-alpha blending on or off.
    virtual void SetAlphaBlending(bool on) = 0;
    // Texture-coordinate addressing for the following draws (sprites clamp, waves repeat).
    virtual void SetWrapMode(WrapMode mode) = 0;
    // Stage 0 or 1; 0 means no texture (the stage then reads white).
    virtual void SetTexture(int stage, TextureHandle texture) = 0;
    // Sprite blend: colour = texture x diffuse, alpha = texture alpha x the constant's alpha
    // byte (0xAA in 0xAAFFFFFF); stage 1 off.
    virtual void SetSpriteBlend(std::uint32_t stageConstant) = 0;
    // Wave blend: colour = stage-0 texture x factor + stage-1 texture x (1 - factor), with
    // factor = factorAlpha / 255; alpha = stage-0 texture alpha x vertex alpha.
    virtual void SetWaveBlend(std::uint8_t factorAlpha) = 0;
    // Stage 1 off: colour = stage-0 texture alone, alpha = texture alpha x vertex alpha.
    virtual void DisableStage1() = 0;

    // Resources. Textures come from PNG or DDS files, recognised by content; 0 on failure.
    virtual TextureHandle CreateTextureFromFile(const std::string& diskPath) = 0;
    // A texture from RGBA pixels, top row first; 0 on failure.
    virtual TextureHandle CreateTextureFromPixels(const std::uint8_t*, int, int) { return 0; }
    virtual void ReleaseTexture(TextureHandle texture) = 0;
    virtual VertexBufferHandle CreateVertexBuffer(const QuadVertex* vertices, int count) = 0;
    virtual void ReleaseVertexBuffer(VertexBufferHandle buffer) = 0;

    // Drawing: triangle lists.
    virtual void DrawPrimitive(VertexBufferHandle buffer, int startVertex, int triangleCount) = 0;
    virtual void DrawPrimitiveUP(const QuadVertex* vertices, int triangleCount) = 0;
    // Text in back-buffer pixels, top left of the rectangle, colour 0xAARRGGBB; each "\n" starts
    // a new line below.
    // Without a font nothing is drawn.
    virtual void DrawText(const std::string& text, int left, int top, int right, int bottom,
                          std::uint32_t argb) = 0;

    // Indexed screen-space triangles over everything drawn so far, alpha-blended, texture times
    // vertex colour (white without a texture), cut to the clip rectangle. The view, world and
    // projection transforms do not apply. Drawn in submission order with the other draws.
    virtual void DrawScreenTriangles(const ScreenVertex*, int, const std::uint32_t*, int, TextureHandle,
                                     const ScreenClip&) {}

    // Writes the last presented frame as a PNG; false when the device cannot read back.
    virtual bool SaveScreenshot(const std::string&) { return false; }
};
