/*
 * Plays a level on the simulator and turns its text output into values that a test can check.
 * Simulate fills in the options, runs the simulator and parses the final dump and each trace line
 * into a SimRun; the query functions then only read that run, with a frame's index in the list
 * standing for its number. FirstFrameShowing makes its own run and searches the raw trace lines
 * instead of parsing them. ShiftScript works on script text alone, before a run.
 */
#include "PlaythroughRun.h"

#include "SimRunner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace playthrough {

namespace fs = std::filesystem;

const std::string Content = std::string(TALVE_SOURCE_DIR) + "/content";

// Built from the macro and not from Content, so it can be called while another file's globals are
// being initialised, as PlaythroughTest.cpp does, when Content may not be constructed yet.
std::string ScriptPath(const std::string& name) {
    return std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/playthrough/" + name;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SimRun Simulate(const char* level, long long frames, const std::string& saves, const std::string& inputFile,
                const std::string& inputText) {
    SimOptions o;
    o.content = Content;
    o.level = level;
    o.frames = frames;
    o.inputFile = inputFile;
    o.inputText = inputText;
    o.saves = saves;
    SimRunner sim(o);
    auto start = std::chrono::steady_clock::now();
    int status = sim.Run();
    SimRun run;
    // Taken before the parsing below, so the time covers the simulation alone.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A failed run is recorded but does not stop the test here, so callers assert the number of
    // frames before they index into them.
    EXPECT_EQ(status, 0) << sim.error;
    run.dump = Json::Parse(sim.dump);
    for (const std::string& line : sim.trace)
        run.frames.push_back(Json::Parse(line));
    return run;
}

long long FirstFrameShowing(const std::string& level, const char* start, long long frames,
                            const std::string& saves, const std::string& inputText) {
    SimOptions o;
    o.content = Content;
    o.level = start;
    o.frames = frames;
    o.inputText = inputText;
    o.saves = saves;
    SimRunner sim(o);
    EXPECT_EQ(sim.Run(), 0) << sim.error;
    std::string escaped; // the name as the trace's JSON spells it
    for (char c : level)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    // The closing quote makes this match the whole name, not just the start of a longer one.
    // Backslashes are doubled above because the line is searched as raw JSON.
    const std::string key = "\"level\":\"" + escaped + "\"";
    for (size_t f = 0; f < sim.trace.size(); ++f)
        if (sim.trace[f].find(key) != std::string::npos)
            return static_cast<long long>(f);
    return -1;
}

std::string ShiftScript(const std::string& script, long long frames, long long until) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        long long frame = 0;
        std::string event, key;
        long long held = 0;
        if (line.empty() || line[0] == '#' || !(words >> frame) || frame >= until)
            continue;
        words >> event;
        if (event == "hold" && words >> key >> held) {
            // The cut uses the unshifted frame: with frames 50 and until 400, "100 hold D 600"
            // becomes "150 hold D 300". Since frame is below until here, the limit is at least 1.
            out << frame + frames << " hold " << key << ' ' << std::min(held, until - frame) << '\n';
            continue;
        }
        std::string rest;
        std::getline(words, rest);
        // The rest of the line still has its leading space, so none is written after the event.
        out << frame + frames << ' ' << event << rest << '\n';
    }
    return out.str();
}

// Compares with the last entry only, so a level that is shown again later is listed again.
std::vector<std::string> LevelsShown(const SimRun& run) {
    std::vector<std::string> levels;
    for (const Json& frame : run.frames)
        if (levels.empty() || levels.back() != frame["level"].string)
            levels.push_back(frame["level"].string);
    return levels;
}

long long FirstFrameOf(const SimRun& run, const std::string& level) {
    for (size_t f = 0; f < run.frames.size(); ++f)
        if (run.frames[f]["level"].string == level)
            return static_cast<long long>(f);
    return -1;
}

std::vector<size_t> FramesSending(const SimRun& run, const std::string& event, const std::string& level) {
    std::vector<size_t> found;
    for (size_t f = 0; f < run.frames.size(); ++f) {
        if (run.frames[f]["level"].string != level)
            continue;
        for (const Json& name : run.frames[f]["events"].items)
            if (name.string == event) {
                found.push_back(f);
                // One entry per frame, even if the event was sent several times in it.
                break;
            }
    }
    return found;
}

std::vector<std::string> FirstSends(const SimRun& run, const std::string& level,
                                    const std::vector<std::string>& ignored) {
    std::vector<std::string> order;
    for (const Json& frame : run.frames) {
        if (frame["level"].string != level)
            continue;
        for (const Json& name : frame["events"].items)
            if (std::find(ignored.begin(), ignored.end(), name.string) == ignored.end() &&
                std::find(order.begin(), order.end(), name.string) == order.end())
                order.push_back(name.string);
    }
    return order;
}

double X(const Json& frame) {
    return frame["playerPosition"][0].number;
}
double Y(const Json& frame) {
    return frame["playerPosition"][1].number;
}

// The pointers lead into the dump, so it must outlive the result.
std::vector<const Json*> Objects(const Json& dump, const std::string& file) {
    std::vector<const Json*> found;
    for (const Json& object : dump["objects"].items)
        if (object["name"].string == ".\\Objects\\" + file)
            found.push_back(&object);
    return found;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

} // namespace playthrough
