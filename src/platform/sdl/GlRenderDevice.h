#pragma once
#include "formats/TextureLimits.h"
#include "platform/IRenderDevice.h"
#include "platform/sdl/FragmentCounter.h"
#include "platform/sdl/FrameList.h"
#include "platform/sdl/TextureCoverage.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
class GlBatch;
class GlScreenTriangles;
class X11Presenter;
class TextRenderer;

// The render device on OpenGL 3.3 core. In a window whose drawable has the back-buffer size a
// frame is drawn straight into the window and Present swaps it; when the sizes differ it is
// drawn into an offscreen colour buffer of the back-buffer size, which Present scales into the
// window at the back buffer's aspect ratio with black bars (a software rasteriser's frame is
// scaled by the X server where it can, X11Presenter). Without a window every frame goes
// to the offscreen buffer and Present only finishes it. Vertices are transformed on the CPU and
// held, in runs of one state, until the frame is drawn (at the end of the scene, or before
// anything that must see it drawn); each run is then cut by the scissor to what the unblended
// draws after it leave showing. The draw order is the submission order.
class GlRenderDevice : public IRenderDevice {
public:
    // A device on an SDL window made with SDL_WINDOW_OPENGL; null when no GL 3.3 core
    // context can be created. An owned window is destroyed with the device.
    static GlRenderDevice* Create(SDL_Window* window, bool ownsWindow, bool onScreen, int width, int height);
    ~GlRenderDevice() override;

    void Clear(std::uint32_t argb) override;
    bool BeginScene() override;
    void EndScene() override;
    void Present() override;
    bool Reset(int backBufferWidth, int backBufferHeight) override;
    void BackBufferSize(int& width, int& height) const override;

    void SetTransform(TransformType type, const Matrix4& matrix) override;
    void SetAlphaBlending(bool on) override;
    void SetWrapMode(WrapMode mode) override;
    void SetTexture(int stage, TextureHandle texture) override;
    void SetSpriteBlend(std::uint32_t stageConstant) override;
    void SetWaveBlend(std::uint8_t factorAlpha) override;
    void DisableStage1() override;

    TextureHandle CreateTextureFromFile(const std::string& diskPath) override;
    TextureHandle CreateTextureFromPixels(const std::uint8_t* rgba, int width, int height) override;
    void ReleaseTexture(TextureHandle texture) override;
    VertexBufferHandle CreateVertexBuffer(const QuadVertex* vertices, int count) override;
    void ReleaseVertexBuffer(VertexBufferHandle buffer) override;

    void DrawPrimitive(VertexBufferHandle buffer, int startVertex, int triangleCount) override;
    void DrawPrimitiveUP(const QuadVertex* vertices, int triangleCount) override;
    void DrawText(const std::string& text, int left, int top, int right, int bottom,
                  std::uint32_t argb) override;
    // The last frame presented through the offscreen buffer; false for one drawn into the window.
    bool SaveScreenshot(const std::string& pngPath) override;
    void DrawScreenTriangles(const ScreenVertex* vertices, int vertexCount, const std::uint32_t* indices,
                             int indexCount, TextureHandle texture, const ScreenClip& clip) override;

    std::string PictureNote() const override;
    void CountFragments(bool on) override;
    double FragmentsLastFrame() const override;
    // llvmpipe, softpipe, SwiftShader and the like, from the GL_RENDERER string.
    static bool IsSoftwareRenderer(const char* renderer);

    // Batches drawn since the device was made (for measurements).
    int DrawCalls() const;

private:
    enum class Stages { Sprite, Wave, TextureOnly };
    // What a batch's vertices were made for; a change flushes the batch.
    // Framebuffer pixels a batch is held to (bottom-up); none when width is 0.
    struct Scissor {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Scissor& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
    };
    struct PixelPoint {
        float x, y;
        bool valid;
    };
    struct ScreenRun {
        TextureCoverage::Cell cell;
        PixelRect area;
    };
    struct BatchState {
        unsigned texture0 = 0, texture1 = 0;
        WrapMode wrap = WrapMode::Clamp;
        Stages stages = Stages::Sprite;
        std::uint8_t factor = 255;
        bool blending = true;
        Scissor scissor;
        bool operator==(const BatchState& o) const {
            return texture0 == o.texture0 && texture1 == o.texture1 && wrap == o.wrap && stages == o.stages &&
                   factor == o.factor && blending == o.blending && scissor == o.scissor;
        }
    };

