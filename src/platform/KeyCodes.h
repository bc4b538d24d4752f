#pragma once
// The key codes the game reads: the virtual-key numbering that indexes the input manager's key
// table. Letters and digits are their own upper-case character codes. The window layer, the
// engine, the camera, the player, the hints, the editor and the simulator's input script all
// name keys here.
namespace Key {

constexpr int Backspace = 0x08, Tab = 0x09, Enter = 0x0D;
constexpr int Shift = 0x10, Control = 0x11, Alt = 0x12;
constexpr int Escape = 0x1B, Space = 0x20;
constexpr int PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int Insert = 0x2D, Delete = 0x2E;
constexpr int Digit0 = 0x30, Digit1 = 0x31, Digit9 = 0x39;
constexpr int A = 0x41, D = 0x44, E = 0x45, L = 0x4C, R = 0x52, W = 0x57, Z = 0x5A;
constexpr int Num0 = 0x60, Num2 = 0x62, Num4 = 0x64, Num6 = 0x66, Num7 = 0x67, Num8 = 0x68, Num9 = 0x69;
constexpr int NumMinus = 0x6D, NumDecimal = 0x6E;
constexpr int F1 = 0x70, F5 = 0x74, F12 = 0x7B;
constexpr int Minus = 0xBD, Period = 0xBE;

// Letters and digits by their character ('A' to 'Z', '0' to '9').
constexpr int Char(char upper) {
    return upper;
}
// The keypad digit n, and the function key Fn (1 to 12).
constexpr int NumPad(int n) {
    return Num0 + n;
}
constexpr int Function(int n) {
    return F1 + (n - 1);
}

// The keys a script or a tool names by word, besides letters, digits, F1-F12 and NUM0-NUM9.
struct Named {
    const char* name;
    int code;
};
inline constexpr Named NamedKeys[] = {
    {"SPACE", Space}, {"ESCAPE", Escape}, {"SHIFT", Shift}, {"CTRL", Control},
    {"ALT", Alt},     {"ENTER", Enter},   {"TAB", Tab},     {"BACKSPACE", Backspace},
    {"LEFT", Left},   {"UP", Up},         {"RIGHT", Right}, {"DOWN", Down},
};

} // namespace Key
