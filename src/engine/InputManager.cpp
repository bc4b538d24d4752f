#include "engine/InputManager.h"
#include "platform/KeyCodes.h"

#include "engine/WindowManager.h"
#include "graphics/Graphics.h"
#include "platform/IWindow.h"

#include <cstring>

InputManager* gInputManager = nullptr;

namespace {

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
    for (Tap& tap : keyTaps)
        tap = Tap{};
    leftTap = rightTap = Tap{};
}

void InputManager::Press(unsigned char& state, Tap& tap) {
    if (state == 0 || tap.due)
        tap.fresh = true; // an auto-repeat of a held key is not a fresh press
    state = 1;
    tap.due = false;
}

void InputManager::Release(unsigned char& state, Tap& tap) {
    tap.due = false;
    if (tap.fresh) {
        tap.tapped = true; // stays down until the next update has seen it
        return;
    }
    state = 0;
}

void InputManager::ApplyDueRelease(unsigned char& state, Tap& tap) {
    if (tap.due)
        state = 0;
    tap.due = false;
}

void InputManager::EndUpdate(Tap& tap) {
    tap.due = tap.tapped;
    tap.tapped = tap.fresh = false;
}

bool InputManager::HandleMessage(const WindowEvent& event) {
    switch (event.type) {
    case WindowEvent::KeyDown:
    case WindowEvent::KeyUp:
        if (event.key < 0 || event.key > 255)
            return true; // not a virtual-key code: nothing to record
        if (event.type == WindowEvent::KeyDown)
            Press(keys[event.key], keyTaps[event.key]);
        else
            Release(keys[event.key], keyTaps[event.key]);
        return true;
    case WindowEvent::LeftDown:
        Press(mouseLeft, leftTap);
        return true;
    case WindowEvent::LeftUp:
        Release(mouseLeft, leftTap);
        return true;
    case WindowEvent::RightDown:
        Press(mouseRight, rightTap);
        return true;
    case WindowEvent::RightUp:
        Release(mouseRight, rightTap);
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
    for (int k = 0; k < 256; ++k) {
        ApplyDueRelease(keys[k], keyTaps[k]);
        Advance(keys[k], previousKeys[k]);
        EndUpdate(keyTaps[k]);
    }
    ApplyDueRelease(mouseLeft, leftTap);
    Advance(mouseLeft, previousMouseLeft);
    EndUpdate(leftTap);
    ApplyDueRelease(mouseRight, rightTap);
    Advance(mouseRight, previousMouseRight);
    EndUpdate(rightTap);
}

// Only Escape is converted; the others keep their raw states, a tap reading down for one update.
void InputManager::UpdateCutscene() {
    for (int k = 0; k < 256; ++k) {
        ApplyDueRelease(keys[k], keyTaps[k]);
        if (k == Key::Escape)
            Advance(keys[k], previousKeys[k]);
        EndUpdate(keyTaps[k]);
    }
    ApplyDueRelease(mouseLeft, leftTap);
    EndUpdate(leftTap);
    ApplyDueRelease(mouseRight, rightTap);
    EndUpdate(rightTap);
    UpdateMouse();
}
