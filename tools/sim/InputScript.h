#pragma once
#include "platform/headless/HeadlessWindow.h"
#include <string>
#include <vector>

// The input script of talve-sim: one event per line, "#" starts a comment.
//   F key-down KEY | F key-up KEY | F tap KEY | F hold KEY N
//   F mouse X Y | F mouse-world X Y | F button-down B | F button-up B | F click B | F close
//   F editor-button LABEL | F editor-set LABEL VALUE | F editor-key KEY | F choose-file PATH|cancel
namespace InputScript {

// The virtual-key code of a key name (A, 7, SPACE, F5, NUM3, 0x41...), or -1.
int KeyCode(const std::string& name);

// The game controller and focus lines (pad-connect, pad-disconnect, pad BUTTON down|up,
// pad-axis AXIS VALUE, focus-out, focus-in): true when `words` is one of them (with a problem
// set when it is malformed), false for every other verb.
bool ParseDesktopEvent(long long frame, const std::vector<std::string>& words,
                       std::vector<ScriptedEvent>& out, std::string& problem);

// Appends the events of the script; false with "line N: ..." in error on the first bad line.
bool Parse(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error);

} // namespace InputScript
