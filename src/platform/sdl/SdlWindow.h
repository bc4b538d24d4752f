#pragma once
#include "platform/IWindow.h"
#include "platform/sdl/SdlGamepad.h"

struct SDL_Window;
union SDL_Event;

// The game window on SDL2 with an OpenGL 3.3 core surface. Keys arrive as Win32
// virtual-key codes; auto-repeat delivers further key-downs.
class SdlWindow : public IWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Create(const std::string& title, int clientWidth, int clientHeight) override;
    bool Exists() const override { return window != nullptr; }
    void Pump(std::vector<WindowEvent>& out) override;
    void ClientSize(int& width, int& height) const override;
    void SetClientSize(int width, int height, bool fullScreen) override;
    void ScreenSize(int& width, int& height) const override;
    void CursorPosition(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void* NativeHandle() const override { return window; }

    // The virtual-key code of an SDL key, or 0 for keys the game does not know.
    static int VirtualKey(int sdlKey);

private:
    void SetIcon();
    bool WindowChange(const SDL_Event& e, WindowEvent& out) const;
    void ApplyFullScreenWhenDue();

    SDL_Window* window = nullptr;
    bool videoStarted = false;
    int fullScreenDueIn = 0; // pumps until the pending full-screen request is made; 0: none
    SdlGamepad gamepad;
};
