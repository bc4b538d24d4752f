/*
 * Runs the frame. Initialize creates the device, the projection and the shared quad; each Update
 * then sets the camera's view and calls DrawPass, where sprites draw themselves and call back
 * SetLayerView and SetSpriteBlend for their own view and blend. Without a device the same pass
 * still runs with a null device, so positions and meshes go on changing in a headless run. The
 * spritesSorted flag links this class to Sprite: whoever changes an order clears it, and the next
 * pass sorts again.
 */
#include "graphics/Graphics.h"

#include "engine/FrameRateController.h"
#include "engine/WindowManager.h"
#include "graphics/DynamicMeshContainer.h"
#include "graphics/MatrixMath.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Rectangle.h"
#include "platform/IClock.h"
#include "platform/IWindow.h"
#include "platform/Platform.h"

#include <algorithm>

Graphics* gGraphics = nullptr;

namespace {

constexpr float ViewWidth = View::Width, ViewHeight = View::Height;
constexpr float NearPlane = 1, FarPlane = 1000;
constexpr int MaxResetTries = 10;

// Null when the component has no owner or the owner has no transform; callers must test it.
const CompTransform* OwnerTransform(const Component* c) {
    return c->owner ? c->owner->Get<CompTransform>() : nullptr;
}

} // namespace

// Sets gGraphics here, not in Initialize, because sprites join the draw list through it in their
// constructor.
Graphics::Graphics(IWindow* w) : window(w) {
    backBufferWidth = View::Width;
    backBufferHeight = View::Height;
    camera = &cameraObject;
    spritesSorted = false;
    fullScreen = false;
    gGraphics = this;
}

// Also works after Shutdown, when the device is already null. Clearing gGraphics last tells
// sprites that outlive this object to skip their removal from the list.
Graphics::~Graphics() {
    sprites.clear();
    meshContainers.clear();
    debugText.clear();
    if (gMeshDrawTarget == &meshTarget)
        gMeshDrawTarget = nullptr;
    delete device;
    device = nullptr;
    gGraphics = nullptr;
}

void Graphics::Initialize() {
    Platform& platform = GetPlatform();
    if (!window)
        window = platform.window;
    if (!device && platform.makeRenderDevice)
        device = platform.makeRenderDevice(window);
    // Does nothing without a device, as does CreateQuad below, so no test is needed here.
    SetRenderStates();
    projectionMatrix = MatrixMath::OrthoRH(backBufferWidth, backBufferHeight, NearPlane, FarPlane);
    if (device)
        device->SetTransform(TransformType::Projection, projectionMatrix);
    CreateQuad();
    if (gFactory) {
        gFactory->Register<Sprite>();
        gFactory->Register<DynamicMeshContainer>();
    }
    // Sprite::DrawEmitter tests this pointer, so leaving it null without a device is what keeps
    // emitters from drawing.
    gMeshDrawTarget = device ? &meshTarget : nullptr;
    // Taken once, from the camera as it stands now. Screen-fixed sprites draw with it, so later
    // camera moves do not shift them.
    screenViewMatrix = camera->ViewMatrix(1);
    viewMatrix = screenViewMatrix;
}

void Graphics::SetRenderStates() {
    if (!device)
        return;
    device->SetAlphaBlending(true);
    device->SetWrapMode(WrapMode::Clamp);
}

// A square of side 1 centred on the origin, so the scale in a world matrix is directly the drawn
// size. It is two triangles of three vertices, with v growing downwards: the top edge, y = 0.5,
// has v = 0.
void Graphics::CreateQuad() {
    if (!device)
        return;
    const QuadVertex vertices[6] = {
        {-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0}, {-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 1},
        {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}, {-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0},
        {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}, {0.5f, 0.5f, 0, 0xFFFFFFFF, 1, 0},
    };
    quad = device->CreateVertexBuffer(vertices, 6);
}

// The quad belongs to the device and must be released before the device is deleted. gGraphics
// stays set until the destructor.
void Graphics::Shutdown() {
    sprites.clear();
    meshContainers.clear();
    if (device && quad)
        device->ReleaseVertexBuffer(quad);
    quad = 0;
    if (gMeshDrawTarget == &meshTarget)
        gMeshDrawTarget = nullptr;
    delete device;
    device = nullptr;
}

// The sort is stable so that sprites with equal zOrder keep their relative order and do not swap
// places between frames. Removing a sprite leaves the list sorted, so only additions and zOrder
// changes need to clear the flag.
void Graphics::SortSprites() {
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite* a, const Sprite* b) { return a->zOrder < b->zOrder; });
    spritesSorted = true;
}

void Graphics::Update(float dt) {
    // While the device is not ready the whole frame is skipped, meshes included, and the debug
    // text is kept for a later frame.
    if (device && !device->Ready()) {
        if (GetPlatform().clock)
            GetPlatform().clock->Sleep(0.5);
        return;
    }
    if (!spritesSorted)
        SortSprites();
    // Built anew each frame, since the sprites of the last pass left the view of their own layer
    // in viewMatrix.
    viewMatrix = camera->ViewMatrix(1);
    if (!device) {
        DrawPass(dt);
        debugText.clear();
        return;
    }
    device->SetTransform(TransformType::View, viewMatrix);
    device->Clear(0xFF000000);
    if (device->BeginScene()) {
        DrawPass(dt);
        if (!debugText.empty())
            device->DrawText(debugText, 2, 10, static_cast<int>(backBufferWidth),
                             static_cast<int>(backBufferHeight), 0xFF0000FF);
        // The text lasts one frame; whoever wants it shown must set it again before the next
        // Update.
        debugText.clear();
        if (overlay)
            overlay(device);
        device->EndScene();
    }
    device->Present();
}