    GlRenderDevice() = default;
    bool Init(SDL_Window* window, bool ownsWindow, bool onScreen, int width, int height);
    static void KeepDriverLoaded();
    bool MakeCurrent();
    bool BuildProgram();
    bool BuildTarget(int width, int height);
    bool SizeTarget(int width, int height);
    void OpenFrame();
    void BindTarget();
    void ShowScaled(int drawableWidth, int drawableHeight);
    bool ShowThroughServer(int drawableWidth, int drawableHeight);
    void ScaledDownForSoftware(int& width, int& height) const;
    static void StampFirstFrame();
    void DestroyTarget();
    void Flush();
    void UseState(const BatchState& state);
    void Submit(const QuadVertex* vertices, int count);
    bool SubmitRuns(BatchState state, const TextureCoverage& coverage, const QuadVertex* vertices, int count);
    static int PixelEdge(float edge, bool outer, bool low, int limit);
    std::vector<ScreenRun> ScreenRuns(const TextureCoverage& coverage,
                                      const std::function<float(int)>& column,
                                      const std::function<float(int)>& row, bool opaqueAllowed);
    std::vector<ScreenRun> ScreenRuns(const TextureCoverage& coverage,
                                      const std::function<float(int)>& column,
                                      const std::function<float(int)>& row, bool opaqueAllowed,
                                      int narrowest);
    static void JoinRun(std::vector<ScreenRun>& row, const ScreenRun& next);
    static void BlendNarrowRuns(std::vector<ScreenRun>& row, int narrowest);
    static bool SameColumns(const std::vector<ScreenRun>& a, const std::vector<ScreenRun>& b);
    void Append(const QuadVertex* vertices, int count);
    void Grow(const PixelRect& area, int count);
    PixelRect Reach(const Scissor& box) const;
    PixelRect InnerRect(const QuadVertex* vertices, int count);
    void NoteHidden(const PixelRect& hidden);
    void ApplyState(const BatchState& state);
    void CountFragments(const FrameList::Command& command, const PixelRect& area);
    static int Floor(float value);
    static int Ceil(float value);
    static bool SamePlace(const QuadVertex& a, const QuadVertex& b);
    PixelPoint ToPixels(const QuadVertex& vertex);
    bool FullAlpha(const QuadVertex* vertices, int count) const;
    BatchState Current(const QuadVertex* vertices, int count) const;
    const TextureCoverage& Coverage(unsigned texture) const;
    const Matrix4& Combined();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool ownsWindow = false;
    bool onScreen = false;
    int width = 0, height = 0;                   // the buffer drawn into
    int requestedWidth = 0, requestedHeight = 0; // the back-buffer size asked for
    bool software = false;                       // the rasteriser runs on the processor
    unsigned framebuffer = 0, colorTexture = 0;
    unsigned drawTarget = 0;  // this frame's framebuffer: 0 is the window's own
    bool frameOpen = false;   // drawTarget was chosen for the frame being drawn
    bool shownDirect = false; // the last presented frame was drawn into the window itself
    bool firstFrameShown = false;
    unsigned spriteProgram = 0, waveProgram = 0, samplers[2] = {0, 0}, whiteTexture = 0;
    int factorLocation = -1;
    std::unique_ptr<GlBatch> batch;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<GlScreenTriangles> screenTriangles; // made at its first use
    // Scales a software rasteriser's picture in the X server instead; made at the first scaled
    // frame, unless TALVE_GL_SCALING is set or the server cannot.
    std::unique_ptr<X11Presenter> presenter;
    bool serverScaling = true;           // until it fails or is turned off
    bool scaledByServer = false;         // the last frame was
    int shownWidth = 0, shownHeight = 0; // the window's drawable at the last Present

    Matrix4 view, projection, world, combined;
    bool combinedDirty = true;
    BatchState pending, batched;
    bool batchStateKnown = false;
    FrameList frame;                     // the draws not yet handed to the driver
    std::vector<BatchState> frameStates; // by the frame's state index
    bool drawHidden = false;             // every draw whole (to compare pictures)
    bool counting = false;
    FragmentCounter fragments;
    std::vector<FragmentCounter::Point> pixels; // the batch's vertices on the screen, while counting
    std::uint8_t constantAlpha = 255;

    std::vector<std::vector<QuadVertex>> buffers; // handle - 1
    std::vector<TextureCoverage> coverage;        // by texture name
    // The widest and tallest texture made: the smaller of the driver's limit and the game's.
    int maxTextureSide = TextureLimits::MaxSide;
    std::string lastText;
    std::uint32_t lastTextColor = 0;
    unsigned textTexture = 0;
    int textWidth = 0, textHeight = 0;
};
