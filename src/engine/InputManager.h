#pragma once
#include "engine/ISystem.h"
#include "objects/Vec2.h"

struct WindowEvent;

// Key and button states: 0 up, 1 held, 2 triggered (first update after the press).
// The window manager writes raw states (1 down, 0 up) as messages arrive; the updates turn
// them into the three-valued states everyone else reads.
class InputManager : public ISystem {
public:
    unsigned char keys[256] = {};
    unsigned char previousKeys[256] = {};
    unsigned char mouseLeft = 0, mouseRight = 0;
    unsigned char previousMouseLeft = 0, previousMouseRight = 0;
    Vec2 mouseScreen{0, 0};
    Vec2 mouseWorld{0, 0};
    bool mouseInside = false;

    // The three states of a key or button, and the two questions everyone asks of them.
    static constexpr unsigned char Up = 0, Held = 1, Triggered = 2;
    bool IsDown(int key) const { return keys[key] != Up; } // held, or pressed in this update
    bool IsTriggered(int key) const { return keys[key] == Triggered; }
    bool LeftTriggered() const { return mouseLeft == Triggered; }

    InputManager();
    ~InputManager() override;
    void Initialize() override;
    void Update(float dt) override;
    void UpdateCutscene();
    static constexpr const char* TypeName = "InputManager";
    std::string GetName() override { return TypeName; }

    // Records a key or button message; false for every other message.
    bool HandleMessage(const WindowEvent& event);

private:
    // A press whose release came in the same message pump is seen by the next update all the
    // same; its release is applied at the update after that.
    struct Tap {
        bool fresh = false;  // went down in this pump while it was up
        bool tapped = false; // ... and came up again in the same pump
        bool due = false;    // the deferred release, applied at the next update
    };
    static void Press(unsigned char& state, Tap& tap);
    static void Release(unsigned char& state, Tap& tap);
    static void ApplyDueRelease(unsigned char& state, Tap& tap);
    static void EndUpdate(Tap& tap);
    void UpdateMouse();

    Tap keyTaps[256];
    Tap leftTap, rightTap;
};

extern InputManager* gInputManager;
