/*
 * Recognises the controller and window-focus verbs of the input script and turns each into a
 * window message at the given frame. The return value says only whether the verb belongs here: a
 * malformed line also returns true, with problem filled in and nothing appended, so the caller has
 * to look at problem before it accepts the line. Verbs without arguments come from a small table;
 * the others look their names up through Gamepad.
 */
#include "InputScript.h"
#include "platform/Gamepad.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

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
    // Empty text needs its own test, since strtof would leave end on the terminator as if all had
    // been read. Both ends of the range are allowed.
    return !text.empty() && errno == 0 && *end == '\0' && std::isfinite(out) && out >= -1 && out <= 1;
}

} // namespace

bool InputScript::ParseDesktopEvent(long long frame, const std::vector<std::string>& w,
                                    std::vector<ScriptedEvent>& out, std::string& problem) {
    const std::string& verb = w[0];
    auto expect = [&](size_t count) {
        if (w.size() == count + 1)
            return true;
        problem = verb + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
        return false;
    };
    struct Plain {
        const char* verb;
        WindowEvent::Type type;
    };
    static const Plain plain[] = {{"pad-connect", WindowEvent::PadConnected},
                                  {"pad-disconnect", WindowEvent::PadDisconnected},
                                  {"focus-out", WindowEvent::FocusLost},
                                  {"focus-in", WindowEvent::FocusGained}};
    for (const Plain& p : plain)
        if (verb == p.verb) {
            // With extra words expect sets problem and nothing is appended, but the verb still
            // counts as handled.
            if (expect(0))
                out.push_back(Message(frame, p.type));
            return true;
        }
    if (verb == "pad") {
        if (!expect(2))
            return true;
        int button = Gamepad::ButtonFromName(w[1]);
        if (button < 0)
            problem = "unknown pad button " + w[1];
        else if (w[2] != "down" && w[2] != "up")
            problem = "pad " + w[1] + " takes down or up";
        else
            out.push_back(Message(
                frame, w[2] == "down" ? WindowEvent::PadButtonDown : WindowEvent::PadButtonUp, button));
        return true;
    }
    if (verb == "pad-axis") {
        if (!expect(2))
            return true;
        int axis = Gamepad::AxisFromName(w[1]);
        float value = 0;
        if (axis < 0)
            problem = "unknown pad axis " + w[1];
        else if (!ParseValue(w[2], value))
            problem = "bad axis value " + w[2] + " (-1 to 1)";
        else
            out.push_back(Message(frame, WindowEvent::PadAxisMoved, axis, value));
        return true;
    }
    // Leaves problem untouched, so ParseEvent can go on to its own verbs.
    return false;
}
