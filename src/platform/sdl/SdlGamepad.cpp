/*
 * Turns SDL controller events into WindowEvents for one open pad at a time. Start brings up the
 * subsystem and loads the mappings; from then on Translate opens, closes and replaces the pad as
 * devices come and go, and forwards buttons and axes from the open pad alone. Open and Close set
 * pad and padId, and the id ties an incoming event to the pad held. Window events are appended to
 * the caller's vector, and one SDL event can yield none, one or two of them.
 */
#include "platform/sdl/SdlGamepad.h"

#include "platform/Gamepad.h"
#include "platform/sdl/SdlGamepadMappings.h"

#include <SDL.h>
#include <algorithm>

namespace {

// Buttons without a case, such as the guide button and the stick clicks, give -1, which makes
// Translate drop the event.
int Button(int sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
        return static_cast<int>(PadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
        return static_cast<int>(PadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
        return static_cast<int>(PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
        return static_cast<int>(PadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
        return static_cast<int>(PadButton::Back);
    case SDL_CONTROLLER_BUTTON_START:
        return static_cast<int>(PadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return static_cast<int>(PadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return static_cast<int>(PadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return static_cast<int>(PadButton::DpUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return static_cast<int>(PadButton::DpDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return static_cast<int>(PadButton::DpLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return static_cast<int>(PadButton::DpRight);
    default:
        return -1;
    }
}

int Axis(int sdlAxis) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return static_cast<int>(PadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY:
        return static_cast<int>(PadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return static_cast<int>(PadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return static_cast<int>(PadAxis::RightY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return static_cast<int>(PadAxis::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return static_cast<int>(PadAxis::RightTrigger);
    default:
        return -1;
    }
}

// key carries the button or axis number and value the axis position; connect and disconnect events
// leave both at 0.
WindowEvent PadEvent(WindowEvent::Type type, int key = 0, float value = 0) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    e.value = value;
    return e;
}

} // namespace

SdlGamepad::~SdlGamepad() {
    // The pad is closed while the controller subsystem is still up.
    Close();
    if (started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::Start(const std::string& mappingFile) {
    if (started)
        return;
    // SDL would read the file that SDL_GAMECONTROLLERCONFIG_FILE names whole; it is read here,
    // capped, after the subsystem starts.
    const char* named = SDL_getenv(SDL_HINT_GAMECONTROLLERCONFIG_FILE);
    std::string configFile = named ? named : "";
    // This must come before the init below, which is when SDL reads the hint. A lower priority
    // would lose to the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    // Set only after a successful init, so a failed Start can be tried again and the destructor's
    // quit matches exactly one init.
    started = true;
    // Where both files describe the same controller, the later mappingFile replaces the mapping
    // from the environment's file.
    for (const std::string& file : {configFile, mappingFile})
        if (!file.empty())
            SdlGamepadMappings::AddFile(file);
    // Pads already plugged in arrive as "added" events in the first pump.
}

// Callers make sure pad is null, as an open handle would be overwritten without being closed. On
// failure pad stays null and no event is sent, so OpenAny goes on to the next device.
void SdlGamepad::Open(int deviceIndex, std::vector<WindowEvent>& out) {
    pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad)
        return;
    padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    out.push_back(PadEvent(WindowEvent::PadConnected));
}

bool SdlGamepad::OpenAny(std::vector<WindowEvent>& out) {
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
        if (SDL_IsGameController(i))
            Open(i, out);
    return pad != nullptr;
}

void SdlGamepad::Close() {
    if (pad)
        SDL_GameControllerClose(pad);
    pad = nullptr;
    padId = -1;
}

bool SdlGamepad::Translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // In this event which is a device index; in the removal event below it is an instance id.
        if (!pad)
            Open(e.cdevice.which, out);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad && e.cdevice.which == padId) {
            // Closed before the search because OpenAny opens nothing while pad is set. The
            // disconnect is queued ahead of the replacement's connect.
            Close();
            out.push_back(PadEvent(WindowEvent::PadDisconnected));
            OpenAny(out);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int button = Button(e.cbutton.button);
        if (pad && e.cbutton.which == padId && button >= 0)
            out.push_back(PadEvent(e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEvent::PadButtonDown
                                                                      : WindowEvent::PadButtonUp,
                                   button));
        // True means that the event was a controller event, even when nothing was appended.
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        int axis = Axis(e.caxis.axis);
        // The lowest value, -32768, divides to about -1.00003 and is clamped to -1.
        if (pad && e.caxis.which == padId && axis >= 0)
            out.push_back(PadEvent(WindowEvent::PadAxisMoved, axis,
                                   std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f)));
        return true;
    }
    default:
        return false;
    }
}
