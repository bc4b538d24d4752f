#include "engine/InputSources.h"

namespace {

WindowEvent Message(int target, bool down) {
    WindowEvent e;
    if (target == InputSources::MouseLeft)
        e.type = down ? WindowEvent::LeftDown : WindowEvent::LeftUp;
    else if (target == InputSources::MouseRight)
        e.type = down ? WindowEvent::RightDown : WindowEvent::RightUp;
    else {
        e.type = down ? WindowEvent::KeyDown : WindowEvent::KeyUp;
        e.key = target;
    }
    return e;
}

} // namespace

void InputSources::Set(Source source, int target, bool down, std::vector<WindowEvent>& out) {
    if (target < 0 || target >= TargetCount)
        return;
    unsigned char& held = holders[target];
    if (down) {
        // Every press is passed on (a keyboard's auto-repeat included), as the window sends it.
        held |= source;
        out.push_back(Message(target, true));
    } else if (held & source) {
        held &= static_cast<unsigned char>(~source);
        if (held == 0)
            out.push_back(Message(target, false));
    } else if (held == 0) {
        // A release nobody was holding (pressed before the game saw it) still reaches the input.
        out.push_back(Message(target, false));
    }
}

void InputSources::ReleaseAll(unsigned sources, std::vector<WindowEvent>& out) {
    for (int target = 0; target < TargetCount; ++target)
        if (holders[target] & sources) {
            holders[target] &= static_cast<unsigned char>(~sources);
            if (holders[target] == 0)
                out.push_back(Message(target, false));
        }
}
