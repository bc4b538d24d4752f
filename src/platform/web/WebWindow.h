#pragma once
#include "platform/IWindow.h"
#include "platform/web/WebGamepad.h"

#include <emscripten/html5.h>

// The game window in a page: the canvas #canvas inside the element #stage, which the page keeps
// at 16:9 inside the browser window. Keys come from the page (as Win32 virtual-key codes, which
// the browser's key codes are), buttons from the canvas, the cursor from the whole window. The
// client size is the canvas's size on the page in CSS pixels; its drawing buffer has the back
// buffer's size. F5 also takes the stage into the browser's full screen and out of it.
class WebWindow : public IWindow {
public:
    WebWindow() = default;
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    bool Create(const std::string& title, int clientWidth, int clientHeight) override;
    bool Exists() const override { return created; }
    void Pump(std::vector<WindowEvent>& out) override;
    void ClientSize(int& width, int& height) const override;
    void SetClientSize(int width, int height, bool fullScreen) override;
    void ScreenSize(int& width, int& height) const override;
    void CursorPosition(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void* NativeHandle() const override { return const_cast<WebWindow*>(this); }

    // The virtual-key code of a browser key code, or 0 for keys the game does not take here.
    static int VirtualKey(unsigned long keyCode);

private:
    void Listen(bool on);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
    void Push(WindowEvent::Type type, int key = 0);
    void TrackCursor(const EmscriptenMouseEvent& event);
    static void ToggleBrowserFullScreen();

    bool created = false;
    std::vector<WindowEvent> pending; // arrived since the last pump
    int cursorX = 0, cursorY = 0;     // client pixels
    int reportedWidth = 0, reportedHeight = 0;
    WebGamepad gamepad;
};