// The box is 1.5 times the visible area, which leaves a margin around the screen. With a client
// width of 800 and a camera scale of 2 it is 1.5 * 800 / 2 = 600 units wide, where 400 are
// visible.
bool Graphics::InView(const Vec2& centre, const Vec2& size) const {
    float width = gWindowManager ? static_cast<float>(gWindowManager->width) : ViewWidth;
    float height = gWindowManager ? static_cast<float>(gWindowManager->height) : ViewHeight;
    const CompTransform& cam = camera->transform;
    Vec2 box{1.5f * width / cam.scale.x, 1.5f * height / cam.scale.y};
    Vec2 push; // unused: only whether the boxes overlap matters
    return Overlap(Rectangle(size.x, size.y, 0, centre), Rectangle(box.x, box.y, 0, cam.position), push);
}

// Sprites are drawn back to front by rising zOrder, and the meshes come on top of them all. A
// screen-fixed sprite skips the culling because its position does not follow the camera; any other
// component without a transform is left out.
void Graphics::DrawPass(float dt) {
    if (!spritesSorted)
        SortSprites();
    for (Sprite* sprite : sprites) {
        const CompTransform* t = OwnerTransform(sprite);
        if (sprite->screenFixed || (t && InView(t->position, t->scale)))
            sprite->Draw(device);
    }
    // Meshes animate by the measured length of the last frame.
    float meshDt = gFrameRateController ? static_cast<float>(gFrameRateController->frameTime) : dt;
    for (Component* container : meshContainers) {
        const CompTransform* t = OwnerTransform(container);
        if (t && InView(t->position, t->scale))
            container->Update(meshDt);
    }
}

// The view stays in force until the next call, so each sprite that is not screen-fixed sets its
// own before drawing. viewMatrix is kept in step even without a device.
void Graphics::SetLayerView(float parallax) {
    viewMatrix = camera->ViewMatrix(parallax);
    if (device)
        device->SetTransform(TransformType::View, viewMatrix);
}

void Graphics::SetSpriteBlend(float opacity) {
    if (!device)
        return;
    // Out-of-range opacities are held to the byte's range instead of wrapping around.
    int alpha = std::clamp(static_cast<int>(opacity * 255), 0, 255);
    // The alpha goes into the top byte over white: opacity 0.5 gives 127, so the constant is
    // 0x7FFFFFFF.
    device->SetSpriteBlend((static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu);
}

// The search keeps a container from being updated twice in one pass when it is added again.
void Graphics::AddMeshContainer(Component* container) {
    if (std::find(meshContainers.begin(), meshContainers.end(), container) == meshContainers.end())
        meshContainers.push_back(container);
}

void Graphics::RemoveMeshContainer(Component* container) {
    auto it = std::find(meshContainers.begin(), meshContainers.end(), container);
    if (it != meshContainers.end())
        meshContainers.erase(it);
}

// The quad is released before the reset and made again after it, and the render states and
// projection are set anew. ToggleFullScreen must store the new back buffer size first, because it
// is read here.
void Graphics::ResetDevice() {
    if (!device)
        return;
    if (quad)
        device->ReleaseVertexBuffer(quad);
    quad = 0;
    int w = static_cast<int>(backBufferWidth), h = static_cast<int>(backBufferHeight);
    // The work is in the condition: Reset is called until it succeeds, at most ten times.
    for (int tries = 0; tries < MaxResetTries && !device->Reset(w, h); ++tries) {
    }
    SetRenderStates();
    // Spans the fixed view size, not the back buffer, so a larger screen shows the same part of
    // the world, only bigger.
    projectionMatrix = MatrixMath::OrthoRH(ViewWidth, ViewHeight, NearPlane, FarPlane);
    device->SetTransform(TransformType::Projection, projectionMatrix);
    CreateQuad();
}

void Graphics::ToggleFullScreen() {
    IWindow* w = window ? window : GetPlatform().window;
    if (fullScreen) {
        backBufferWidth = windowedWidth;
        backBufferHeight = windowedHeight;
        fullScreen = false;
    } else {
        // Remembered so that the next toggle can go back to this size.
        windowedWidth = backBufferWidth;
        windowedHeight = backBufferHeight;
        // Start from the present size, which stays in use when there is no window to ask.
        int sw = static_cast<int>(backBufferWidth), sh = static_cast<int>(backBufferHeight);
        if (w)
            w->ScreenSize(sw, sh);
        backBufferWidth = static_cast<float>(sw);
        backBufferHeight = static_cast<float>(sh);
        // Set before the window is resized: the window manager picks its style from it.
        fullScreen = true;
    }
    if (gWindowManager)
        gWindowManager->SetWindowSize(backBufferWidth, backBufferHeight);
    ResetDevice();
}
