#pragma once
#include "platform/IRenderDevice.h"
#include <cstdint>
#include <vector>

struct ImGuiContext;

// Dear ImGui on our window events and our render device: one ImGui context whose input comes
// from the window's messages (Win32 virtual-key codes, typed code points, buttons, wheel) and
// whose draw data is drawn as screen triangles through IRenderDevice. Nothing is written to
// disk (no ini or log file).
class ImGuiLayer {
public:
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Input as it arrives. A press and release between two frames still counts as a press:
    // the release waits for the next frame.
    void Key(int virtualKey, bool down);
    void Text(unsigned codepoint);
    void MouseButton(int button, bool down); // 0 left, 1 right
    void Wheel(float steps);
    // Every key and button up (the editor closes).
    void ReleaseAll();

    // One frame: BeginFrame, the windows, EndFrame. Sizes and the cursor in display pixels.
    void BeginFrame(float dt, float displayWidth, float displayHeight, float cursorX, float cursorY);
    void EndFrame();
    // Draws the last ended frame on a back buffer of the given size (stretched from the display).
    void Draw(IRenderDevice* device, int backBufferWidth, int backBufferHeight);

    // An input field has the keyboard.
    bool WantsKeyboard() const;
    // The cursor is over one of the windows, or one of them holds the mouse.
    bool WantsMouse() const;

private:
    void Use() const;
    void UploadFont(IRenderDevice* device);

    ImGuiContext* context = nullptr;
    IRenderDevice* fontDevice = nullptr;
    TextureHandle fontTexture = 0;
    bool frameEnded = false;
    bool buttonSeen[2] = {true, true};
    bool releaseButton[2] = {false, false};
    std::vector<int> keysSeenPending; // pressed since the last frame
    std::vector<int> releaseKeys;     // released before a frame saw them pressed
    std::vector<ScreenVertex> vertices;
    std::vector<std::uint32_t> indices;
};
