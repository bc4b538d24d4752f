/*
 * Holds the readers for the gamepad and window-focus verbs of the input script. They share the
 * signature of the other readers and are called through the verb table, which has already checked
 * the number of arguments. Each one appends a single window message for its frame, or explains the
 * problem and appends nothing.
 */
#include "InputScriptPad.h"
#include "platform/Gamepad.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// For a pad message `key` carries the button or axis number and `value` the axis position; the
// other messages leave both at 0.
ScriptedEvent Message(long long frame, WindowEvent::Type type, int key = 0, float value = 0) {
    ScriptedEvent e;
    e.frame = frame;
    e.kind = ScriptedEvent::Message;
    e.message.type = type;
    e.message.key = key;
    e.message.value = value;
    return e;
}

bool ParseValue(const std::string& text, float& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // Both ends of the range are allowed, and the whole word must be a number: "-1" and "0.5"
    // pass, "1.5" and "0.5x" don't. `out` is written even when the text is refused.
    return !text.empty() && errno == 0 && *end == '\0' && std::isfinite(out) && out >= -1 && out <= 1;
}

} // namespace

bool InputScriptPad::Connect(long long frame, const std::vector<std::string>&,
                             std::vector<ScriptedEvent>& out, std::string&) {
    // Nothing here remembers whether a pad is connected, so the script itself has to put its pad
    // lines in a sensible order.
    out.push_back(Message(frame, WindowEvent::PadConnected));
    return true;
}

bool InputScriptPad::Disconnect(long long frame, const std::vector<std::string>&,
                                std::vector<ScriptedEvent>& out, std::string&) {
    out.push_back(Message(frame, WindowEvent::PadDisconnected));
    return true;
}

// pad BUTTON down|up
bool InputScriptPad::Button(long long frame, const std::vector<std::string>& args,
                            std::vector<ScriptedEvent>& out, std::string& problem) {
    int button = Gamepad::ButtonFromName(args[0]);
    // A negative number marks an unknown name, so 0 is a valid button.
    if (button < 0) {
        problem = "unknown pad button " + args[0];
        return false;
    }
    if (args[1] != "down" && args[1] != "up") {
        problem = "pad " + args[0] + " takes down or up";
        return false;
    }
    // Only the named half of the press is queued. A button put down stays so until the script has
    // a line with "up".
    out.push_back(
        Message(frame, args[1] == "down" ? WindowEvent::PadButtonDown : WindowEvent::PadButtonUp, button));
    return true;
}

// pad-axis AXIS VALUE, VALUE from -1 to 1
bool InputScriptPad::Axis(long long frame, const std::vector<std::string>& args,
                          std::vector<ScriptedEvent>& out, std::string& problem) {
    int axis = Gamepad::AxisFromName(args[0]);
    if (axis < 0) {
        problem = "unknown pad axis " + args[0];
        return false;
    }
    float value = 0;
    if (!ParseValue(args[1], value)) {
        problem = "bad axis value " + args[1] + " (-1 to 1)";
        return false;
    }
    // One line gives one position. To let a stick go, the script needs a further line with the
    // value 0.
    out.push_back(Message(frame, WindowEvent::PadAxisMoved, axis, value));
    return true;
}

bool InputScriptPad::FocusOut(long long frame, const std::vector<std::string>&,
                              std::vector<ScriptedEvent>& out, std::string&) {
    // Focus isn't restored by itself; a later "focus-in" line has to do it.
    out.push_back(Message(frame, WindowEvent::FocusLost));
    return true;
}

bool InputScriptPad::FocusIn(long long frame, const std::vector<std::string>&,
                             std::vector<ScriptedEvent>& out, std::string&) {
    out.push_back(Message(frame, WindowEvent::FocusGained));
    return true;
}
