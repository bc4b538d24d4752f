#include "platform/sdl/GlRenderDevice.h"

#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlBatch.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlScreenTriangles.h"
#include "platform/sdl/GlSurface.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* VertexShader = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
out vec2 uv;
out vec4 tint;
void main() {
    gl_Position = position;
    uv = texCoord;
    tint = color;
}
)";

// Waves: stage 0 as for sprites, then stage 1 blends the result with its own texture by
// the factor: result * factor + texture1 * (1 - factor). Kept apart from the sprite shader
// so that sprites sample one texture only.
const char* WaveShader = R"(
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
uniform sampler2D stage0;
uniform sampler2D stage1;
uniform float factor;
void main() {
    vec4 c = texture(stage0, uv) * tint;
    c.rgb = c.rgb * factor + texture(stage1, uv).rgb * (1.0 - factor);
    fragColor = c;
}
)";

Matrix4 Product(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

} // namespace

GlRenderDevice* GlRenderDevice::Create(SDL_Window* window, bool ownsWindow, bool onScreen, int width,
                                       int height) {
    auto* device = new GlRenderDevice();
    if (!device->Init(window, ownsWindow, onScreen, width, height)) {
        delete device;
        return nullptr;
    }
    return device;
}

bool GlRenderDevice::Init(SDL_Window* w, bool owns, bool screen, int bbWidth, int bbHeight) {
    window = w;
    ownsWindow = owns;
    onScreen = screen;
    if (!window)
        return false;
    context = GlSurface::CreateContext(window, onScreen);
    if (!context)
        return false;
    if (!BuildProgram() || !SizeTarget(bbWidth, bbHeight))
        return false;
    glGenSamplers(2, samplers);
    for (int i = 0; i < 2; ++i) {
        GLint wrap = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glSamplerParameteri(samplers[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_T, wrap);
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture = CreateTextureFromPixels(white, 1, 1);
    batch = std::make_unique<GlBatch>();
    if (!batch->Valid() || glGetError() != GL_NO_ERROR)
        return false;
    text = std::make_unique<TextRenderer>();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

GlRenderDevice::~GlRenderDevice() {
    if (context && MakeCurrent()) {
        batch.reset();
        screenTriangles.reset();
        DestroyTarget();
        if (spriteProgram)
            glDeleteProgram(spriteProgram);
        if (waveProgram)
            glDeleteProgram(waveProgram);
        if (samplers[0])
            glDeleteSamplers(2, samplers);
        if (whiteTexture)
            glDeleteTextures(1, &whiteTexture);
        if (textTexture)
            glDeleteTextures(1, &textTexture);
    }
    text.reset();
    if (context)
        GlSurface::DeleteContext(context);
    // SDL video stays up for the process: shutting it down unloads the GL driver, whose
    // exit-time allocations then can no longer be told apart from ours by leak checkers.
    if (ownsWindow && window)
        GlSurface::DestroyWindow(window);
}

bool GlRenderDevice::MakeCurrent() {
    return GlSurface::MakeCurrent(window, context);
}

bool GlRenderDevice::BuildProgram() {
    spriteProgram = LinkGlProgram(VertexShader, TintedTextureShader);
    waveProgram = LinkGlProgram(VertexShader, WaveShader);
    if (!spriteProgram || !waveProgram)
        return false;
    glUseProgram(spriteProgram);
    glUniform1i(glGetUniformLocation(spriteProgram, "stage0"), 0);
    glUseProgram(waveProgram);
    glUniform1i(glGetUniformLocation(waveProgram, "stage0"), 0);
    glUniform1i(glGetUniformLocation(waveProgram, "stage1"), 1);
    factorLocation = glGetUniformLocation(waveProgram, "factor");
    return true;
}

bool GlRenderDevice::BuildTarget(int w, int h) {
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return complete;
}

void GlRenderDevice::DestroyTarget() {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (colorTexture)
        glDeleteTextures(1, &colorTexture);
    framebuffer = colorTexture = 0;
}

// Picks the framebuffer for the frame that starts: the window itself when its drawable has the
// back-buffer size (no copy on Present), otherwise the offscreen buffer. Kept until Present.
void GlRenderDevice::OpenFrame() {
    if (frameOpen)
        return;
    bool direct = false;
    if (onScreen) {
        int dw = 0, dh = 0;
        GlSurface::DrawableSize(window, dw, dh);
        direct = dw == width && dh == height;
    }
    // The offscreen buffer of a window is made the first time the sizes differ.
    if (!direct && !framebuffer && !BuildTarget(width, height))
        DestroyTarget();
    drawTarget = direct ? 0 : framebuffer;
    frameOpen = true;
}

// A new back-buffer size: the offscreen buffer at once without a window, when first needed with one.
bool GlRenderDevice::SizeTarget(int w, int h) {
    if (!onScreen)
        return BuildTarget(w, h);
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

void GlRenderDevice::BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    glViewport(0, 0, width, height);
}

void GlRenderDevice::Clear(std::uint32_t argb) {
    if (!MakeCurrent())
        return;
    Flush();
    OpenFrame();
    BindTarget();
    glClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                 ((argb >> 24) & 255) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool GlRenderDevice::BeginScene() {
    if (!MakeCurrent())
        return false;
    OpenFrame();
    BindTarget();
    return true;
}

void GlRenderDevice::EndScene() {
    Flush();
}

void GlRenderDevice::Present() {
    if (!MakeCurrent())
        return;
    Flush();
    OpenFrame(); // a frame presented without being drawn still has its target
    frameOpen = false;
    shownDirect = drawTarget == 0;
    if (!onScreen) {
        presented = {0, 0, width, height};
        glFinish();
        return;
    }
    int dw = width, dh = height;
    GlSurface::DrawableSize(window, dw, dh);
    if (shownDirect)
        presented = {0, 0, dw, dh};
    else
        ShowScaled(dw, dh);
    GlSurface::Swap(window);
}

// Scales the offscreen frame into the window's back buffer, inside black bars.
void GlRenderDevice::ShowScaled(int dw, int dh) {
    presented = Letterbox(width, height, dw, dh);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // OpenGL counts rows from the bottom.
    int bottom = dh - presented.y - presented.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width, height, presented.x, bottom, presented.x + presented.width,
                      bottom + presented.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool GlRenderDevice::Reset(int w, int h) {
    if (w <= 0 || h <= 0 || !MakeCurrent())
        return false;
    Flush();
    DestroyTarget();
    frameOpen = false;
    return SizeTarget(w, h);
}

void GlRenderDevice::BackBufferSize(int& w, int& h) const {
    w = width;
    h = height;
}

void GlRenderDevice::SetTransform(TransformType type, const Matrix4& matrix) {
    if (type == TransformType::View)
        view = matrix;
    else if (type == TransformType::Projection)
        projection = matrix;
    else
        world = matrix;
    combinedDirty = true;
}

const Matrix4& GlRenderDevice::Combined() {
    if (combinedDirty) {
        combined = Product(Product(world, view), projection);
        combinedDirty = false;
    }
    return combined;
}

void GlRenderDevice::SetAlphaBlending(bool on) {
    pending.blending = on;
}

void GlRenderDevice::SetWrapMode(WrapMode mode) {
    pending.wrap = mode;
}

void GlRenderDevice::SetTexture(int stage, TextureHandle texture) {
    if (stage == 0)
        pending.texture0 = texture;
    else if (stage == 1)
        pending.texture1 = texture;
}

void GlRenderDevice::SetSpriteBlend(std::uint32_t stageConstant) {
    pending.stages = Stages::Sprite;
    constantAlpha = static_cast<std::uint8_t>(stageConstant >> 24);
}

void GlRenderDevice::SetWaveBlend(std::uint8_t factorAlpha) {
    pending.stages = Stages::Wave;
    pending.factor = factorAlpha;
}

void GlRenderDevice::DisableStage1() {
    if (pending.stages == Stages::Wave)
        pending.stages = Stages::TextureOnly;
}

const TextureCoverage& GlRenderDevice::Coverage(unsigned texture) const {
    static const TextureCoverage unknown;
    unsigned name = texture ? texture : whiteTexture;
    return name < coverage.size() ? coverage[name] : unknown;
}

// The alpha a draw multiplies its texture's by: the constant (sprites) or the vertex alpha.
bool GlRenderDevice::FullAlpha(const QuadVertex* vertices, int count) const {
    if (pending.stages == Stages::Sprite)
        return constantAlpha == 255;
    for (int i = 0; i < count; ++i)
        if ((vertices[i].diffuse >> 24) != 255)
            return false;
    return true;
}

GlRenderDevice::BatchState GlRenderDevice::Current(const QuadVertex* vertices, int count) const {
    BatchState s = pending;
    if (s.stages != Stages::Wave) {
        s.texture1 = 0; // stage 1 is off: its texture does not matter
        s.factor = 255;
    }
    // Blending a fully opaque fragment writes exactly the fragment: skip the framebuffer read.
    if (s.blending && Coverage(s.texture0).opaque && FullAlpha(vertices, count))
        s.blending = false;
    return s;
}

void GlRenderDevice::UseState(const BatchState& state) {
    if (batchStateKnown && state == batched)
        return;
    Flush();
    batched = state;
    batchStateKnown = true;
}

void GlRenderDevice::Flush() {
    if (!batch || batch->Empty())
        return;
    bool wave = batched.stages == Stages::Wave;
    glUseProgram(wave ? waveProgram : spriteProgram);
    if (wave) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batched.texture1 ? batched.texture1 : whiteTexture);
        glUniform1f(factorLocation, batched.factor / 255.0f);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batched.texture0 ? batched.texture0 : whiteTexture);
    unsigned sampler = samplers[batched.wrap == WrapMode::Repeat ? 1 : 0];
    glBindSampler(0, sampler);
    glBindSampler(1, sampler);
    if (batched.blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    const Scissor& box = batched.scissor;
    if (box.width > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
    }
    batch->Flush();
    if (box.width > 0)
        glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::Submit(const QuadVertex* vertices, int count) {
    if (!batch || count <= 0)
        return;
    BatchState state = Current(vertices, count);
    if (state.blending && state.wrap == WrapMode::Clamp) {
        // Blended samples of fully transparent texels change nothing: leave them out.
        const TextureCoverage& c = Coverage(state.texture0);
        if (c.empty || (state.stages == Stages::Sprite && constantAlpha == 0))
            return;
        if ((c.Trims() || c.HasOpaqueBand()) && SubmitBands(state, c, vertices, count))
            return;
    }
    UseState(state);
    Append(vertices, count);
}

GlRenderDevice::PixelPoint GlRenderDevice::ToPixels(const QuadVertex& v) {
    const Matrix4& m = Combined();
    float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    if (!(w > 0))
        return {0, 0, false};
    return {(x / w + 1) * 0.5f * static_cast<float>(width), (y / w + 1) * 0.5f * static_cast<float>(height),
            true};
}

// A large blended quad whose picture lies level on the screen is drawn in up to three bands of
// whole pixel rows, each clipped by the scissor: the rows of the opaque band without blending,
// the rest of the visible box blended, nothing outside it. Every pixel is drawn at most once and
// from the same vertices as the whole quad, so it gets the same value; false for other geometry.
bool GlRenderDevice::SubmitBands(BatchState state, const TextureCoverage& c, const QuadVertex* vertices,
                                 int count) {
    if (!TextureCoverage::IsQuad(vertices, count))
        return false;
    PixelPoint p00 = ToPixels(vertices[0]), p01 = ToPixels(vertices[1]), p10 = ToPixels(vertices[5]);
    constexpr float Level = 1e-3f, LargeArea = 256 * 256;
    if (!p00.valid || !p01.valid || !p10.valid || std::fabs(p01.x - p00.x) > Level ||
        std::fabs(p10.y - p00.y) > Level)
        return false;
    float spanX = p10.x - p00.x, spanY = p01.y - p00.y;
    if (std::fabs(spanX * spanY) < LargeArea)
        return false; // small quads are not worth a batch of their own
    auto row = [&](float v) { return p00.y + v * spanY; };
    auto column = [&](float u) { return p00.x + u * spanX; };
    auto outward = [](float a, float b, int limit, int& lo, int& hi) {
        lo = std::clamp(static_cast<int>(std::floor(std::min(a, b))), 0, limit);
        hi = std::clamp(static_cast<int>(std::ceil(std::max(a, b))), 0, limit);
    };
    int x0, x1, y0, y1;
    outward(column(c.u0), column(c.u1), width, x0, x1);
    outward(row(c.v0), row(c.v1), height, y0, y1);
    // The opaque rows: only those whose every pixel centre lies inside the band.
    int o0 = y0, o1 = y0;
    if (c.HasOpaqueBand() && FullAlpha(vertices, count)) {
        float a = row(c.opaqueV0), b = row(c.opaqueV1);
        o0 = std::clamp(static_cast<int>(std::ceil(std::min(a, b))), y0, y1);
        o1 = std::clamp(static_cast<int>(std::floor(std::max(a, b))), o0, y1);
    }
    auto band = [&](int from, int to, bool blended) {
        if (to <= from || x1 <= x0)
            return;
        BatchState s = state;
        s.blending = blended;
        s.scissor = {x0, from, x1 - x0, to - from};
        UseState(s);
        Append(vertices, count);
    };
    band(y0, o0, true);
    band(o0, o1, false);
    band(o1, y1, true);
    return true;
}

void GlRenderDevice::Append(const QuadVertex* vertices, int count) {
    const Matrix4& m = Combined();
    bool sprite = batched.stages == Stages::Sprite;
    BatchVertex* out = batch->Append(count);
    for (int i = 0; i < count; ++i) {
        const QuadVertex& v = vertices[i];
        BatchVertex& o = out[i];
        float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
        float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
        float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
        float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
        // Depth from [0, w] (the projection's range) to OpenGL's [-w, w].
        o.x = x;
        o.y = y;
        o.z = 2 * z - w;
        o.w = w;
        o.u = v.u;
        o.v = v.v;
        if (sprite) {
            o.r = static_cast<std::uint8_t>(v.diffuse >> 16);
            o.g = static_cast<std::uint8_t>(v.diffuse >> 8);
            o.b = static_cast<std::uint8_t>(v.diffuse);
            o.a = constantAlpha;
        } else {
            o.r = o.g = o.b = 255;
            o.a = static_cast<std::uint8_t>(v.diffuse >> 24);
        }
    }
}

TextureHandle GlRenderDevice::CreateTextureFromFile(const std::string& diskPath) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ImageDecoder::DecodeFile(diskPath, rgba, w, h))
        return 0;
    return CreateTextureFromPixels(rgba.data(), w, h);
}

TextureHandle GlRenderDevice::CreateTextureFromPixels(const std::uint8_t* rgba, int w, int h) {
    if (!MakeCurrent())
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (texture >= coverage.size())
        coverage.resize(texture + 1);
    coverage[texture] = TextureCoverage::Of(rgba, w, h);
    return texture;
}

void GlRenderDevice::ReleaseTexture(TextureHandle texture) {
    if (!texture || !MakeCurrent())
        return;
    Flush(); // the batch may still sample it
    if (batched.texture0 == texture || batched.texture1 == texture)
        batchStateKnown = false;
    GLuint name = texture;
    glDeleteTextures(1, &name);
    if (name < coverage.size())
        coverage[name] = TextureCoverage();
}

VertexBufferHandle GlRenderDevice::CreateVertexBuffer(const QuadVertex* vertices, int count) {
    if (!vertices || count <= 0)
        return 0;
    buffers.emplace_back(vertices, vertices + count);
    return static_cast<VertexBufferHandle>(buffers.size());
}

void GlRenderDevice::ReleaseVertexBuffer(VertexBufferHandle buffer) {
    if (buffer == 0 || buffer > buffers.size())
        return;
    buffers[buffer - 1].clear();
    while (!buffers.empty() && buffers.back().empty())
        buffers.pop_back();
}

void GlRenderDevice::DrawPrimitive(VertexBufferHandle buffer, int startVertex, int triangleCount) {
    if (buffer == 0 || buffer > buffers.size() || startVertex < 0 || triangleCount <= 0)
        return;
    const std::vector<QuadVertex>& vertices = buffers[buffer - 1];
    std::size_t end = static_cast<std::size_t>(startVertex) + 3 * static_cast<std::size_t>(triangleCount);
    if (end > vertices.size())
        return;
    Submit(vertices.data() + startVertex, 3 * triangleCount);
}

void GlRenderDevice::DrawPrimitiveUP(const QuadVertex* vertices, int triangleCount) {
    if (vertices && triangleCount > 0)
        Submit(vertices, 3 * triangleCount);
}

void GlRenderDevice::DrawText(const std::string& line, int left, int top, int, int, std::uint32_t argb) {
    if (line.empty() || !text || !text->HasFont() || !MakeCurrent())
        return;
    if (line != lastText || argb != lastTextColor || !textTexture) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!text->Render(line, argb, rgba, w, h))
            return;
        Flush();
        if (textTexture)
            glDeleteTextures(1, &textTexture);
        textTexture = CreateTextureFromPixels(rgba.data(), w, h);
        textWidth = w;
        textHeight = h;
        lastText = line;
        lastTextColor = argb;
    }
    BatchState state;
    state.texture0 = textTexture;
    UseState(state);
    auto clipX = [&](int px) { return 2.0f * px / width - 1; };
    auto clipY = [&](int py) { return 1 - 2.0f * py / height; };
    float x0 = clipX(left), x1 = clipX(left + textWidth), y0 = clipY(top), y1 = clipY(top + textHeight);
    const float corners[6][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1},
                                 {x0, y0, 0, 0}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
    BatchVertex* out = batch->Append(6);
    for (int i = 0; i < 6; ++i)
        out[i] = {corners[i][0], corners[i][1], 0, 1, corners[i][2], corners[i][3], 255, 255, 255, 255};
}

bool GlRenderDevice::SaveScreenshot(const std::string& pngPath) {
    if (!MakeCurrent())
        return false;
    Flush();
    // A frame drawn straight into the window is gone with its swap: the window's buffers keep
    // nothing that can be read back reliably.
    if (shownDirect || !framebuffer)
        return false;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, frameOpen ? drawTarget : framebuffer);
    // OpenGL reads bottom row first; the file wants the top row first.
    std::vector<std::uint8_t> flipped(pixels.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[y * row], &pixels[(height - 1 - y) * row], row);
    // Blending also writes the framebuffer's alpha, which the screen never shows: the file keeps
    // what was presented, fully opaque.
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    return ImageDecoder::WritePng(pngPath, flipped.data(), width, height);
}

int GlRenderDevice::DrawCalls() const {
    return batch ? batch->drawCalls : 0;
}
