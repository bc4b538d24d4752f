/*
 * Turns controller events into key and mouse button messages, and the right stick into cursor
 * motion. Handle stores the raw button or axis value, then Apply works out which targets are
 * wanted now and passes only the changes to the shared InputSources, which appends the resulting
 * messages to the caller's list. SteerCursor takes no part in that: it reads the axes stored last
 * and moves the cursor by the share of a second it is given.
 */
#include "engine/GamepadInput.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// The key or button each target stands for.
const int TargetCodes[] = {
    Key::A,                  // walk left
    Key::D,                  // walk right
    Key::W,                  // jump
    Key::Shift,              // grab
    Key::Escape,             // pause
    Key::R,                  // restart
    InputSources::MouseLeft, // click
};

// Stick deflection past the dead zone, rescaled to 0..1 and squared for fine aiming.
float Response(float value) {
    float magnitude = std::fabs(value);
    if (magnitude <= GamepadInput::CursorDeadZone)
        return 0;
    // Measured from the edge of the dead zone, so the cursor starts slowly instead of jumping: 0.6
    // gives (0.6 - 0.2) / 0.8 = 0.5, squared to 0.25.
    float t = std::min(1.0f, (magnitude - GamepadInput::CursorDeadZone) / (1 - GamepadInput::CursorDeadZone));
    return std::copysign(t * t, value);
}

} // namespace

void GamepadInput::Handle(const WindowEvent& event, InputSources& sources, std::vector<WindowEvent>& out) {
    switch (event.type) {
    case WindowEvent::PadConnected:
        Release(sources, out);
        connected = true;
        return;
    case WindowEvent::PadDisconnected:
        Release(sources, out);
        connected = false;
        return;
    case WindowEvent::PadButtonDown:
    case WindowEvent::PadButtonUp:
        if (event.key < 0 || event.key >= Gamepad::ButtonCount)
            return;
        buttons[event.key] = event.type == WindowEvent::PadButtonDown;
        break;
    case WindowEvent::PadAxisMoved:
        // A NaN would pass through the clamp below and reach the cursor position.
        if (event.key < 0 || event.key >= Gamepad::AxisCount || !std::isfinite(event.value))
            return;
        axes[event.key] = std::clamp(event.value, -1.0f, 1.0f);
        break;
    default:
        return;
    }
    Apply(sources, out);
}

void GamepadInput::Release(InputSources& sources, std::vector<WindowEvent>& out) {
    std::fill(std::begin(buttons), std::end(buttons), false);
    std::fill(std::begin(axes), std::end(axes), 0.0f);
    restX = restY = 0;
    // With every button up and every axis at 0 no target is wanted, so this releases exactly those
    // still held.
    Apply(sources, out);
}

void GamepadInput::Wanted(bool wanted[TargetCount]) const {
    float stick = Axis(PadAxis::LeftX);
    wanted[Left] = Button(PadButton::DpLeft) || stick < -WalkThreshold;
    wanted[Right] = Button(PadButton::DpRight) || stick > WalkThreshold;
    wanted[Jump] = Button(PadButton::A);
    wanted[Grab] =
        Button(PadButton::X) || Button(PadButton::LeftShoulder) || Button(PadButton::RightShoulder);
    wanted[Pause] = Button(PadButton::Start);
    wanted[Restart] = Button(PadButton::Back);
    wanted[Click] = Button(PadButton::B) || Axis(PadAxis::RightTrigger) > TriggerThreshold;
}

int GamepadInput::Code(Target t) const {
    if (startScreen && t == Jump)
        return Key::Space;
    if (startScreen && t == Pause)
        return Key::Enter;
    return TargetCodes[t];
}

void GamepadInput::Apply(InputSources& sources, std::vector<WindowEvent>& out) {
    bool wanted[TargetCount];
    Wanted(wanted);
    for (int t = 0; t < TargetCount; ++t)
        if (wanted[t] != held[t]) {
            held[t] = wanted[t];
            // The code is chosen at the press and kept for the release. A jump pressed on the
            // start screen sends Space, and must release Space even if the game has started since
            // and Code would now give W.
            if (wanted[t])
                sent[t] = Code(static_cast<Target>(t));
            sources.Set(InputSources::Pad, sent[t], wanted[t], out);
        }
}

bool GamepadInput::SteerCursor(float dt, int clientWidth, int clientHeight, int& x, int& y) {
    float speed = CursorSpeed * static_cast<float>(clientHeight) * dt;
    // At a client height of 720 and 1/60 s the full speed is 15 pixels; a response of 0.25 gives
    // 3.75, of which 3 are moved and 0.75 is carried over. Without the carry, slow motion would be
    // lost to rounding.
    float dx = Response(Axis(PadAxis::RightX)) * speed + restX;
    float dy = Response(Axis(PadAxis::RightY)) * speed + restY;
    if (dx == 0 && dy == 0)
        return false;
    // The inner max keeps the upper bound from falling below 0 when the client area is empty,
    // which clamp does not allow.
    float nx = std::clamp(static_cast<float>(x) + dx, 0.0f, static_cast<float>(std::max(0, clientWidth - 1)));
    float ny =
        std::clamp(static_cast<float>(y) + dy, 0.0f, static_cast<float>(std::max(0, clientHeight - 1)));
    int px = static_cast<int>(std::floor(nx)), py = static_cast<int>(std::floor(ny));
    restX = nx - static_cast<float>(px);
    restY = ny - static_cast<float>(py);
    bool moved = px != x || py != y;
    x = px;
    y = py;
    return moved;
}
