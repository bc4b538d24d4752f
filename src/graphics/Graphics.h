#pragma once
#include "engine/ISystem.h"
#include "graphics/Camera.h"
#include <string>
#include <vector>

class IWindow;
class IRenderDevice;
class Sprite;

class Graphics : public ISystem {
public:
    IWindow* window = nullptr;
    IRenderDevice* device = nullptr;
    float backBufferWidth = 1280;
    float backBufferHeight = 720;
    Camera cameraObject;
    Camera* camera = &cameraObject;
    std::vector<Sprite*> sprites; // not owning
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
};

extern Graphics* gGraphics;
