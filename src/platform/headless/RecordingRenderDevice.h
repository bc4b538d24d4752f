#pragma once
#include "platform/IRenderDevice.h"
#include "platform/ViewSize.h"
#include <map>
#include <string>
#include <vector>

// A render device without a display: it keeps what it is asked to draw in the current scene
// and which textures exist, so that runs without OpenGL can be checked.
class RecordingRenderDevice : public IRenderDevice {
public:
    struct Draw {
        enum Kind { Buffer, Memory, Text, Screen } kind = Buffer;
        TextureHandle texture0 = 0, texture1 = 0;
        WrapMode wrap = WrapMode::Clamp;
        std::uint32_t stageConstant = 0xFFFFFFFF;
        bool waveBlend = false;
        Matrix4 world, view;
        int triangles = 0;
        std::string text;
        ScreenClip clip; // Screen draws
    };
    struct Texture {
        std::string path;
        int width = 0, height = 0;
    };

    std::vector<Draw> draws; // the draws of the current (or last) scene, in submission order
    std::map<TextureHandle, Texture> textures;
    int scenes = 0, presents = 0, resets = 0;
    int width = View::Width, height = View::Height;

    void Clear(std::uint32_t) override {}
    bool BeginScene() override;
    void EndScene() override {}
    void Present() override { ++presents; }
    bool Reset(int backBufferWidth, int backBufferHeight) override;
    void BackBufferSize(int& w, int& h) const override;

    void SetTransform(TransformType type, const Matrix4& matrix) override;
    void SetAlphaBlending(bool) override {}
    void SetWrapMode(WrapMode mode) override { state.wrap = mode; }
    void SetTexture(int stage, TextureHandle texture) override;
    void SetSpriteBlend(std::uint32_t stageConstant) override;
    void SetWaveBlend(std::uint8_t factorAlpha) override;
    void DisableStage1() override { state.waveBlend = false; }

    // Accepts DDS files that decode and PNG files with a valid signature and header.
    TextureHandle CreateTextureFromFile(const std::string& diskPath) override;
    // Accepts a non-empty picture; the texture's path is empty.
    TextureHandle CreateTextureFromPixels(const std::uint8_t* rgba, int w, int h) override;
    void ReleaseTexture(TextureHandle texture) override { textures.erase(texture); }
    VertexBufferHandle CreateVertexBuffer(const QuadVertex* vertices, int count) override;
    void ReleaseVertexBuffer(VertexBufferHandle) override {}

    void DrawPrimitive(VertexBufferHandle buffer, int startVertex, int triangleCount) override;
    void DrawPrimitiveUP(const QuadVertex* vertices, int triangleCount) override;
    void DrawText(const std::string& text, int left, int top, int right, int bottom,
                  std::uint32_t argb) override;
    void DrawScreenTriangles(const ScreenVertex* vertices, int vertexCount, const std::uint32_t* indices,
                             int indexCount, TextureHandle texture, const ScreenClip& clip) override;

private:
    Draw state;
    TextureHandle nextTexture = 1;
    VertexBufferHandle nextBuffer = 1;
};
