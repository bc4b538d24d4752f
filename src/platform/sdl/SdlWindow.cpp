/*
 * Runs the game's window on SDL: its creation, size, full screen and cursor, and the translation
 * of SDL's events into WindowEvents. Create starts the video subsystem, then opens the window,
 * then starts the gamepad. Pump drains SDL's queue and passes the event types it has no case for
 * to the gamepad. SetClientSize only schedules the full-screen request; Pump counts it down and
 * makes it, so it takes effect only if pumping goes on.
 */
#include "platform/sdl/SdlWindow.h"
#include "platform/ViewSize.h"

#include "platform/KeyCodes.h"

#include "platform/IFileSystem.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/X11Pointer.h"

#include <SDL.h>

namespace {

const char* const IconPath = ".\\Icons\\talve-64.png";

} // namespace

// The window is destroyed before the subsystem it lives on. The gamepad member is destroyed after
// this body has run and quits its own subsystem then.
SdlWindow::~SdlWindow() {
    if (window)
        SDL_DestroyWindow(window);
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::Create(const std::string& title, int clientWidth, int clientHeight) {
    // A second call keeps the window as it is and ignores the new title and size.
    if (window)
        return true;
    // The flag stays set when SDL_CreateWindow fails, so a retry does not start the subsystem
    // twice and the destructor's single quit still balances.
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        videoStarted = true;
    }
    // SDL applies these attributes when the window and its context are created, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title.c_str(), 0, 0, clientWidth, clientHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window)
        return false;
    SDL_ShowCursor(SDL_DISABLE);
    SetIcon();
    gamepad.Start(DiskFileSystem::UserDataHome() + "/talve/gamecontrollerdb.txt");
    return true;
}

void SdlWindow::SetIcon() {
    IFileSystem* files = GetPlatform().files;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!files || !ImageDecoder::DecodeFile(files->Resolve(IconPath), rgba, w, h))
        return; // the window manager's default icon then
    // The surface borrows the pixels of rgba, which must outlive it; SDL_SetWindowIcon keeps its
    // own copy, so both can go afterwards. The pitch is in bytes: a 64-pixel row takes 256.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool SdlWindow::WindowChange(const SDL_Event& e, WindowEvent& out) const {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.type = WindowEvent::FocusLost;
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.type = WindowEvent::FocusGained;
        return true;
    // SDL sends this for size changes made by the program as well as by the user, unlike
    // SDL_WINDOWEVENT_RESIZED.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.type = WindowEvent::Resized;
        out.width = e.window.data1;
        out.height = e.window.data2;
        return true;
    default:
        return false;
    }
}

// The range tests rely on both sets of codes running in the same order without gaps: SDLK_c is
// SDLK_a + 2 and becomes Key::A + 2. Pump drops a key that gives 0.
int SdlWindow::VirtualKey(int key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return Key::A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return Key::Digit0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return Key::F1 + (key - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so 0 falls outside this run and has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return Key::NumPad(1) + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0:
        return Key::Num0;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_UP:
        return Key::Up;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::Alt;
    default:
        return 0;
    }
}

namespace {

// For buttons other than left and right it returns false with out untouched, and Pump appends
// nothing.
bool ButtonEvent(const SDL_MouseButtonEvent& button, bool down, WindowEvent& out) {
    if (button.button == SDL_BUTTON_LEFT)
        out.type = down ? WindowEvent::LeftDown : WindowEvent::LeftUp;
    else if (button.button == SDL_BUTTON_RIGHT)
        out.type = down ? WindowEvent::RightDown : WindowEvent::RightUp;
    else
        return false;
    return true;
}

// One Text event per code point of SDL's UTF-8 text; malformed bytes are dropped.
void TextEvents(const char* utf8, std::vector<WindowEvent>& out) {
    // Read as unsigned, since bytes from 0x80 up could be negative as plain char and fail the
    // tests below.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0xA9 matches no pattern and gives 0.
        int length = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
        if (length == 0) {
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload, and each further byte adds six bits. For 0xC3
        // 0xA9: 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 is 0xE9.
        unsigned codepoint = length == 1 ? *p : *p & (0x7F >> length);
        int i = 1;
        // The terminating zero is not a continuation byte, so a sequence cut short at the end of
        // the text stops here and is not read past.
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i)
            codepoint = codepoint << 6 | (p[i] & 0x3F);
        // Skips only the bytes accepted; the one that broke a sequence is looked at again as a
        // possible lead byte.
        p += i;
        if (i < length)
            continue;
        WindowEvent event;
        event.type = WindowEvent::Text;
        event.codepoint = codepoint;
        out.push_back(event);
    }
}

} // namespace

