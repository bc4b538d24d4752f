/*
 * Plays a script of input events into the window interface. SetScript orders the events, SetFrame
 * sets how far the script may run, and Pump delivers what is due, with nextEvent marking the first
 * event still to come. Sizes and the cursor are plain fields that both the script and the setters
 * change.
 */
#include "platform/headless/HeadlessWindow.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cstdio>

HeadlessWindow::HeadlessWindow(int sw, int sh) : screenWidth(sw), screenHeight(sh) {}

void HeadlessWindow::SetScript(std::vector<ScriptedEvent> events) {
    // The sort must be stable, so that a key-down and key-up given for the same frame keep their
    // order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    script = std::move(events);
    // currentFrame is kept, so the next Pump delivers new events up to that frame.
    nextEvent = 0;
}

bool HeadlessWindow::Create(const std::string&, int w, int h) {
    clientWidth = w;
    clientHeight = h;
    created = true;
    return true;
}

void HeadlessWindow::Pump(std::vector<WindowEvent>& out) {
    // With currentFrame at 5, events of frames 3 and 5 go out now and one of frame 6 waits.
    for (; nextEvent < script.size() && script[nextEvent].frame <= currentFrame; ++nextEvent) {
        const ScriptedEvent& e = script[nextEvent];
        switch (e.kind) {
        case ScriptedEvent::Message:
            if (e.message.type == WindowEvent::Resized) {
                // The user resized the window: its client area is the new size from now on.
                clientWidth = e.message.width;
                clientHeight = e.message.height;
            }
            out.push_back(e.message);
            if (e.message.type == WindowEvent::KeyDown && TypedCharacter(e.message.key) != 0) {
                WindowEvent text;
                text.type = WindowEvent::Text;
                text.codepoint = TypedCharacter(e.message.key);
                out.push_back(text);
            }
            break;
        case ScriptedEvent::Action:
            if (e.action)
                e.action();
            break;
        case ScriptedEvent::Cursor:
            // Cursor moves apply at once while messages are only queued, so a caller that handles
            // the messages after Pump sees the last position of the batch.
            cursorX = static_cast<int>(e.x);
            cursorY = static_cast<int>(e.y);
            break;
        case ScriptedEvent::CursorAtWorld:
            if (worldToClient)
                worldToClient(e.x, e.y, cursorX, cursorY);
            break;
        }
    }
}

unsigned HeadlessWindow::TypedCharacter(int key) {
    // Key 'C' (67) gives 67 - 65 + 97 = 99, which is 'c'. Shift is not considered.
    if (key >= 'A' && key <= 'Z')
        return static_cast<unsigned>(key - 'A' + 'a');
    if ((key >= '0' && key <= '9') || key == ' ')
        return static_cast<unsigned>(key);
    if (key >= Key::Num0 && key <= Key::Num9)
        return static_cast<unsigned>('0' + key - Key::Num0);
    if (key == Key::Minus || key == Key::NumMinus)
        return '-';
    if (key == Key::Period || key == Key::NumDecimal)
        return '.';
    return 0;
}

void HeadlessWindow::ClientSize(int& width, int& height) const {
    width = clientWidth;
    height = clientHeight;
}

// Unlike a scripted resize, this queues no Resized message.
void HeadlessWindow::SetClientSize(int width, int height, bool full) {
    clientWidth = width;
    clientHeight = height;
    fullScreen = full;
}

void HeadlessWindow::ScreenSize(int& width, int& height) const {
    width = screenWidth;
    height = screenHeight;
}

void HeadlessWindow::CursorPosition(int& x, int& y) const {
    x = cursorX;
    y = cursorY;
}

void HeadlessWindow::WarpCursor(int x, int y) {
    cursorX = x;
    cursorY = y;
}

void HeadlessWindow::ShowMessageBox(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}
