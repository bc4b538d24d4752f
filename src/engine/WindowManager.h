#pragma once
#include "engine/ISystem.h"
#include "platform/IWindow.h"
#include <functional>
#include <vector>

// Creates the one game window, pumps its messages once per frame and resizes it for the
// renderer's full-screen toggle. The client size is the game's logical screen size.
class WindowManager : public ISystem {
public:
    IWindow* window = nullptr;
    int width = 1280;
    int height = 720;

    // The window defaults to the platform's.
    explicit WindowManager(IWindow* window = nullptr);
    ~WindowManager() override;
    void Update(float dt) override;
    std::string GetName() override { return "WindowManager"; }
    void SetWindowSize(float w, float h);

    // False when the window could not be created (the user has been told).
    bool created = false;
    // Sees every message first; a message it returns true for goes no further (the editor's).
    std::function<bool(const WindowEvent&)> filter;

private:
    void HandleEvent(const WindowEvent& event);
    std::vector<WindowEvent> pending;
};

extern WindowManager* gWindowManager;
