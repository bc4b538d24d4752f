// SDL's game-controller events, from a virtual controller plugged in and out, as window events.
#include "platform/sdl/SdlGamepad.h"
#include "platform/Gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Feeds SDL events from virtual joysticks through SdlGamepad::Translate and checks the
// WindowEvents that come out. Plug attaches a virtual pad and hands back its joystick; a test sets
// buttons and axes on that handle, and Pump collects what the gamepad makes of them. A state that
// was set shows up only in a later Pump, and each Pump empties the queue, so a check sees just the
// changes since the previous one. The opened handles outlive Unplug and are closed in TearDown.
class SdlPad : public testing::Test {
protected:
    void SetUp() override {
        // Without this hint SDL can drop joystick presses while none of the program's windows has
        // the keyboard focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        gamepad.Start("");
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            GTEST_SKIP() << "SDL's controller subsystem did not start: " << SDL_GetError();
    }
    void TearDown() override {
        for (SDL_Joystick* j : opened)
            SDL_JoystickClose(j);
        // Detaching a device shifts the indices after it, so the loop runs from the last index
        // down and skips none.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i))
                SDL_JoystickDetachVirtual(i);
    }

    // Plugs in a virtual controller; its joystick (for setting its buttons and axes), or null.
    SDL_Joystick* Plug() {
        // The zeroed struct leaves the fields not set below, such as the callbacks, null.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return nullptr;
        // Virtual buttons and axes are set through an open joystick, not through a device index.
        SDL_Joystick* j = SDL_JoystickOpen(index);
        opened.push_back(j);
        return j;
    }
    void Unplug(SDL_Joystick* j) {
        // The handle is matched by instance id, which stays with a device for as long as it is
        // attached; its index can change when another one goes.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(j))
                SDL_JoystickDetachVirtual(i);
    }
    std::vector<WindowEvent> Pump() {
        std::vector<WindowEvent> out;
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            gamepad.Translate(e, out);
        return out;
    }
    // A negative key matches any button or axis. Zero could not play that part, as it may be a
    // real key.
    static bool Has(const std::vector<WindowEvent>& events, WindowEvent::Type type, int key = -1) {
        for (const WindowEvent& e : events)
            if (e.type == type && (key < 0 || e.key == key))
                return true;
        return false;
    }

    SdlGamepad gamepad;
    std::vector<SDL_Joystick*> opened;
};

TEST_F(SdlPad, PluggedInPressedMovedAndPulledOut) {
    SDL_Joystick* pad = Plug();
    if (!pad)
        GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    EXPECT_TRUE(Has(Pump(), WindowEvent::PadConnected));

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    std::vector<WindowEvent> pressed = Pump();
    EXPECT_TRUE(Has(pressed, WindowEvent::PadButtonDown, static_cast<int>(PadButton::A)));
    EXPECT_TRUE(Has(pressed, WindowEvent::PadButtonDown, static_cast<int>(PadButton::DpLeft)));

    // The negative end is one step longer than the positive one: -32768 / 32767 is about -1.00003,
    // so the value has to be limited to reach exactly -1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    float rightX = 0, trigger = 0;
    for (const WindowEvent& e : Pump()) {
        if (e.type == WindowEvent::PadAxisMoved && e.key == static_cast<int>(PadAxis::RightX))
            rightX = e.value;
        if (e.type == WindowEvent::PadAxisMoved && e.key == static_cast<int>(PadAxis::RightTrigger))
            trigger = e.value;
    }
    EXPECT_FLOAT_EQ(rightX, -1.0f) << "the full range, held to -1";
    EXPECT_FLOAT_EQ(trigger, 1.0f);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_TRUE(Has(Pump(), WindowEvent::PadButtonUp, static_cast<int>(PadButton::A)));

    Unplug(pad);
    EXPECT_TRUE(Has(Pump(), WindowEvent::PadDisconnected));
}

// With two pads plugged in, the second takes over when the first is pulled out.
TEST_F(SdlPad, ASecondPadTakesOverWhenTheFirstIsPulledOut) {
    SDL_Joystick* first = Plug();
    if (!first)
        GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    // Takes the first pad's PadConnected off the queue, so the next check can only see one caused
    // by the second pad.
    Pump();
    SDL_Joystick* second = Plug();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Has(Pump(), WindowEvent::PadConnected)) << "one pad plays at a time";
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_FALSE(Has(Pump(), WindowEvent::PadButtonDown)) << "the waiting pad's buttons do nothing";
    // START is released while the pad still waits, so it is not held down when this pad takes
    // over.
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_START, 0);
    Pump();

    Unplug(first);
    std::vector<WindowEvent> swap = Pump();
    EXPECT_TRUE(Has(swap, WindowEvent::PadDisconnected));
    EXPECT_TRUE(Has(swap, WindowEvent::PadConnected));
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_BACK, 1);
    EXPECT_TRUE(Has(Pump(), WindowEvent::PadButtonDown, static_cast<int>(PadButton::Back)));
}

} // namespace
