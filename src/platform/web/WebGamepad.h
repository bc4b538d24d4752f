#pragma once
#include "platform/Gamepad.h"
#include "platform/IWindow.h"

#include <vector>

// The game controller through the browser's Gamepad API, read once a pump. Pads with the
// browser's standard layout are mapped as SDL maps them on the desktop (south button A, east B,
// west X, north Y...). One pad plays at a time: the first one connected; when it is pulled out,
// another one still connected takes its place.
class WebGamepad {
public:
    WebGamepad();
    // What changed since the last pump, as window events (appended).
    void Poll(std::vector<WindowEvent>& out);

private:
    struct Reading {
        bool buttons[Gamepad::ButtonCount] = {};
        float axes[Gamepad::AxisCount] = {};
    };
    bool Read(int index, Reading& reading) const;
    void Report(const Reading& reading, std::vector<WindowEvent>& out);
    int FindPad() const;

    int pad = -1; // the browser's index of the pad that plays
    Reading last;
};
