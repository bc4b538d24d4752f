#pragma once
#include <string>
#include <vector>

struct WindowEvent {
    enum Type {
        KeyDown,
        KeyUp,
        LeftDown,
        LeftUp,
        RightDown,
        RightUp,
        Close,
        // The window and the game controller (see platform/Gamepad.h).
        FocusLost,
        FocusGained,
        Resized,
        PadConnected,
        PadDisconnected,
        PadButtonDown,
        PadButtonUp,
        PadAxisMoved,
        Text,  // one typed Unicode code point, after the key-down that made it
        Wheel, // mouse-wheel steps, up positive
    };
    Type type = KeyDown;
    int key = 0;               // Win32 virtual-key code for key events; the pad's button or axis
    int width = 0, height = 0; // Resized: the new client size
    float value = 0;           // PadAxisMoved: -1 to 1 (triggers 0 to 1)
    unsigned codepoint = 0;    // Text
    float wheel = 0;           // Wheel
};

// The one game window and its message pump.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Creates the window windowed with the given client size and shows it, cursor hidden.
    virtual bool Create(const std::string& title, int clientWidth, int clientHeight) = 0;
    virtual bool Exists() const = 0;
    // Appends every pending event, in arrival order.
    virtual void Pump(std::vector<WindowEvent>& out) = 0;
    virtual void ClientSize(int& width, int& height) const = 0;
    virtual void SetClientSize(int width, int height, bool fullScreen) = 0;
    virtual void ScreenSize(int& width, int& height) const = 0;
    // Cursor position in client pixels, origin top left.
    virtual void CursorPosition(int& x, int& y) const = 0;
    // Moves the cursor to a client pixel (the game controller's right stick steers it).
    virtual void WarpCursor(int x, int y) = 0;
    virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;
    // The backend's own window object (for the render device of the same backend).
    virtual void* NativeHandle() const = 0;
};
