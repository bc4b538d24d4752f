#pragma once
#include "platform/IWindow.h"
#include <vector>

// Several sources can hold the same key or mouse button: the keyboard, the arrow keys standing
// for A, D and W, the game controller, the mouse. The input manager sees a press whenever a
// source presses, and a release only when the last source holding it lets go.
class InputSources {
public:
    enum Source : unsigned char { Keyboard = 1, ArrowKeys = 2, Pad = 4, Mouse = 8 };
    // Targets: the 256 virtual-key codes, then the two mouse buttons.
    static constexpr int MouseLeft = 256, MouseRight = 257, TargetCount = 258;

    // Appends the message the input manager gets for this change, if it gets one.
    void Set(Source source, int target, bool down, std::vector<WindowEvent>& out);
    // Lets go of everything the given sources hold.
    void ReleaseAll(unsigned sources, std::vector<WindowEvent>& out);
    bool Held(int target) const { return target >= 0 && target < TargetCount && holders[target] != 0; }

private:
    unsigned char holders[TargetCount] = {};
};
