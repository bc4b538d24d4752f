/*
 * Draws textured triangles through OpenGL, holding a frame's draws back until something needs them
 * on the target. Setters only change what later draws will use; Submit resolves that state for a
 * draw, transforms the vertices on the CPU and adds them to the batch and to the open command of
 * the frame list. Flush uploads the batch and draws what later opaque draws leave visible. A frame
 * goes to the window directly or to an offscreen buffer that Present scales, and Present closes
 * it. Replacing the target or deleting a texture needs a Flush first, since queued commands depend
 * on both.
 */
#include "platform/sdl/GlRenderDevice.h"

#include "platform/ViewSize.h"
#include "platform/geometry/Letterbox.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlBatch.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlScreenTriangles.h"
#include "platform/sdl/GlSurface.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/X11Presenter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

// Returns null when a step of Init fails. Deleting the half-built device then also destroys the
// window if ownsWindow was set, so the caller must not use an owned window after a failure.
GlRenderDevice* GlRenderDevice::Create(SDL_Window* window, bool ownsWindow, bool onScreen, int width,
                                       int height) {
    auto* device = new GlRenderDevice();
    if (!device->Init(window, ownsWindow, onScreen, width, height)) {
        delete device;
        return nullptr;
    }
    return device;
}

// The order matters: the context comes before any OpenGL call, and the software flag and texture
// limit are settled before SizeTarget and CreateTextureFromPixels read them. On failure it returns
// with whatever was made so far, which the destructor releases.
bool GlRenderDevice::Init(SDL_Window* w, bool owns, bool screen, int bbWidth, int bbHeight) {
    window = w;
    ownsWindow = owns;
    onScreen = screen;
    if (!window)
        return false;
    context = GlSurface::CreateContext(window, onScreen);
    if (!context)
        return false;
    KeepDriverLoaded();
    software = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    drawHidden = std::getenv("TALVE_DRAW_HIDDEN") != nullptr;
    serverScaling = software && onScreen && std::getenv("TALVE_GL_SCALING") == nullptr;
    GLint deviceMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceMax);
    maxTextureSide = std::clamp(static_cast<int>(deviceMax), 1, TextureLimits::MaxSide);
    if (!BuildProgram() || !SizeTarget(bbWidth, bbHeight))
        return false;
    // Sampler 0 clamps and sampler 1 repeats. A bound sampler overrides the texture's own filter
    // and wrap settings, so one texture can be drawn both ways without being changed.
    glGenSamplers(2, samplers);
    for (int i = 0; i < 2; ++i) {
        GLint wrap = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glSamplerParameteri(samplers[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(samplers[i], GL_TEXTURE_WRAP_T, wrap);
    }
    // A single white texel stands in where a draw has no texture: multiplying by it leaves the
    // vertex colour as it is.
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
    presenter.reset(); // before the window it draws into
    // OpenGL objects can only be deleted while their context is current, so they go here, before
    // the context, and the window goes last.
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

// Makes an offscreen colour buffer of w by h and leaves it bound. When the framebuffer is
// incomplete the objects stay allocated and false is returned; DestroyTarget frees them.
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
    // Storage allocated without data has undefined contents, so the buffer starts from opaque
    // black.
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
    // Later calls within a frame change nothing, so a window resized halfway cannot split one
    // frame over two targets.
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
    // Zero names the window's own framebuffer. It is also what remains when the offscreen buffer
    // could not be made, so such a frame is drawn straight into the window.
    drawTarget = direct ? 0 : framebuffer;
    frameOpen = true;
}

// A new back-buffer size: the offscreen buffer at once without a window, when first needed with one.
bool GlRenderDevice::SizeTarget(int w, int h) {
    if (!onScreen)
        return BuildTarget(w, h);
    if (w <= 0 || h <= 0)
        return false;
    // The size asked for is kept before the next call shrinks w and h in place.
    requestedWidth = w;
    requestedHeight = h;
    ScaledDownForSoftware(w, h);
    width = w;
    height = h;
    return true;
}

// Looks for known software rasterisers anywhere in the driver's renderer name, ignoring case; a
// null name counts as a GPU.
bool GlRenderDevice::IsSoftwareRenderer(const char* renderer) {
    if (!renderer)
        return false;
    std::string name = renderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

// A rasteriser on the processor pays for every pixel: a back buffer larger than the game's view is
// drawn at the view's size (its shape kept) and scaled once to the window on Present. A GPU draws
// at the full size.
void GlRenderDevice::ScaledDownForSoftware(int& w, int& h) const {
    if (!software || (w <= View::Width && h <= View::Height))
        return;
    // The smaller ratio keeps the shape: a buffer twice the view's width and three times its
    // height is scaled by a third, so the height fits exactly and the width falls short of the
    // view's.
    double scale = std::min(static_cast<double>(View::Width) / w, static_cast<double>(View::Height) / h);
    w = std::max(1, static_cast<int>(std::lround(w * scale)));
    h = std::max(1, static_cast<int>(std::lround(h * scale)));
}

// What the last frame was drawn at and, when it was scaled to the window, by what.
std::string GlRenderDevice::PictureNote() const {
    char line[112];
    const char* kind = software ? " (software rasteriser)" : "";
    bool scaled = onScreen && !shownDirect && (shownWidth != width || shownHeight != height);
    if (scaled)
        std::snprintf(line, sizeof line, "picture: %dx%d scaled to %dx%d by %s%s", width, height, shownWidth,
                      shownHeight, scaledByServer ? "the X server" : "OpenGL", kind);
    else
        std::snprintf(line, sizeof line, "picture: %dx%d%s", width, height, kind);
    return line;
}

void GlRenderDevice::BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    glViewport(0, 0, width, height);
}

void GlRenderDevice::Clear(std::uint32_t argb) {
    if (!MakeCurrent())
        return;
    // Draws queued before the clear are carried out first, so they end up under it as the call
    // order says.
    Flush();
    OpenFrame();
    BindTarget();
    // The colour arrives as alpha, red, green, blue from the top byte down: 0x80FF0000 clears to
    // red 1.0 with alpha 128 / 255.
    glClearColor(static_cast<float>((argb >> 16) & 255) / 255.0f,
                 static_cast<float>((argb >> 8) & 255) / 255.0f, static_cast<float>(argb & 255) / 255.0f,
                 static_cast<float>((argb >> 24) & 255) / 255.0f);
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
    // Flush adds the frame's last fragments, so the counter is closed only after it.
    Flush();
    fragments.EndFrame();
    OpenFrame(); // a frame presented without being drawn still has its target
    frameOpen = false;
    shownDirect = drawTarget == 0;
    if (!onScreen) {
        glFinish();
        return;
    }
    int dw = width, dh = height;
    GlSurface::DrawableSize(window, dw, dh);
    shownWidth = dw;
    shownHeight = dh;
    // The server path puts the picture in the window by itself, so only a direct frame and one
    // scaled by OpenGL swap buffers.
    scaledByServer = !shownDirect && ShowThroughServer(dw, dh);
    if (!shownDirect && !scaledByServer)
        ShowScaled(dw, dh);
    if (!scaledByServer)
        GlSurface::Swap(window);
    if (!firstFrameShown) {
        firstFrameShown = true;
        StampFirstFrame();
    }
}

// With TALVE_STAMP_FIRST_FRAME set, the moment the first frame reaches the window is written to
// stderr on the monotonic clock, so that a launcher can tell how long the start took.
void GlRenderDevice::StampFirstFrame() {
    if (!std::getenv("TALVE_STAMP_FIRST_FRAME"))
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "TALVE: first frame at %.6f\n",
                 static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

// Scales the offscreen frame into the window's back buffer, inside black bars.
void GlRenderDevice::ShowScaled(int dw, int dh) {
    const LetterboxRect presented = Letterbox(width, height, dw, dh);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    // The bars, where the picture leaves any.
    if (presented.width < dw || presented.height < dh) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // OpenGL counts rows from the bottom.
    int bottom = dh - presented.y - presented.height;
    // The picture's y is measured from the top: with dh 1000, y 50 and height 880, bottom is 70.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width, height, presented.x, bottom, presented.x + presented.width,
                      bottom + presented.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// Reads the offscreen frame back and has the X server scale it into the window. False (and
// never tried again) when the server cannot; the frame is then scaled by OpenGL.
bool GlRenderDevice::ShowThroughServer(int dw, int dh) {
#ifdef __EMSCRIPTEN__
    (void)dw; // a browser scales the canvas itself
    (void)dh;
    return false;
#else
    if (!serverScaling)
        return false;
    if (!presenter || presenter->Width() != width || presenter->Height() != height) {
        presenter.reset(); // one at a time
        presenter = X11Presenter::Create(window, width, height);
        serverScaling = presenter != nullptr;
        if (!serverScaling)
            return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows of four-byte pixels are multiples of four bytes at any width, so this alignment adds no
    // padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, presenter->Pixels());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (presenter->Show(Letterbox(width, height, dw, dh), dw, dh))
        return true;
    presenter.reset();
    serverScaling = false;
    return false;
#endif
}

// Queued draws were placed for the old size, so they are drawn before the old buffer goes. Closing
// the frame makes the next OpenFrame choose a target again for the new size.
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

// Takes effect for draws submitted afterwards. Queued vertices are already transformed, so no
// flush is needed.
void GlRenderDevice::SetTransform(TransformType type, const Matrix4& matrix) {
    if (type == TransformType::View)
        view = matrix;
    else if (type == TransformType::Projection)
        projection = matrix;
    else
        world = matrix;
    combinedDirty = true;
}

// Multiplies the three matrices only after one has changed; a vertex goes through world, view and
// projection in that order.
const Matrix4& GlRenderDevice::Combined() {
    if (combinedDirty) {
        combined = Product(Product(world, view), projection);
        combinedDirty = false;
    }
    return combined;
}

// Changes only the pending state. Queued commands hold their own copies of the state, so nothing
// submitted earlier changes; the same goes for the setters below.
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

// Only the top byte is used: 0x80FFFFFF gives alpha 128. Append writes it into each vertex instead
// of keeping it in the batch state, so sprites of different alpha can share a command.
void GlRenderDevice::SetSpriteBlend(std::uint32_t stageConstant) {
    pending.stages = Stages::Sprite;
    constantAlpha = static_cast<std::uint8_t>(stageConstant >> 24);
}

// The factor is a shader uniform and so part of the state: waves with different factors need
// separate commands.
void GlRenderDevice::SetWaveBlend(std::uint8_t factorAlpha) {
    pending.stages = Stages::Wave;
    pending.factor = factorAlpha;
}

void GlRenderDevice::DisableStage1() {
    if (pending.stages == Stages::Wave)
        pending.stages = Stages::TextureOnly;
}

// Looks up what was recorded about a texture's texels when it was created. Handle 0 means the
// white texture, as in ApplyState, and a name beyond the table gets the default-constructed value.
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

// Turns the pending state into the one a draw really needs, so that draws that differ only in
// settings without effect compare equal and can join one command.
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

// Continues the open command when the state is the same, otherwise opens a new one at the batch's
// end. It therefore has to run before the vertices are appended. After a Flush there is no open
// command, so the first draw opens one even with an unchanged state.
void GlRenderDevice::UseState(const BatchState& state) {
    if (frame.Last() && batchStateKnown && state == batched)
        return;
    batched = state;
    batchStateKnown = true;
    frameStates.push_back(state);
    frame.Open(batch->Size(), static_cast<int>(frameStates.size()) - 1, PixelRect{});
}

// The pixels a draw may touch, counted from the bottom left as glScissor does. A width of zero or
// less means no scissor, and a box reaching outside the target is cut to it.
PixelRect GlRenderDevice::Reach(const Scissor& box) const {
    PixelRect target{0, 0, width, height};
    if (box.width <= 0)
        return target;
    return target.Intersect({box.x, box.y, box.x + box.width, box.y + box.height});
}

void GlRenderDevice::ApplyState(const BatchState& state) {
    bool wave = state.stages == Stages::Wave;
    glUseProgram(wave ? waveProgram : spriteProgram);
    // Only the wave program has a second texture and a factor; factor 255 becomes 1.0 and leaves
    // stage 1 out of the mix.
    if (wave) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, state.texture1 ? state.texture1 : whiteTexture);
        glUniform1f(factorLocation, state.factor / 255.0f);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state.texture0 ? state.texture0 : whiteTexture);
    unsigned sampler = samplers[state.wrap == WrapMode::Repeat ? 1 : 0];
    glBindSampler(0, sampler);
    glBindSampler(1, sampler);
    if (state.blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

// Draws the frame's commands so far, each held by the scissor to what later draws leave showing.
void GlRenderDevice::Flush() {
    if (!batch || frame.Empty()) {
        frame.Clear();
        frameStates.clear();
        return;
    }
    batch->Upload();
    std::vector<FrameList::Piece> pieces = frame.Visible(drawHidden);
    const std::vector<FrameList::Command>& commands = frame.Commands();
    glEnable(GL_SCISSOR_TEST);
    int applied = -1;
    for (const FrameList::Piece& piece : pieces) {
        const FrameList::Command& c = commands[static_cast<std::size_t>(piece.command)];
        // Pieces cut from one command carry the same state index, so a split command sets its
        // state once. The start value -1 matches no index.
        if (c.state != applied) {
            ApplyState(frameStates[static_cast<std::size_t>(c.state)]);
            applied = c.state;
        }
        const PixelRect& a = piece.area;
        glScissor(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        batch->Draw(c.first, c.count);
        if (counting)
            CountFragments(c, a);
    }
    // Clears and blits obey the scissor test too, so it must not stay on after the draws.
    glDisable(GL_SCISSOR_TEST);
    batch->Clear();
    pixels.clear();
    frame.Clear();
    frameStates.clear();
}

// Expects pixels to hold one point for each batch vertex, in the same order, so that a vertex
// number finds its position. A command split into pieces is counted once for each, with only that
// piece's area.
void GlRenderDevice::CountFragments(const FrameList::Command& c, const PixelRect& area) {
    for (int i = c.first; i + 2 < c.first + c.count; i += 3) {
        auto at = [&](int k) { return pixels[static_cast<std::size_t>(k)]; };
        fragments.Add(FragmentCounter::ClippedArea(at(i), at(i + 1), at(i + 2), area));
    }
}

void GlRenderDevice::Submit(const QuadVertex* vertices, int count) {
    if (!batch || count <= 0)
        return;
    BatchState state = Current(vertices, count);
    if (state.blending && state.wrap == WrapMode::Clamp) {
        // Blended samples of fully transparent texels change nothing: leave them out.
        const TextureCoverage& c = Coverage(state.texture0);
        // With source-alpha blending a fragment of alpha 0 leaves the target as it is, so a sprite
        // at constant alpha 0 can be dropped whatever its texture.
        if (c.empty || (state.stages == Stages::Sprite && constantAlpha == 0))
            return;
        // A true result from SubmitRuns ends the draw here; otherwise the whole geometry is queued
        // below.
        if (c.HasBands() && !drawHidden && SubmitRuns(state, c, vertices, count))
            return;
    }
    // UseState opens the command, Append grows its reach, and only then can a hidden rectangle be
    // noted, because AddHide cuts it to that reach.
    UseState(state);
    Append(vertices, count);
    if (!state.blending)
        NoteHidden(InnerRect(vertices, count).Intersect(Reach(state.scissor)));
}

// Gives a vertex's position in framebuffer pixels, y upwards, with the same arithmetic as Append.
// The point is marked invalid when w is not positive or the depth is outside its range, since its
// pixels may then never be written.
GlRenderDevice::PixelPoint GlRenderDevice::ToPixels(const QuadVertex& v) {
    const Matrix4& m = Combined();
    float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    // Outside the depth range the rasteriser clips the geometry away.
    if (!(w > 0) || !(z >= 0 && z <= w))
        return {0, 0, false};
    return {(x / w + 1) * 0.5f * static_cast<float>(width), (y / w + 1) * 0.5f * static_cast<float>(height),
            true};
}

// The pixels whose centres lie well inside a quad drawn level on the screen: every one of them is
// written by one of its two triangles. Empty for any other geometry.
PixelRect GlRenderDevice::InnerRect(const QuadVertex* vertices, int count) {
    // Only two triangles sharing the diagonal from vertex 0 to vertex 2 qualify: vertices 3 and 4
    // must repeat those two exactly, and vertex 5 is the fourth corner.
    if (count != 6 || !SamePlace(vertices[3], vertices[0]) || !SamePlace(vertices[4], vertices[2]))
        return {};
    PixelPoint p[4] = {ToPixels(vertices[0]), ToPixels(vertices[1]), ToPixels(vertices[2]),
                       ToPixels(vertices[5])};
    constexpr float Level = 1e-3f, Inside = 0.01f;
    auto near = [](float a, float b) { return std::fabs(a - b) <= Level; };
    for (const PixelPoint& q : p)
        if (!q.valid)
            return {};
    // The corners run around the quad, so its first side is either vertical (upright) or
    // horizontal (lying); a tilted or skewed quad fails both tests.
    bool upright =
        near(p[0].x, p[1].x) && near(p[2].x, p[3].x) && near(p[0].y, p[3].y) && near(p[1].y, p[2].y);
    bool lying = near(p[0].y, p[1].y) && near(p[2].y, p[3].y) && near(p[0].x, p[3].x) && near(p[1].x, p[2].x);
    if (!upright && !lying)
        return {};
    float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    // Pixel centres sit at half values. Edges at 10 and 20 give first 10 and end 20, so pixels 10
    // to 19; an edge at 10.5 runs through a centre, and first moves on to 11.
    auto first = [&](float edge) { return static_cast<int>(std::ceil(edge + Inside - 0.5f)); };
    auto end = [&](float edge) { return static_cast<int>(std::floor(edge - Inside - 0.5f)) + 1; };
    return {first(x0), first(y0), end(x1), end(y1)};
}

void GlRenderDevice::NoteHidden(const PixelRect& hidden) {
    FrameList::Command* open = frame.Last();
    if (open)
        FrameList::AddHide(*open, hidden);
}

// Transforms the vertices with the current matrices into the batch and finds the box they cover on
// the target. UseState has to come first, since the colours and the scissor follow the batched
// state and the vertices join the open command.
void GlRenderDevice::Append(const QuadVertex* vertices, int count) {
    const Matrix4& m = Combined();
    bool sprite = batched.stages == Stages::Sprite;
    BatchVertex* out = batch->Append(count);
    const PixelRect reach = Reach(batched.scissor);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool bounded = true;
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
        // Sprites take colour from the vertex and alpha from the constant; other draws take white
        // and the vertex alpha. A diffuse of 0x40FF8000 gives a sprite the colour 255, 128, 0 and
        // a wave the alpha 64.
        if (sprite) {
            o.r = static_cast<std::uint8_t>(v.diffuse >> 16);
            o.g = static_cast<std::uint8_t>(v.diffuse >> 8);
            o.b = static_cast<std::uint8_t>(v.diffuse);
            o.a = constantAlpha;
        } else {
            o.r = o.g = o.b = 255;
            o.a = static_cast<std::uint8_t>(v.diffuse >> 24);
        }
        // Dividing by a w of zero or less gives no usable position, so one such vertex makes the
        // whole scissor area count as touched.
        bounded = bounded && w > 0;
        float px = (x / w + 1) * 0.5f * static_cast<float>(width),
              py = (y / w + 1) * 0.5f * static_cast<float>(height);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
        if (counting)
            pixels.push_back({px, py});
    }
    // The box gets a pixel of margin on each side: x from 10.3 to 20.6 becomes 9 to 22.
    Grow(bounded
             ? PixelRect{Floor(minX) - 1, Floor(minY) - 1, Ceil(maxX) + 1, Ceil(maxY) + 1}.Intersect(reach)
             : reach,
         count);
}

// The open command takes `count` more vertices that may touch `area`.
void GlRenderDevice::Grow(const PixelRect& area, int count) {
    FrameList::Command* open = frame.Last();
    if (!open)
        return;
    // The count grows even when nothing is visible, because the vertices are already in the batch
    // and the command's range must stay unbroken.
    open->count += count;
    if (area.Empty())
        return;
    open->reach = open->reach.Empty() ? area : open->reach.Union(area);
}

TextureHandle GlRenderDevice::CreateTextureFromFile(const std::string& diskPath) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ImageDecoder::DecodeFile(diskPath, rgba, w, h, maxTextureSide))
        return 0;
    return CreateTextureFromPixels(rgba.data(), w, h);
}

// The handle is the OpenGL texture name itself, with 0 for bad input or a side over the limit. The
// binding it leaves on unit 0 does not disturb the batch, because ApplyState binds the textures
// again in each Flush that draws.
TextureHandle GlRenderDevice::CreateTextureFromPixels(const std::uint8_t* rgba, int w, int h) {
    if (!rgba || w <= 0 || h <= 0 || w > maxTextureSide || h > maxTextureSide || !MakeCurrent())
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
    // OpenGL may hand the same name to a new texture, so a state naming the old one must not
    // compare equal to a later one.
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
    // A buffer in the middle is emptied but keeps its place, so the handles after it stay valid.
    // With three buffers, releasing 2 removes none; releasing 3 then removes both, and the next
    // one created gets handle 2.
    buffers[buffer - 1].clear();
    while (!buffers.empty() && buffers.back().empty())
        buffers.pop_back();
}

void GlRenderDevice::DrawPrimitive(VertexBufferHandle buffer, int startVertex, int triangleCount) {
    if (buffer == 0 || buffer > buffers.size() || startVertex < 0 || triangleCount <= 0)
        return;
    const std::vector<QuadVertex>& vertices = buffers[buffer - 1];
    // Start 6 with two triangles ends at 12; a buffer with fewer vertices draws nothing at all
    // instead of a part. A released buffer that still has its place is empty and is refused the
    // same way.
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
    // One rendered line is kept with its text and colour, so drawing the same text again costs
    // only a quad.
    if (line != lastText || argb != lastTextColor || !textTexture) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!text->Render(line, argb, rgba, w, h))
            return;
        // Queued commands may still draw the old line from this texture, so they must be issued
        // before it is deleted.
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
    // Text is placed in pixels from the top left and skips the matrices. On a width of 800, x 200
    // becomes -0.5; y is turned over because clip space points up.
    auto clipX = [&](int px) { return 2.0f * static_cast<float>(px) / static_cast<float>(width) - 1; };
    auto clipY = [&](int py) { return 1 - 2.0f * static_cast<float>(py) / static_cast<float>(height); };
    float x0 = clipX(left), x1 = clipX(left + textWidth), y0 = clipY(top), y1 = clipY(top + textHeight);
    const float corners[6][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1},
                                 {x0, y0, 0, 0}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
    BatchVertex* out = batch->Append(6);
    for (int i = 0; i < 6; ++i) {
        out[i] = {corners[i][0], corners[i][1], 0, 1, corners[i][2], corners[i][3], 255, 255, 255, 255};
        if (counting)
            pixels.push_back({(corners[i][0] + 1) * 0.5f * static_cast<float>(width),
                              (corners[i][1] + 1) * 0.5f * static_cast<float>(height)});
    }
    // The reach counts rows from the bottom: height 600, top 10 and textHeight 20 give the range
    // 570 to 590.
    Grow({left, height - top - textHeight, left + textWidth, height - top}, 6);
}

bool GlRenderDevice::SaveScreenshot(const std::string& pngPath) {
    if (!MakeCurrent())
        return false;
    Flush();
    // A frame drawn straight into the window is gone with its swap: the window's buffers keep
    // nothing that can be read back reliably.
    if (shownDirect || !framebuffer)
        return false;
    std::vector<std::uint8_t> readBack(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
    // Puts the draw target back so that a frame still open goes on where it was.
    glBindFramebuffer(GL_FRAMEBUFFER, frameOpen ? drawTarget : framebuffer);
    // OpenGL reads bottom row first; the file wants the top row first.
    std::vector<std::uint8_t> flipped(readBack.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[y * row], &readBack[(height - 1 - y) * row], row);
    // Blending also writes the framebuffer's alpha, which the screen never shows: the file keeps
    // what was presented, fully opaque.
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    return ImageDecoder::WritePng(pngPath, flipped.data(), width, height);
}

void GlRenderDevice::CountFragments(bool on) {
    counting = on;
}

// Gives -1 while counting is off, so that 0 can mean a frame that drew nothing.
double GlRenderDevice::FragmentsLastFrame() const {
    return counting ? fragments.LastFrame() : -1;
}

// Converting a float outside the range of int is undefined, so far-off positions are first held to
// a million pixels either way.
int GlRenderDevice::Floor(float value) {
    return static_cast<int>(std::floor(std::clamp(value, -1e6f, 1e6f)));
}

int GlRenderDevice::Ceil(float value) {
    return static_cast<int>(std::ceil(std::clamp(value, -1e6f, 1e6f)));
}

// Compares exactly: corners given the same coordinates transform to the same point, so the two
// triangles meet without a gap.
bool GlRenderDevice::SamePlace(const QuadVertex& a, const QuadVertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Counts the pieces the batch has drawn since it was made, so a command split in three adds three.
int GlRenderDevice::DrawCalls() const {
    return batch ? batch->drawCalls : 0;
}
