#include "platform/web/WebWindow.h"

#include "platform/KeyCodes.h"
#include "platform/ViewSize.h"

#include <cmath>
#include <emscripten.h>

namespace {

const char* const Canvas = "#canvas";
const char* const Stage = "#stage";
const char* const PageWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

constexpr int BrowserF5 = 116;

} // namespace

WebWindow::~WebWindow() {
    if (created)
        Listen(false);
}

// The page's key, mouse and focus events come to this window, or no longer.
void WebWindow::Listen(bool on) {
    void* self = on ? this : nullptr;
    emscripten_set_keydown_callback(PageWindow, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(PageWindow, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_mousedown_callback(Canvas, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(PageWindow, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(PageWindow, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_blur_callback(PageWindow, self, EM_TRUE, on ? OnFocus : nullptr);
    emscripten_set_focus_callback(PageWindow, self, EM_TRUE, on ? OnFocus : nullptr);
}

bool WebWindow::Create(const std::string& title, int clientWidth, int clientHeight) {
    if (created)
        return true;
    emscripten_set_window_title(title.c_str());
    emscripten_set_canvas_element_size(Canvas, clientWidth, clientHeight);
    Listen(true);
    reportedWidth = reportedHeight = -1; // the first pump tells the size on the page
    created = true;
    return true;
}

int WebWindow::VirtualKey(unsigned long code) {
    auto key = static_cast<int>(code);
    bool letter = key >= Key::A && key <= Key::Z;
    bool digit = key >= Key::Digit0 && key <= Key::Digit9;
    bool keypad = key >= Key::Num0 && key <= Key::Num9;
    // F1 opens the editor on the desktop; the browser build has none.
    bool function = key > Key::F1 && key <= Key::F12;
    bool arrowsAndPaging = key >= Key::PageUp && key <= Key::Down;
    if (letter || digit || keypad || function || arrowsAndPaging)
        return key;
    switch (key) {
    case Key::Backspace:
    case Key::Tab:
    case Key::Enter:
    case Key::Shift:
    case Key::Control:
    case Key::Alt:
    case Key::Escape:
    case Key::Space:
    case Key::Insert:
    case Key::Delete:
    case Key::NumMinus:
    case Key::NumDecimal:
    case Key::Minus:
    case Key::Period:
        return key;
    default:
        return 0;
    }
}

void WebWindow::Push(WindowEvent::Type type, int key) {
    WindowEvent event;
    event.type = type;
    event.key = key;
    pending.push_back(event);
}

// A key of the game is the game's alone (Space does not scroll, F5 does not reload), except the
// browser's own Ctrl+R and keys held with the system key.
EM_BOOL WebWindow::OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<WebWindow*>(data);
    int key = VirtualKey(e->keyCode);
    if (key == 0 || e->metaKey || (e->ctrlKey && key == Key::R))
        return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    self->Push(down ? WindowEvent::KeyDown : WindowEvent::KeyUp, key);
    if (down && e->keyCode == BrowserF5 && !e->repeat)
        ToggleBrowserFullScreen();
    return EM_TRUE;
}

void WebWindow::TrackCursor(const EmscriptenMouseEvent& e) {
    double left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
    double top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    cursorX = static_cast<int>(std::floor(e.clientX - left));
    cursorY = static_cast<int>(std::floor(e.clientY - top));
}

EM_BOOL WebWindow::OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<WebWindow*>(data);
    self->TrackCursor(*e);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE || e->button == 1)
        return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (e->button == 0)
        self->Push(down ? WindowEvent::LeftDown : WindowEvent::LeftUp);
    else if (e->button == 2)
        self->Push(down ? WindowEvent::RightDown : WindowEvent::RightUp);
    return down ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebWindow::OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto* self = static_cast<WebWindow*>(data);
    self->Push(type == EMSCRIPTEN_EVENT_BLUR ? WindowEvent::FocusLost : WindowEvent::FocusGained);
    return EM_FALSE;
}

void WebWindow::ToggleBrowserFullScreen() {
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen(Stage, EM_FALSE);
}

void WebWindow::Pump(std::vector<WindowEvent>& out) {
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
    int w = 0, h = 0;
    ClientSize(w, h);
    if (w != reportedWidth || h != reportedHeight) {
        reportedWidth = w;
        reportedHeight = h;
        WindowEvent resized;
        resized.type = WindowEvent::Resized;
        resized.width = w;
        resized.height = h;
        out.push_back(resized);
    }
    gamepad.Poll(out);
}

void WebWindow::ClientSize(int& width, int& height) const {
    double w = 0, h = 0;
    emscripten_get_element_css_size(Canvas, &w, &h);
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
}

// The drawing buffer takes the back buffer's size; the page scales it to the stage, whose size
// the next pump tells again (the window manager has just taken the back buffer's for it).
void WebWindow::SetClientSize(int width, int height, bool) {
    emscripten_set_canvas_element_size(Canvas, width, height);
    reportedWidth = reportedHeight = -1;
}

// The picture is drawn at the view's size and scaled by the page, also in full screen.
void WebWindow::ScreenSize(int& width, int& height) const {
    width = View::Width;
    height = View::Height;
}

void WebWindow::CursorPosition(int& x, int& y) const {
    x = cursorX;
    y = cursorY;
}

// A page cannot move the system cursor: the game's cursor goes there until the mouse moves.
void WebWindow::WarpCursor(int x, int y) {
    cursorX = x;
    cursorY = y;
}

void WebWindow::ShowMessageBox(const std::string& text, const std::string& caption) {
    EM_ASM(
        {
            if (Module.talveMessage)
                Module.talveMessage(UTF8ToString($0), UTF8ToString($1));
        },
        caption.c_str(), text.c_str());
}
