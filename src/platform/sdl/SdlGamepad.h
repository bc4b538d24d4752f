#pragma once
#include "platform/IWindow.h"
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

// The game controller on SDL's game-controller API: SDL's mapping database (plus the mappings
// SDL reads from SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE, and a
// gamecontrollerdb.txt in the user's data folder), hot-plugged. One pad plays at a time: the
// first one connected; when it is pulled out, another one still connected takes its place.
class SdlGamepad {
public:
    SdlGamepad() = default;
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Starts SDL's controller subsystem; mappings are also read from `mappingFile` when it exists.
    void Start(const std::string& mappingFile);
    // A controller event as window events (appended); false when the event is not the pad's.
    bool Translate(const SDL_Event& event, std::vector<WindowEvent>& out);

private:
    bool OpenAny(std::vector<WindowEvent>& out);
    void Open(int deviceIndex, std::vector<WindowEvent>& out);
    void Close();

    bool started = false;
    _SDL_GameController* pad = nullptr;
    int padId = -1; // the joystick instance id of `pad`
};
