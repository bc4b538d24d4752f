#pragma once
#include "platform/IWindow.h"
#include "platform/ViewSize.h"
#include <functional>

// One scripted input event, delivered in the message pump of its frame.
struct ScriptedEvent {
    enum Kind { Message, Cursor, CursorAtWorld, Action };
    long long frame = 0;
    Kind kind = Message;
    WindowEvent message;
    float x = 0, y = 0;           // client pixel (Cursor) or world point (CursorAtWorld)
    std::function<void()> action; // Action: run by the pump, before its frame's messages are handled
};

// A window without a display: its messages come from a script, frame by frame. Like a
// desktop window with text input on, the key-down of a key that types a character (a letter,
// a digit, space, minus or period) is followed by a Text event with that character.
class HeadlessWindow : public IWindow {
public:
    // Client pixel that shows a world point with the current camera; false when unknown.
    using WorldToClient = std::function<bool(float worldX, float worldY, int& x, int& y)>;

    HeadlessWindow(int screenWidth = View::Width, int screenHeight = View::Height);

    // Events in delivery order: sorted by frame, keeping the given order within a frame.
    void SetScript(std::vector<ScriptedEvent> events);
    // The frame whose events the next pump delivers (with any earlier ones not yet delivered).
    void SetFrame(long long frame) { currentFrame = frame; }
    void SetWorldToClient(WorldToClient convert) { worldToClient = std::move(convert); }

    bool Create(const std::string& title, int clientWidth, int clientHeight) override;
    bool Exists() const override { return created; }
    void Pump(std::vector<WindowEvent>& out) override;
    void ClientSize(int& width, int& height) const override;
    void SetClientSize(int width, int height, bool fullScreen) override;
    void ScreenSize(int& width, int& height) const override;
    void CursorPosition(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void* NativeHandle() const override { return nullptr; }

    // The character a key-down types (lower-case letters), or 0.
    static unsigned TypedCharacter(int virtualKey);

    bool FullScreen() const { return fullScreen; }

private:
    std::vector<ScriptedEvent> script;
    size_t nextEvent = 0;
    long long currentFrame = 0;
    WorldToClient worldToClient;
    bool created = false;
    bool fullScreen = false;
    int clientWidth = View::Width, clientHeight = View::Height;
    int screenWidth, screenHeight;
    int cursorX = 0, cursorY = 0;
};
