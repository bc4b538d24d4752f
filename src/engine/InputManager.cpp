/*
 * Records key and mouse button events as raw up or down, then turns them into up (0), held (1) or
 * triggered (2) once per update. The previous state of each key is what tells a new press from a
 * held one. The same update reads the cursor and converts it to screen and world coordinates.
 */
#include "engine/InputManager.h"
#include "platform/KeyCodes.h"

#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "platform/IWindow.h"

#include <cstring>

InputManager* gInputManager = nullptr;

namespace {

const int EscapeKey = Key::Escape;

// Raw state (0 or 1) to up / triggered / held, given the state after the previous update.
void Advance(unsigned char& state, unsigned char& previous) {
    // A press goes from raw 1 to 2 on the first update and to 1 on the next. A repeated key-down
    // event writes 1 again but makes no new trigger, as the previous state is not 0.
    if (state != 0)
        state = previous == 0 ? 2 : 1;
    previous = state;
}

} // namespace

InputManager::InputManager() {
    gInputManager = this;
}

InputManager::~InputManager() {
    gInputManager = nullptr;
}

void InputManager::Initialize() {
    std::memset(keys, 0, sizeof keys);
    std::memset(previousKeys, 0, sizeof previousKeys);
    mouseLeft = mouseRight = previousMouseLeft = previousMouseRight = 0;
}

bool InputManager::HandleMessage(const WindowEvent& event) {
    switch (event.type) {
    case WindowEvent::KeyDown:
    case WindowEvent::KeyUp:
        if (event.key < 0 || event.key > 255)
            return true; // not a virtual-key code: nothing to record
        keys[event.key] = event.type == WindowEvent::KeyDown ? 1 : 0;
        return true;
    case WindowEvent::LeftDown:
        mouseLeft = 1;
        return true;
    case WindowEvent::LeftUp:
        mouseLeft = 0;
        return true;
    case WindowEvent::RightDown:
        mouseRight = 1;
        return true;
    case WindowEvent::RightUp:
        mouseRight = 0;
        return true;
    default:
        return false;
    }
}

void InputManager::UpdateMouse() {
    // Without a window the last mouse position stays in place.
    if (!gWindowManager || !gWindowManager->window)
        return;
    int cx = 0, cy = 0;
    gWindowManager->window->CursorPosition(cx, cy);
    int width = gWindowManager->width;
    int height = gWindowManager->height;
    // A resized window shows the logical screen letterboxed: the cursor is read through it.
    float vx = 0, vy = 0;
    gWindowManager->ClientToView(cx, cy, vx, vy);
    // Moves the origin to the centre with y upwards: in a 1280 by 720 view, (960, 180) becomes
    // (320, 180).
    mouseScreen = {vx - static_cast<float>(width / 2), static_cast<float>(height / 2) - vy};
    mouseWorld = mouseScreen;
    // The camera converts the point in place; without one, the world position equals the screen
    // position.
    if (gGraphics && gGraphics->camera)
        gGraphics->camera->ScreenToWorld(mouseWorld);
    // The comparisons are strict, so a cursor exactly on the border counts as outside.
    mouseInside = 0 < vx && vx < static_cast<float>(width) && 0 < vy && vy < static_cast<float>(height);
}

void InputManager::Update(float) {
    UpdateMouse();
    for (int k = 0; k < 256; ++k)
        Advance(keys[k], previousKeys[k]);
    Advance(mouseLeft, previousMouseLeft);
    Advance(mouseRight, previousMouseRight);
}

// Advances only Escape, the key that ends a cutscene. Another key first pressed meanwhile stays at
// raw 1 and does not count as triggered; if it is still down at the next full Update, it triggers
// then.
void InputManager::UpdateCutscene() {
    Advance(keys[EscapeKey], previousKeys[EscapeKey]);
    UpdateMouse();
}
