/*
 * Checks the simulator's command line from the outside and its two parsers from the inside. The
 * outer tests start the built executable through a shell, collect its exit status and both output
 * streams in a temporary folder, and delete that folder again. The parser tests call InputScript
 * and ParseSimOptions in this process and compare the events, key codes and options they fill in.
 * Error texts are matched word for word, so rewording a message means changing the tables here
 * too.
 */
#include "InputScript.h"
#include "SimOptions.h"
#include "SimRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string Fixture = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/engine";

// status stays -1 unless the command ended by exiting, so it cannot be mistaken for a real exit
// code, which is 0 to 255.
struct Result {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// text comparison.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the talve-sim executable with arguments (already quoted for the shell).
Result RunSim(const std::string& args) {
    // The folder name depends only on the process id, so calls within one process share it and
    // must run one after the other.
    fs::path dir = fs::temp_directory_path() / ("talve-sim-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string command = std::string(TALVE_BINARY_DIR) + "/talve-sim " + args + " >" +
                          (dir / "out").string() + " 2>" + (dir / "err").string();
    Result r;
    int raw = std::system(command.c_str());
    // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    fs::remove_all(dir);
    return r;
}

// Each call in a process overwrites the same path, so only the latest script exists. The caller
// removes it.
fs::path WriteScript(const std::string& text) {
    fs::path path = fs::temp_directory_path() / ("talve-sim-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << text;
    return path;
}

TEST(SimCli, BadInputExitsTwoWithAMessage) {
    fs::path script = WriteScript("# a comment\n0 tap SPACE\n3 jump A\n");
    struct Case {
        std::string args, message;
    } cases[] = {
        {"--bogus", "unknown option: --bogus"},
        {"--frames", "needs a value"},
        {"--frames -3", "bad frame count"},
        {"--screen 100by20", "bad screen size"},
        {"--content " + Fixture + " --input " + script.string(), "line 3: unknown event jump"},
        {"--content " + Fixture + " --input /nonexistent/script.txt", "cannot read input script"},
        {"--content /nonexistent/content", "content folder not found: /nonexistent/content"},
    };
    for (const Case& c : cases) {
        Result r = RunSim(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // A substring is enough, so the program may print more around the message.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    fs::remove(script);
}

TEST(SimCli, RunsFramesAndWritesTheDumpToStandardOutput) {
    Result r = RunSim("--content " + Fixture + " --frames 4 --dump -");
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 only tests whether the output starts with this text, so nothing may be
    // printed before the dump. The frame field is the number of frames run, 4, not the index of
    // the last one, and the level is the one taken when no --level is given.
    EXPECT_EQ(r.out.rfind("{\"frame\":4,\"level\":\".\\\\Levels\\\\Halvane.level\"", 0), 0u) << r.out;
}

// Events come out in the order of the script's lines, not sorted by frame: the tap at frame 2
// stays ahead of the hold at frame 0. A tap or click releases one frame after it presses, so 2 and
// 3, and a hold releases after its count, so 0 + 3 = 3.
TEST(InputScript, ParsesEveryEventIntoTimedMessages) {
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("2 tap a # comment\n\n0 hold SHIFT 3\n1 click right\n4 mouse 10 20\n"
                                   "5 mouse-world -1.5 2\n6 key-down 0x7b\n6 key-up NUM7\n7 close\n"
                                   "8 button-down left\n8 button-up left\n",
                                   events, error))
        << error;
    struct Expect {
        long long frame;
        ScriptedEvent::Kind kind;
        WindowEvent::Type type;
        int key;
    } expected[] = {
        {2, ScriptedEvent::Message, WindowEvent::KeyDown, 0x41},
        {3, ScriptedEvent::Message, WindowEvent::KeyUp, 0x41},
        {0, ScriptedEvent::Message, WindowEvent::KeyDown, 0x10},
        {3, ScriptedEvent::Message, WindowEvent::KeyUp, 0x10},
        {1, ScriptedEvent::Message, WindowEvent::RightDown, 0},
        {2, ScriptedEvent::Message, WindowEvent::RightUp, 0},
        {4, ScriptedEvent::Cursor, WindowEvent::KeyDown, 0},
        {5, ScriptedEvent::CursorAtWorld, WindowEvent::KeyDown, 0},
        {6, ScriptedEvent::Message, WindowEvent::KeyDown, 0x7B},
        {6, ScriptedEvent::Message, WindowEvent::KeyUp, 0x67},
        {7, ScriptedEvent::Message, WindowEvent::Close, 0},
        {8, ScriptedEvent::Message, WindowEvent::LeftDown, 0},
        {8, ScriptedEvent::Message, WindowEvent::LeftUp, 0},
    };
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].frame, expected[i].frame) << i;
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        // Cursor events carry no message, so the type and key in their rows above are only fillers
        // and are not compared.
        if (events[i].kind == ScriptedEvent::Message) {
            EXPECT_EQ(events[i].message.type, expected[i].type) << i;
            EXPECT_EQ(events[i].message.key, expected[i].key) << i;
        }
    }
    // Tap, hold and click give two events each, indexes 0 to 5, so the two mouse lines are at 6
    // and 7.
    EXPECT_FLOAT_EQ(events[6].x, 10);
    EXPECT_FLOAT_EQ(events[6].y, 20);
    EXPECT_FLOAT_EQ(events[7].x, -1.5f);
}

// The codes are Windows virtual key codes, and letters match in either case. Function keys count
// up from F1, so F12 is 0x70 + 11 = 0x7B, and F0 and F13 are refused. Hex codes must lie between
// 0x01 and 0xff. Anything else gives -1.
TEST(InputScript, KeyNames) {
    const std::pair<const char*, int> keys[] = {
        {"A", 0x41},      {"z", 0x5A},         {"0", 0x30},    {"9", 0x39},    {"SPACE", 0x20},
        {"ESCAPE", 0x1B}, {"SHIFT", 0x10},     {"CTRL", 0x11}, {"ALT", 0x12},  {"ENTER", 0x0D},
        {"TAB", 0x09},    {"BACKSPACE", 0x08}, {"LEFT", 0x25}, {"UP", 0x26},   {"RIGHT", 0x27},
        {"DOWN", 0x28},   {"F1", 0x70},        {"F12", 0x7B},  {"NUM0", 0x60}, {"NUM9", 0x69},
        {"0x41", 0x41},   {"0xff", 0xFF},      {"F13", -1},    {"F0", -1},     {"0x0", -1},
        {"0x100", -1},    {"0x", -1},          {"NUM", -1},    {"AB", -1},     {"", -1},
    };
    for (const auto& [name, code] : keys)
        EXPECT_EQ(InputScript::KeyCode(name), code) << name;
}

// Lines are numbered from 1, with blank and comment lines counted. mouse refuses the fraction 1.5,
// although mouse-world accepts fractions, and nan is refused even though common number parsers
// accept it.
TEST(InputScript, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"x tap A", "line 1: bad frame number x"},
        {"\n-1 tap A", "line 2: bad frame number -1"},
        {"0", "line 1: missing event"},
        {"0 tap", "line 1: tap takes 1 argument"},
        {"0 tap A B", "line 1: tap takes 1 argument"},
        {"0 tap PLUS", "line 1: unknown key PLUS"},
        {"0 hold A -2", "line 1: bad frame count -2"},
        {"0 mouse 1.5 2", "line 1: bad position 1.5 2"},
        {"0 mouse-world nan 2", "line 1: bad position nan 2"},
        {"0 click middle", "line 1: unknown button middle"},
        {"# only\n0 close now", "line 2: close takes 0 arguments"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, events, error)) << text;
        // Compares only the start of the error, so text may follow the expected part.
        EXPECT_EQ(error.rfind(message, 0), 0u) << text << " -> " << error;
    }
}

TEST(SimOptions, ParsesEveryOption) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--content",    "c",       "--level",      ".\\Levels\\X.level",
                                 "--frames",     "12",      "--input",      "i",
                                 "--saves",      "s",       "--screen",     "1920x1080",
                                 "--dump",       "-",       "--trace",      "t",
                                 "--screenshot", "3:a.png", "--screenshot", "5:b.png",
                                 "--realtime"},
                                o, error))
        << error;
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.level, ".\\Levels\\X.level");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenWidth, 1920);
    EXPECT_EQ(o.screenHeight, 1080);
    EXPECT_TRUE(o.render) << "a screenshot implies rendering";
    EXPECT_TRUE(o.realtime);
    // A repeated --screenshot adds to the list instead of replacing it, and each value splits at
    // the colon into a frame and a path.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].first, 5);
    EXPECT_EQ(o.screenshots[1].second, "b.png");
    // A screenshot needs its frame number, and a screen side of zero is refused even though 0x10
    // has the right form.
    EXPECT_FALSE(ParseSimOptions({"--screenshot", "x.png"}, o, error));
    EXPECT_FALSE(ParseSimOptions({"--screen", "0x10"}, o, error));
}

} // namespace
