#pragma once
#include "engine/ISystem.h"

class IWindow;

class WindowManager : public ISystem {
public:
    IWindow* window = nullptr;
    int width = 1280;
    int height = 720;

    WindowManager();
    ~WindowManager() override;
    void Update(float dt) override;
    std::string GetName() override { return "WindowManager"; }
    void SetWindowSize(float w, float h);
};

extern WindowManager* gWindowManager;
