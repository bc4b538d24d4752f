#pragma once
#include "platform/headless/HeadlessWindow.h"
#include <string>
#include <vector>

// The input script of talve-sim: one event per line, "#" starts a comment.
//   F key-down KEY | F key-up KEY | F tap KEY | F hold KEY N
//   F mouse X Y | F mouse-world X Y | F button-down B | F button-up B | F click B | F close
//   F editor-button LABEL | F editor-set LABEL VALUE | F editor-key KEY | F choose-file PATH|cancel
//   F pad-connect | F pad-disconnect | F pad BUTTON down|up | F pad-axis AXIS VALUE
//   F focus-out | F focus-in
namespace InputScript {

// The virtual-key code of a key name (A, 7, SPACE, F5, NUM3, 0x41...), or -1.
int KeyCode(const std::string& name);

// Appends the events of the script; false with "line N: ..." in error on the first bad line.
bool Parse(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error);

} // namespace InputScript
