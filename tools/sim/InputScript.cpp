/*
 * Turns the text of an input script into a list of events, each tied to a frame. Each line is
 * stripped of its comment and split into words; the first is the frame, the second a verb looked
 * up in a table, and the rest go to that verb's reader, which appends one or more events. Window
 * input becomes messages or cursor events, while editor commands become functions to run later.
 * Parsing stops at the first bad line. The events stand in script order, not sorted by frame,
 * since a reader may add a release for a later frame.
 */
#include "InputScript.h"
#include "InputScriptPad.h"
#include "InputScriptVerb.h"

#include "platform/KeyCodes.h"

#include "editor/Editor.h"
#include "editor/FileChooser.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <utility>

namespace {

// The limit applies to frame numbers and to hold lengths, so their sum is at most 2000000000000
// and can't overflow a `long long`.
const long long MaxFrame = 1000000000000LL;

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ParseInteger(const std::string& text, long long& out) {
    // An empty text has to be refused here, because the end test below would accept it as 0.
    if (text.empty())
        return false;
    // `strtoll` sets `errno` on overflow but doesn't clear it on success, so an old error would
    // otherwise reject a good number. The end test refuses trailing characters, as in "12x".
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // `strtof` also reads words such as "inf" and "nan", which the last test turns away.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

ScriptedEvent Message(long long frame, WindowEvent::Type type, int key = 0) {
    ScriptedEvent e;
    e.frame = frame;
    e.kind = ScriptedEvent::Message;
    e.message.type = type;
    e.message.key = key;
    return e;
}

// The function is stored, not called, so it must own what it uses: the words of the line are gone
// by the time it runs.
ScriptedEvent Action(long long frame, std::function<void()> action) {
    ScriptedEvent e;
    e.frame = frame;
    e.kind = ScriptedEvent::Action;
    e.action = std::move(action);
    return e;
}

using Words = std::vector<std::string>;
using Events = std::vector<ScriptedEvent>;

bool ReadKey(const std::string& name, int& key, std::string& problem) {
    // On failure `key` is left at -1, so callers must return without using it.
    key = InputScript::KeyCode(name);
    if (key >= 0)
        return true;
    problem = "unknown key " + name;
    return false;
}

// The key down in `frame` and up `length` frames later.
void Press(long long frame, int key, long long length, Events& out) {
    out.push_back(Message(frame, WindowEvent::KeyDown, key));
    out.push_back(Message(frame + length, WindowEvent::KeyUp, key));
}

// Readers index `args` without a check of their own; the argument count in the verb table is
// compared before they are called.
bool KeyDown(long long frame, const Words& args, Events& out, std::string& problem) {
    int key = 0;
    if (!ReadKey(args[0], key, problem))
        return false;
    out.push_back(Message(frame, WindowEvent::KeyDown, key));
    return true;
}

bool KeyUp(long long frame, const Words& args, Events& out, std::string& problem) {
    int key = 0;
    if (!ReadKey(args[0], key, problem))
        return false;
    out.push_back(Message(frame, WindowEvent::KeyUp, key));
    return true;
}

bool Tap(long long frame, const Words& args, Events& out, std::string& problem) {
    int key = 0;
    if (!ReadKey(args[0], key, problem))
        return false;
    // A length of 1 puts the release in the next frame, so "10 tap A" is down in frame 10 and up
    // in frame 11.
    Press(frame, key, 1, out);
    return true;
}

bool Hold(long long frame, const Words& args, Events& out, std::string& problem) {
    int key = 0;
    if (!ReadKey(args[0], key, problem))
        return false;
    long long length = 0;
    // Zero is allowed and puts both messages in the same frame, the press first. "10 hold A 5"
    // presses in frame 10 and releases in frame 15.
    if (!ParseInteger(args[1], length) || length < 0 || length > MaxFrame) {
        problem = "bad frame count " + args[1];
        return false;
    }
    Press(frame, key, length, out);
    return true;
}

bool BadPosition(const Words& args, std::string& problem) {
    // The result is false in every case, so a reader can report the problem and fail in one
    // return.
    problem = "bad position " + args[0] + " " + args[1];
    return false;
}

ScriptedEvent Cursor(long long frame, ScriptedEvent::Kind kind, float x, float y) {
    ScriptedEvent e;
    e.frame = frame;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// A client pixel: whole numbers below a million either way.
bool Mouse(long long frame, const Words& args, Events& out, std::string& problem) {
    long long x = 0, y = 0;
    // Below a million, whole numbers fit a `float` exactly, so the casts further down lose
    // nothing.
    if (!ParseInteger(args[0], x) || !ParseInteger(args[1], y) || std::llabs(x) >= 1000000 ||
        std::llabs(y) >= 1000000)
        return BadPosition(args, problem);
    out.push_back(Cursor(frame, ScriptedEvent::Cursor, static_cast<float>(x), static_cast<float>(y)));
    return true;
}

bool MouseWorld(long long frame, const Words& args, Events& out, std::string& problem) {
    float x = 0, y = 0;
    if (!ParseFloat(args[0], x) || !ParseFloat(args[1], y))
        return BadPosition(args, problem);
    // The position stays in world units and may have a fraction; the event's kind tells it from a
    // client pixel.
    out.push_back(Cursor(frame, ScriptedEvent::CursorAtWorld, x, y));
    return true;
}

// The down and up messages of the mouse button `name` (left or right).
bool ReadButton(const std::string& name, WindowEvent::Type& down, WindowEvent::Type& up,
                std::string& problem) {
    // Button names must be in lower case, unlike key names, which are accepted in either case. On
    // failure `down` and `up` are not set.
    if (name != "left" && name != "right") {
        problem = "unknown button " + name + " (left or right)";
        return false;
    }
    bool right = name == "right";
    down = right ? WindowEvent::RightDown : WindowEvent::LeftDown;
    up = right ? WindowEvent::RightUp : WindowEvent::LeftUp;
    return true;
}

bool ButtonDown(long long frame, const Words& args, Events& out, std::string& problem) {
    WindowEvent::Type down, up;
    if (!ReadButton(args[0], down, up, problem))
        return false;
    out.push_back(Message(frame, down));
    return true;
}

bool ButtonUp(long long frame, const Words& args, Events& out, std::string& problem) {
    WindowEvent::Type down, up;
    if (!ReadButton(args[0], down, up, problem))
        return false;
    out.push_back(Message(frame, up));
    return true;
}

// Down in its frame, up in the next.
bool Click(long long frame, const Words& args, Events& out, std::string& problem) {
    WindowEvent::Type down, up;
    if (!ReadButton(args[0], down, up, problem))
        return false;
    out.push_back(Message(frame, down));
    out.push_back(Message(frame + 1, up));
    return true;
}

bool Close(long long frame, const Words&, Events& out, std::string&) {
    out.push_back(Message(frame, WindowEvent::Close));
    return true;
}

// Presses the editor bar's button of that label (nothing while the bar has none).
bool EditorButton(long long frame, const Words& args, Events& out, std::string&) {
    std::string label = args[0];
    // The label is copied into the function, and the editor is looked up when the function runs,
    // not while the script is parsed.
    out.push_back(Action(frame, [label] {
        if (gEditor)
            gEditor->PressButton(label);
    }));
    return true;
}

// Sets the first bar entry of that label as typing the value and Enter would.
bool EditorSet(long long frame, const Words& args, Events& out, std::string&) {
    std::string label = args[0], value = args[1];
    out.push_back(Action(frame, [label, value] {
        if (gEditor)
            gEditor->SetEntry(label, value);
    }));
    return true;
}

// The key with Ctrl held, all in the one frame.
bool EditorKey(long long frame, const Words& args, Events& out, std::string& problem) {
    int key = 0;
    if (!ReadKey(args[0], key, problem))
        return false;
    // All four messages share a frame, so only their order in the list puts the key's press and
    // release inside the Ctrl press.
    out.push_back(Message(frame, WindowEvent::KeyDown, Key::Control));
    out.push_back(Message(frame, WindowEvent::KeyDown, key));
    out.push_back(Message(frame, WindowEvent::KeyUp, key));
    out.push_back(Message(frame, WindowEvent::KeyUp, Key::Control));
    return true;
}

// The answer of the next file chooser: a path below the content root, or "cancel".
bool ChooseFile(long long frame, const Words& args, Events& out, std::string&) {
    std::string path = args[0];
    out.push_back(Action(frame, [path] {
        // The word "cancel" is reserved and gives a refusal with an empty path; any other word is
        // turned into a game path when the action runs.
        if (gEditor)
            gEditor->AnswerFile(path != "cancel", path == "cancel" ? "" : FileChooser::GamePath(path));
    }));
    return true;
}

// Each row holds the verb, its exact number of arguments and its reader. The number must cover
// every index the reader uses, since it is the only check on them.
const InputScriptVerb Verbs[] = {
    {"key-down", 1, KeyDown},
    {"key-up", 1, KeyUp},
    {"tap", 1, Tap},
    {"hold", 2, Hold},
    {"mouse", 2, Mouse},
    {"mouse-world", 2, MouseWorld},
    {"button-down", 1, ButtonDown},
    {"button-up", 1, ButtonUp},
    {"click", 1, Click},
    {"close", 0, Close},
    {"editor-button", 1, EditorButton},
    {"editor-set", 2, EditorSet},
    {"editor-key", 1, EditorKey},
    {"choose-file", 1, ChooseFile},
    {"pad-connect", 0, InputScriptPad::Connect},
    {"pad-disconnect", 0, InputScriptPad::Disconnect},
    {"pad", 2, InputScriptPad::Button},
    {"pad-axis", 2, InputScriptPad::Axis},
    {"focus-out", 0, InputScriptPad::FocusOut},
    {"focus-in", 0, InputScriptPad::FocusIn},
};

// The events of one line: its verb and the words after it.
bool ParseEvent(long long frame, const std::string& verb, const Words& args, Events& out,
                std::string& problem) {
    for (const InputScriptVerb& known : Verbs) {
        if (verb != known.name)
            continue;
        if (args.size() != known.arguments) {
            // The message gives the expected count, for example "hold takes 2 arguments" or "tap
            // takes 1 argument".
            problem = verb + " takes " + std::to_string(known.arguments) + " argument" +
                      (known.arguments == 1 ? "" : "s");
            return false;
        }
        return known.read(frame, args, out, problem);
    }
    problem = "unknown event " + verb;
    return false;
}

} // namespace

int InputScript::KeyCode(const std::string& name) {
    std::string key = Upper(name);
    // Single characters come first, so "F" is the letter and only longer names such as "F5" reach
    // the function-key test.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return Key::Char(key[0]); // letters and digits are their own codes
    for (const Key::Named& named : Key::NamedKeys)
        if (key == named.name)
            return named.code;
    long long n = 0;
    // The digit test on the second character refuses signs, which `strtoll` would accept: "F+5" is
    // not a key.
    if (key.size() > 1 && key[0] == 'F' && ParseInteger(key.substr(1), n) && n >= 1 && n <= 12 &&
        std::isdigit(static_cast<unsigned char>(key[1])))
        return Key::Function(static_cast<int>(n));
    if (key.size() == 4 && key.compare(0, 3, "NUM") == 0 && std::isdigit(static_cast<unsigned char>(key[3])))
        return Key::NumPad(key[3] - '0');
    // One or two hex digits are allowed after the prefix, which is already in upper case here.
    // "0x41" gives 65, the code of the letter A. The digit test again refuses a sign, and 0 is not
    // a valid code.
    if (key.size() > 2 && key.size() <= 4 && key.compare(0, 2, "0X") == 0) {
        char* end = nullptr;
        long value = std::strtol(key.c_str() + 2, &end, 16);
        if (*end == '\0' && std::isxdigit(static_cast<unsigned char>(key[2])) && value >= 1 && value <= 255)
            return static_cast<int>(value);
    }
    return -1;
}

bool InputScript::Parse(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    // The count goes up for blank and comment lines too, so the number in an error matches the
    // line in the script.
    for (int number = 1; std::getline(lines, line); ++number) {
        size_t hash = line.find('#');
        // The cut is made at the first "#" wherever it stands, so no argument can contain one.
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        // Words are split at any white space, which also drops a carriage return at the end of a
        // line. An argument therefore can't contain spaces.
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        long long frame = 0;
        std::string problem;
        if (!ParseInteger(w[0], frame) || frame < 0 || frame > MaxFrame) {
            problem = "bad frame number " + w[0];
        } else if (w.size() < 2) {
            problem = "missing event";
        } else {
            std::string verb = w[1];
            // After the frame and the verb are removed, the reader finds its first argument at
            // index 0. The verb is copied beforehand because this erases it.
            w.erase(w.begin(), w.begin() + 2);
            ParseEvent(frame, verb, w, out, problem);
        }
        // Failure is judged by the text in `problem`, not by the result of the call above, so a
        // reader that fails must also fill it in. Events of earlier lines stay in `out`.
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}
