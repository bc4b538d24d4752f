#pragma once
#include "engine/InputSources.h"
#include "platform/Gamepad.h"
#include <vector>

// The game controller as the keys and buttons it stands for: the D-pad and left stick walk
// (A, D), the south button jumps (W), the west button and both shoulders grab (Shift), Start
// pauses (Escape), Back restarts (R), the right trigger and the east button click (left mouse).
// The right stick steers the cursor. On the start screen, where Escape would quit and nothing
// jumps, the south button starts a new game (Space) and Start continues (Enter).
class GamepadInput {
public:
    // A pad event (connect, disconnect, button, axis): the presses and releases it causes.
    void Handle(const WindowEvent& event, InputSources& sources, std::vector<WindowEvent>& out);
    // Forgets the pad's state and releases all it held (a disconnect, a lost focus).
    void Release(InputSources& sources, std::vector<WindowEvent>& out);
    // Steers the cursor (x, y), in client pixels, by the right stick over dt seconds; false when
    // it stays where it is.
    bool SteerCursor(float dt, int clientWidth, int clientHeight, int& x, int& y);

    bool Connected() const { return connected; }
    // Whether presses from now on are read as on the start screen (releases follow their press).
    void SetStartScreen(bool on) { startScreen = on; }

    // Stick deflection below which a stick does nothing, and above which it walks.
    static constexpr float CursorDeadZone = 0.2f;
    static constexpr float WalkThreshold = 0.5f;
    static constexpr float TriggerThreshold = 0.5f;
    // Cursor speed at full deflection, in client heights per second.
    static constexpr float CursorSpeed = 1.25f;

private:
    enum Target { Left, Right, Jump, Grab, Pause, Restart, Click, TargetCount };
    void Wanted(bool wanted[TargetCount]) const;
    void Apply(InputSources& sources, std::vector<WindowEvent>& out);
    int Code(Target t) const;
    bool Button(PadButton b) const { return buttons[static_cast<int>(b)]; }
    float Axis(PadAxis a) const { return axes[static_cast<int>(a)]; }

    bool connected = false;
    bool buttons[Gamepad::ButtonCount] = {};
    float axes[Gamepad::AxisCount] = {};
    bool held[TargetCount] = {};
    int sent[TargetCount] = {}; // the key or button each held target pressed
    bool startScreen = false;
    float restX = 0, restY = 0; // sub-pixel cursor motion not yet applied
};
