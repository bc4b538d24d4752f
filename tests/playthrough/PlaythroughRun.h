#pragma once
// Runs the real game on the headless simulator for the playthrough tests and reads what it
// wrote: the dump after the last frame and one trace line per frame.
#include "support/Json.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace playthrough {

extern const std::string Content;

// The path of a script in tests/fixtures/playthrough/.
std::string ScriptPath(const std::string& name);
std::string ReadText(const std::string& path);

struct SimRun {
    Json dump;
    std::vector<Json> frames;
    double seconds = 0;
};

// Runs from the level for the given number of frames with the input script (a file, or text);
// the simulator starts each run with the process-wide state of a fresh program.
SimRun Simulate(const char* level, long long frames, const std::string& saves, const std::string& inputFile,
                const std::string& inputText = "");

// The first frame of a run that shows the level, or -1; the same run as Simulate, but only the
// trace's level names are looked at (cheaper for long runs).
long long FirstFrameShowing(const std::string& level, const char* start, long long frames,
                            const std::string& saves, const std::string& inputText);

// The input script with every event moved the given number of frames later. Events from the
// frame `until` on are dropped and keys held past it are let go there, so that a script does
// not reach into what follows it.
std::string ShiftScript(const std::string& script, long long frames, long long until);

// The levels of a run in the order they were shown, one entry per change.
std::vector<std::string> LevelsShown(const SimRun& run);
// The first frame showing the level, or -1.
long long FirstFrameOf(const SimRun& run, const std::string& level);
// Frames (in order) on which the event was sent while the given level was shown.
std::vector<size_t> FramesSending(const SimRun& run, const std::string& event, const std::string& level);
// The events other than the given noise, in the order they were first sent while the level was shown.
std::vector<std::string> FirstSends(const SimRun& run, const std::string& level,
                                    const std::vector<std::string>& ignored);

double X(const Json& frame);
double Y(const Json& frame);

// The objects made from one object file (a name in Objects/), in id order.
std::vector<const Json*> Objects(const Json& dump, const std::string& file);
std::vector<std::string> Lines(const std::filesystem::path& file);

// A fresh folder for save files, removed by the destructor.
class SaveFolder : public TempFolder {
public:
    SaveFolder() : TempFolder("talve-playthrough") {}
};

// A suite that plays a level once through its script and then replays it from the saves that run
// wrote, both shared by the suite's tests. `Suite` is the fixture itself, so each fixture has runs
// of its own.
template <class Suite> class LevelPlaythrough : public ::testing::Test {
protected:
    static void Play(const char* loadingLevel, long long frames, const std::string& script, const char* level,
                     long long replayFrames, const std::string& replayInput) {
        saves = std::make_unique<SaveFolder>();
        play = std::make_unique<SimRun>(Simulate(loadingLevel, frames, saves->String(), ScriptPath(script)));
        replay = std::make_unique<SimRun>(Simulate(level, replayFrames, saves->String(), "", replayInput));
    }
    static void TearDownTestSuite() {
        play.reset();
        replay.reset();
        saves.reset();
    }

    static inline std::unique_ptr<SaveFolder> saves;
    static inline std::unique_ptr<SimRun> play;
    static inline std::unique_ptr<SimRun> replay;
};

} // namespace playthrough
