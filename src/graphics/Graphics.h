#pragma once
#include "engine/ISystem.h"
#include "graphics/Camera.h"
#include <string>
#include <vector>

class IWindow;
class IRenderDevice;
class Sprite;
class DynamicMeshContainer;

class Graphics : public ISystem {
public:
    IWindow* window = nullptr;
    IRenderDevice* device = nullptr;
    float backBufferWidth = 1280;
    float backBufferHeight = 720;
    Camera cameraObject;
    Camera* camera = &cameraObject;
    std::vector<Sprite*> sprites; // not owning
    std::vector<DynamicMeshContainer*> meshContainers; // not owning, each at most once
    bool spritesSorted = false;
    bool fullScreen = false;
    std::string debugText;

    explicit Graphics(IWindow* window);
    ~Graphics() override;
    void Initialize() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() override { return "Graphics"; }
    void ToggleFullScreen() { fullScreen = !fullScreen; }
    void AddMeshContainer(DynamicMeshContainer* container) {
        for (DynamicMeshContainer* c : meshContainers)
            if (c == container)
                return;
        meshContainers.push_back(container);
    }
};

extern Graphics* gGraphics;
