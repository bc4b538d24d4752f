#pragma once
#include <string>

// A game controller's buttons and axes, laid out as SDL's game-controller API names them.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpUp,
    DpDown,
    DpLeft,
    DpRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

namespace Gamepad {

constexpr int ButtonCount = static_cast<int>(PadButton::Count);
constexpr int AxisCount = static_cast<int>(PadAxis::Count);

// The button or axis of a name ("a", "leftshoulder", "righttrigger"...), or -1.
int ButtonFromName(const std::string& name);
int AxisFromName(const std::string& name);

} // namespace Gamepad