void SdlWindow::Pump(std::vector<WindowEvent>& out) {
    if (!videoStarted)
        return;
    ApplyFullScreenWhenDue();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A fresh event each time round, so no field carries over from the previous one.
        WindowEvent event;
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.type = e.type == SDL_KEYDOWN ? WindowEvent::KeyDown : WindowEvent::KeyUp;
            event.key = VirtualKey(e.key.keysym.sym);
            if (event.key != 0)
                out.push_back(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ButtonEvent(e.button, e.type == SDL_MOUSEBUTTONDOWN, event))
                out.push_back(event);
            break;
        case SDL_TEXTINPUT:
            TextEvents(e.text.text, out);
            break;
        case SDL_MOUSEWHEEL:
            event.type = WindowEvent::Wheel;
            // With flipped scrolling SDL reports y with the opposite sign; negating it restores
            // the usual direction.
            event.wheel =
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            out.push_back(event);
            break;
        case SDL_QUIT:
            event.type = WindowEvent::Close;
            out.push_back(event);
            break;
        case SDL_WINDOWEVENT:
            if (WindowChange(e, event))
                out.push_back(event);
            break;
        default:
            gamepad.Translate(e, out);
            break;
        }
    }
}

void SdlWindow::ClientSize(int& width, int& height) const {
    width = height = 0;
    if (window)
        SDL_GetWindowSize(window, &width, &height);
}

void SdlWindow::SetClientSize(int width, int height, bool fullScreen) {
    if (!window)
        return;
    // Cancels a request still waiting, so a switch back to windowed mode is not undone a pump or
    // two later.
    fullScreenDueIn = 0;
    if (fullScreen) {
        // The window takes the screen's place and size itself at once, so the picture fills the
        // screen even where no window manager honours the full-screen request. The request
        // itself can wait up to a tenth of a second for a window manager that never answers:
        // it is made two pumps later, once the frame drawn at the new size has been shown.
        SDL_SetWindowPosition(window, 0, 0);
        SDL_SetWindowSize(window, width, height);
        fullScreenDueIn = 2;
    } else {
        // Full screen is left first, so that the size and position apply to an ordinary window.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, 0, 0);
    }
    SDL_ShowWindow(window);
}

void SdlWindow::ApplyFullScreenWhenDue() {
    // From 2, the first pump leaves 1 and the second reaches 0 and makes the request. The first
    // test keeps the counter from going below 0.
    if (fullScreenDueIn > 0 && --fullScreenDueIn == 0 && window)
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::ScreenSize(int& width, int& height) const {
    width = View::Width;
    height = View::Height;
    SDL_DisplayMode mode;
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    // A negative display index means that the lookup failed, and the first display is used. If its
    // mode cannot be read either, the view's size stands.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    }
}

void SdlWindow::CursorPosition(int& x, int& y) const {
    if (X11Pointer::Query(window, x, y))
        return;
    // Elsewhere: inside the window, the position its own motion events left; outside, the
    // system's pointer.
    if (window && SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&x, &y);
        return;
    }
    // A pointer at screen x 150 with the window at 100 gives 50; left of or above the window the
    // result is negative. Without a window these are plain screen coordinates.
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    if (window)
        SDL_GetWindowPosition(window, &wx, &wy);
    x = gx - wx;
    y = gy - wy;
}

void SdlWindow::WarpCursor(int x, int y) {
    if (window)
        SDL_WarpMouseInWindow(window, x, y);
}

void SdlWindow::ShowMessageBox(const std::string& text, const std::string& caption) {
    // No parent window is given, so a message can be shown even when Create has failed. The call
    // blocks until the box is closed.
    SDL_ShowSimpleMessageBox(0, caption.c_str(), text.c_str(), nullptr);
}
