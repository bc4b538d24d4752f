#pragma once
#include "engine/GamepadInput.h"
#include "engine/ISystem.h"
#include "engine/InputSources.h"
#include "platform/IWindow.h"
#include "platform/ViewSize.h"
#include <functional>
#include <vector>

// Creates the one game window, pumps its messages once per frame and resizes it for the
// renderer's full-screen toggle. `width` x `height` is the game's logical screen size (the
// back buffer's); the window's client area may be resized to another size, and then shows the
// picture letterboxed.
class WindowManager : public ISystem {
public:
    IWindow* window = nullptr;
    int width = View::Width;
    int height = View::Height;
    // The window's client area as the window last reported it.
    int clientWidth = View::Width;
    int clientHeight = View::Height;

    // The window defaults to the platform's.
    explicit WindowManager(IWindow* window = nullptr);
    ~WindowManager() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "WindowManager";
    std::string GetName() override { return TypeName; }
    void SetWindowSize(float w, float h);

    // A client pixel as a pixel of the logical screen, through the letterbox.
    void ClientToView(int cx, int cy, float& vx, float& vy) const;

    // False when the window could not be created (the user has been told).
    bool created = false;
    // Sees every message first; a message it returns true for goes no further (the editor's).
    std::function<bool(const WindowEvent&)> filter;

private:
    void HandleEvent(const WindowEvent& event);
    void HandleKey(const WindowEvent& event);
    void SteerCursor(float dt);
    std::vector<WindowEvent> pending;
    std::vector<WindowEvent> routed;
    InputSources sources;
    GamepadInput pad;
};

extern WindowManager* gWindowManager;
