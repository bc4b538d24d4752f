#pragma once
#include "engine/ISystem.h"
#include "graphics/Camera.h"
#include "graphics/DeviceMeshDrawTarget.h"
#include "platform/IRenderDevice.h"
#include "platform/Matrix4.h"
#include "platform/ViewSize.h"
#include <functional>
#include <string>
#include <vector>

class Component;
class IWindow;
class Sprite;

// Owns the render device and draws one frame per update: the sprites in zOrder, culled
// against the camera, then the wave-mesh containers, then one line of debug text.
class Graphics : public ISystem {
public:
    std::vector<Sprite*> sprites;           // not owning
    std::vector<Component*> meshContainers; // not owning; each at most once
    Matrix4 viewMatrix;
    Matrix4 screenViewMatrix;
    Matrix4 projectionMatrix;
    Camera cameraObject;
    Camera* camera = &cameraObject;
    VertexBufferHandle quad = 0;
    IWindow* window = nullptr;
    float backBufferWidth = View::Width;
    float backBufferHeight = View::Height;
    float windowedWidth = View::Width;
    float windowedHeight = View::Height;
    std::string debugText;
    IRenderDevice* device = nullptr; // owned; null when no device could be made
    DeviceMeshDrawTarget meshTarget; // emitters and wave meshes draw through it
    bool spritesSorted = false;
    // Drawn over each frame, after the debug text (the editor's bar).
    std::function<void(IRenderDevice*)> overlay;
    bool fullScreen = false;

    explicit Graphics(IWindow* window);
    ~Graphics() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "Graphics";
    std::string GetName() override { return TypeName; }

    void ToggleFullScreen();
    void SetLayerView(float parallax);
    void SetSpriteBlend(float opacity);
    void AddMeshContainer(Component* container);
    void RemoveMeshContainer(Component* container);

    // The camera's culling box test for a transform (centre, size) with the current client size.
    bool InView(const Vec2& centre, const Vec2& size) const;
    // Sorts if needed and runs the draw pass without a device frame around it.
    void DrawPass(float dt);

private:
    void SetRenderStates();
    void CreateQuad();
    void ResetDevice();
    void SortSprites();
};

extern Graphics* gGraphics;
