#include "InputScript.h"

#include "platform/KeyCodes.h"

#include "editor/Editor.h"
#include "editor/FileChooser.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

const long long MaxFrame = 1000000000000LL;

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ParseInteger(const std::string& text, long long& out) {
    if (text.empty())
        return false;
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

bool Button(const std::string& name, bool& right) {
    if (name == "left" || name == "right") {
        right = name == "right";
        return true;
    }
    return false;
}

// Presses the editor bar's button of that label (nothing while the bar has none).
std::function<void()> EditorButton(const std::string& label) {
    return [label] {
        if (gEditor)
            gEditor->PressButton(label);
    };
}

// The answer of the next file chooser: a path below the content root, or "cancel".
std::function<void()> ChooseFileAnswer(const std::string& path) {
    return [path] {
        if (gEditor)
            gEditor->AnswerFile(path != "cancel", path == "cancel" ? "" : FileChooser::GamePath(path));
    };
}

// One line's words after the frame number.
bool ParseEvent(long long frame, const std::vector<std::string>& w, std::vector<ScriptedEvent>& out,
                std::string& problem) {
    if (InputScript::ParseDesktopEvent(frame, w, out, problem))
        return problem.empty();
    const std::string& verb = w[0];
    auto expect = [&](size_t count) {
        if (w.size() != count + 1) {
            problem = verb + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
            return false;
        }
        return true;
    };
    if (verb == "key-down" || verb == "key-up" || verb == "tap" || verb == "hold") {
        if (!expect(verb == "hold" ? 2 : 1))
            return false;
        int key = InputScript::KeyCode(w[1]);
        if (key < 0) {
            problem = "unknown key " + w[1];
            return false;
        }
        long long length = 1;
        if (verb == "hold" && (!ParseInteger(w[2], length) || length < 0 || length > MaxFrame)) {
            problem = "bad frame count " + w[2];
            return false;
        }
        if (verb != "key-up")
            out.push_back(Message(frame, WindowEvent::KeyDown, key));
        if (verb == "key-up" || verb == "tap" || verb == "hold")
            out.push_back(Message(verb == "key-up" ? frame : frame + length, WindowEvent::KeyUp, key));
        return true;
    }
    if (verb == "mouse" || verb == "mouse-world") {
        if (!expect(2))
            return false;
        ScriptedEvent e;
        e.frame = frame;
        e.kind = verb == "mouse" ? ScriptedEvent::Cursor : ScriptedEvent::CursorAtWorld;
        long long x = 0, y = 0;
        bool ok = verb == "mouse" ? ParseInteger(w[1], x) && ParseInteger(w[2], y) &&
                                        std::llabs(x) < 1000000 && std::llabs(y) < 1000000
                                  : ParseFloat(w[1], e.x) && ParseFloat(w[2], e.y);
        if (!ok) {
            problem = "bad position " + w[1] + " " + w[2];
            return false;
        }
        if (verb == "mouse") {
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        }
        out.push_back(e);
        return true;
    }
    if (verb == "button-down" || verb == "button-up" || verb == "click") {
        if (!expect(1))
            return false;
        bool right = false;
        if (!Button(w[1], right)) {
            problem = "unknown button " + w[1] + " (left or right)";
            return false;
        }
        WindowEvent::Type down = right ? WindowEvent::RightDown : WindowEvent::LeftDown;
        WindowEvent::Type up = right ? WindowEvent::RightUp : WindowEvent::LeftUp;
        if (verb != "button-up")
            out.push_back(Message(frame, down));
        if (verb != "button-down")
            out.push_back(Message(verb == "click" ? frame + 1 : frame, up));
        return true;
    }
    if (verb == "close") {
        if (!expect(0))
            return false;
        out.push_back(Message(frame, WindowEvent::Close));
        return true;
    }
    if (verb == "editor-set") {
        if (!expect(2))
            return false;
        ScriptedEvent e;
        e.frame = frame;
        e.kind = ScriptedEvent::Action;
        std::string label = w[1], value = w[2];
        e.action = [label, value] {
            if (gEditor)
                gEditor->SetEntry(label, value);
        };
        out.push_back(e);
        return true;
    }
    if (verb == "editor-key") {
        if (!expect(1))
            return false;
        int key = InputScript::KeyCode(w[1]);
        if (key < 0) {
            problem = "unknown key " + w[1];
            return false;
        }
        // The key with Ctrl held, all in the one frame.
        out.push_back(Message(frame, WindowEvent::KeyDown, Key::Control));
        out.push_back(Message(frame, WindowEvent::KeyDown, key));
        out.push_back(Message(frame, WindowEvent::KeyUp, key));
        out.push_back(Message(frame, WindowEvent::KeyUp, Key::Control));
        return true;
    }
    if (verb == "editor-button" || verb == "choose-file") {
        if (!expect(1))
            return false;
        ScriptedEvent e;
        e.frame = frame;
        e.kind = ScriptedEvent::Action;
        e.action = verb == "editor-button" ? EditorButton(w[1]) : ChooseFileAnswer(w[1]);
        out.push_back(e);
        return true;
    }
    problem = "unknown event " + verb;
    return false;
}

} // namespace

int InputScript::KeyCode(const std::string& name) {
    std::string key = Upper(name);
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return Key::Char(key[0]); // letters and digits are their own codes
    for (const Key::Named& named : Key::NamedKeys)
        if (key == named.name)
            return named.code;
    long long n = 0;
    if (key.size() > 1 && key[0] == 'F' && ParseInteger(key.substr(1), n) && n >= 1 && n <= 12 &&
        std::isdigit(static_cast<unsigned char>(key[1])))
        return Key::Function(static_cast<int>(n));
    if (key.size() == 4 && key.compare(0, 3, "NUM") == 0 && std::isdigit(static_cast<unsigned char>(key[3])))
        return Key::NumPad(key[3] - '0');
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
    for (int number = 1; std::getline(lines, line); ++number) {
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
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
            w.erase(w.begin());
            ParseEvent(frame, w, out, problem);
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}
