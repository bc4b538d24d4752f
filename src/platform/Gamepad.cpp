/*
 * Turns controller names into numbers by a case-sensitive linear search of two tables. The
 * position found is the result, so each table must keep the order of PadButton or PadAxis; an
 * unknown name gives -1.
 */
#include "platform/Gamepad.h"

namespace {

const char* const ButtonNames[Gamepad::ButtonCount] = {
    "a",    "b",      "x",      "y",       "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright",
};
const char* const AxisNames[Gamepad::AxisCount] = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

template <int N> int Find(const char* const (&names)[N], const std::string& name) {
    for (int i = 0; i < N; ++i)
        if (name == names[i])
            return i;
    return -1;
}

} // namespace

int Gamepad::ButtonFromName(const std::string& name) {
    return Find(ButtonNames, name);
}

int Gamepad::AxisFromName(const std::string& name) {
    return Find(AxisNames, name);
}
