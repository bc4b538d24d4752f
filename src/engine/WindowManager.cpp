/*
 * Owns the route from the window's events to the input manager. Update pumps the events, and
 * HandleEvent offers each to the filter before sorting it: keys, mouse buttons and pad events go
 * through the shared InputSources, which decides what the input manager hears. The resulting
 * messages gather in one reused list and are delivered after the switch. Cursor steering comes
 * last, so it uses the stick position and client size from this frame's events. ClientToView maps
 * the cursor back to the logical screen.
 */
#include "engine/WindowManager.h"
#include "platform/KeyCodes.h"

#include "engine/Engine.h"
#include "engine/InputManager.h"
#include "graphics/Graphics.h"
#include "platform/Platform.h"
#include "platform/geometry/Letterbox.h"

#include <cstdio>

WindowManager* gWindowManager = nullptr;

namespace {

const char* const WindowTitle = "TALVE";
const char* const MessageCaption = "LM407";
const char* const CreateFailedText = "Failed to Create the window!";

// The arrow keys walk and jump as A, D and W do; the key itself is seen as well.
int ArrowAlias(int key) {
    switch (key) {
    case Key::Left:
        return Key::A;
    case Key::Right:
        return Key::D;
    case Key::Up:
        return Key::W;
    default:
        return 0;
    }
}

} // namespace

// The global pointer is set only once the window exists, so code that finds it non-null has a
// created window. On failure the object stays usable but idle: Update returns at once and
// SetWindowSize only stores the sizes.
WindowManager::WindowManager(IWindow* w) : window(w ? w : GetPlatform().window) {
    pending.reserve(64);
    routed.reserve(64);
    if (!window || !window->Create(WindowTitle, width, height)) {
        std::fprintf(stderr, "%s: %s\n", MessageCaption, CreateFailedText);
        if (window)
            window->ShowMessageBox(CreateFailedText, MessageCaption);
        return;
    }
    created = true;
    gWindowManager = this;
}

WindowManager::~WindowManager() {
    // An instance whose window failed never became the global one, and must not clear another's
    // pointer.
    if (gWindowManager == this)
        gWindowManager = nullptr;
}

void WindowManager::Update(float dt) {
    if (!created)
        return;
    pending.clear();
    window->Pump(pending);
    for (const WindowEvent& event : pending)
        HandleEvent(event);
    SteerCursor(dt);
}

void WindowManager::HandleEvent(const WindowEvent& event) {
    if (filter && filter(event))
        return;
    // The list is shared by all events, so leftovers would be delivered to the input manager a
    // second time.
    routed.clear();
    switch (event.type) {
    case WindowEvent::KeyDown:
    case WindowEvent::KeyUp:
        HandleKey(event);
        break;
    case WindowEvent::LeftDown:
    case WindowEvent::LeftUp:
        sources.Set(InputSources::Mouse, InputSources::MouseLeft, event.type == WindowEvent::LeftDown,
                    routed);
        break;
    case WindowEvent::RightDown:
    case WindowEvent::RightUp:
        sources.Set(InputSources::Mouse, InputSources::MouseRight, event.type == WindowEvent::RightDown,
                    routed);
        break;
    case WindowEvent::PadConnected:
    case WindowEvent::PadDisconnected:
    case WindowEvent::PadButtonDown:
    case WindowEvent::PadButtonUp:
    case WindowEvent::PadAxisMoved:
        // Set before the event is handled, because a press picks its key by this flag. Without an
        // engine the in-game keys apply.
        pad.SetStartScreen(gEngine && gEngine->OnStartScreen());
        pad.Handle(event, sources, routed);
        break;
    case WindowEvent::FocusLost:
        // Whatever was held when the focus went is let go: its release goes to another window.
        pad.Release(sources, routed);
        // The pad is released by its own call above because it also keeps its own record of held
        // targets, which this call would leave set. A key held by both pad and keyboard gets a
        // single release, from this second call.
        sources.ReleaseAll(InputSources::Keyboard | InputSources::ArrowKeys | InputSources::Mouse, routed);
        if (gEngine)
            gEngine->PauseForFocusLoss();
        break;
    case WindowEvent::Resized:
        // Only the client area changes here; the logical size stays, and ClientToView bridges the
        // two.
        clientWidth = event.width;
        clientHeight = event.height;
        break;
    case WindowEvent::Close:
        if (gEngine)
            gEngine->Quit();
        break;
    default:
        break;
    }
    if (gInputManager)
        for (const WindowEvent& message : routed)
            gInputManager->HandleMessage(message);
}

void WindowManager::HandleKey(const WindowEvent& event) {
    if (event.key < 0 || event.key > 255)
        return; // not a virtual-key code: nothing to record
    bool down = event.type == WindowEvent::KeyDown;
    sources.Set(InputSources::Keyboard, event.key, down, routed);
    // The alias is held under its own source, so with A and Left both down, letting go of Left
    // does not release A. An alias of 0 means the key has none.
    if (int alias = ArrowAlias(event.key))
        sources.Set(InputSources::ArrowKeys, alias, down, routed);
}

void WindowManager::SteerCursor(float dt) {
    if (!pad.Connected())
        return;
    int x = 0, y = 0;
    window->CursorPosition(x, y);
    // The position is read afresh each frame, so mouse motion is kept, and the cursor is warped
    // only when the stick moved it by a whole pixel.
    if (pad.SteerCursor(dt, clientWidth, clientHeight, x, y))
        window->WarpCursor(x, y);
}

void WindowManager::ClientToView(int cx, int cy, float& vx, float& vy) const {
    LetterboxRect box = Letterbox(width, height, clientWidth, clientHeight);
    vx = static_cast<float>(cx);
    vy = static_cast<float>(cy);
    // An empty box would divide by zero, so the client position is then returned unchanged.
    // Otherwise, with a box 640 wide at x = 80 and a logical width of 1280, client x 400 becomes
    // (400 - 80) * 1280 / 640 = 640. A point on the bars falls outside the logical screen, which
    // the input manager uses to tell that the mouse is not inside.
    if (box.width > 0 && box.height > 0) {
        vx = static_cast<float>(static_cast<double>(cx - box.x) * width / box.width);
        vy = static_cast<float>(static_cast<double>(cy - box.y) * height / box.height);
    }
}

void WindowManager::SetWindowSize(float w, float h) {
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    clientWidth = width;
    clientHeight = height;
    if (created)
        window->SetClientSize(width, height, gGraphics && gGraphics->fullScreen);
}
