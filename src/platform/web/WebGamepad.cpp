/*
 * Turns polled controller state into window events by comparing each reading with the previous
 * one. Poll takes a fresh sample, checks that the current pad still answers, looks for another if
 * not, and hands the reading to Report, which emits the differences and keeps the reading in last.
 * Pads without the standard mapping are treated as absent.
 */
#include "platform/web/WebGamepad.h"

#include <algorithm>
#include <cstring>
#include <emscripten/html5.h>

namespace {

// The standard layout's button for each of ours (A, B, X, Y, Back, Start, shoulders, D-pad).
constexpr int StandardButton[Gamepad::ButtonCount] = {0, 1, 2, 3, 8, 9, 4, 5, 12, 13, 14, 15};
constexpr int LeftTriggerButton = 6, RightTriggerButton = 7;

EM_BOOL OnConnection(int, const EmscriptenGamepadEvent*, void*) {
    return EM_TRUE; // the state itself is read in Poll; the browser reports pads once it is asked
}

WindowEvent PadEvent(WindowEvent::Type type, int key = 0, float value = 0) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    e.value = value;
    return e;
}

} // namespace

WebGamepad::WebGamepad() {
    emscripten_set_gamepadconnected_callback(nullptr, EM_FALSE, OnConnection);
    emscripten_set_gamepaddisconnected_callback(nullptr, EM_FALSE, OnConnection);
}

bool WebGamepad::Read(int index, Reading& reading) const {
    EmscriptenGamepadEvent state;
    // Nothing is written to reading before these checks pass, so a failed read leaves it as it
    // was.
    if (emscripten_get_gamepad_status(index, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected ||
        std::strcmp(state.mapping, "standard") != 0)
        return false;
    // A pad may report fewer buttons or axes than the layout has; the missing ones count as
    // released or centred.
    for (int b = 0; b < Gamepad::ButtonCount; ++b)
        reading.buttons[b] = StandardButton[b] < state.numButtons && state.digitalButton[StandardButton[b]];
    for (int a = 0; a < 4; ++a)
        reading.axes[a] = a < state.numAxes ? std::clamp(static_cast<float>(state.axis[a]), -1.0f, 1.0f) : 0;
    // The standard layout has the triggers as analog buttons from 0 to 1; here they are reported
    // as axes.
    auto trigger = [&state](int button) {
        return button < state.numButtons
                   ? std::clamp(static_cast<float>(state.analogButton[button]), 0.0f, 1.0f)
                   : 0.0f;
    };
    reading.axes[static_cast<int>(PadAxis::LeftTrigger)] = trigger(LeftTriggerButton);
    reading.axes[static_cast<int>(PadAxis::RightTrigger)] = trigger(RightTriggerButton);
    return true;
}

int WebGamepad::FindPad() const {
    Reading unused;
    for (int i = 0; i < emscripten_get_num_gamepads(); ++i)
        if (Read(i, unused))
            return i;
    return -1;
}

void WebGamepad::Report(const Reading& now, std::vector<WindowEvent>& out) {
    for (int b = 0; b < Gamepad::ButtonCount; ++b)
        if (now.buttons[b] != last.buttons[b])
            out.push_back(
                PadEvent(now.buttons[b] ? WindowEvent::PadButtonDown : WindowEvent::PadButtonUp, b));
    for (int a = 0; a < Gamepad::AxisCount; ++a)
        if (now.axes[a] != last.axes[a])
            out.push_back(PadEvent(WindowEvent::PadAxisMoved, a, now.axes[a]));
    last = now;
}

void WebGamepad::Poll(std::vector<WindowEvent>& out) {
    // The status calls in Read answer from the sample taken here.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    Reading now;
    if (pad >= 0 && !Read(pad, now)) {
        pad = -1;
        // The next pad is compared with one at rest, so a button already held on it is reported as
        // pressed.
        last = Reading{};
        out.push_back(PadEvent(WindowEvent::PadDisconnected));
    }
    if (pad < 0) {
        pad = FindPad();
        if (pad < 0 || !Read(pad, now))
            return;
        out.push_back(PadEvent(WindowEvent::PadConnected));
    }
    Report(now, out);
}
