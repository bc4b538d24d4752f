#pragma once
#include "SimOptions.h"
#include <string>
#include <vector>

// Runs the unchanged engine on the headless backend for a number of fixed-step frames.
// Used by talve-sim's main and by the scenario tests.
class SimRunner {
public:
    explicit SimRunner(SimOptions options);

    // Exit status: 0 done, 1 an output could not be written or the game could not go on,
    // 2 bad input (see error).
    int Run();

    // The process-wide game state as a fresh process has it; each Run starts with it, and tests
    // that drive the systems themselves start with it too.
    static void ResetProcessState();

    std::string error;              // why Run returned 2 (or what failed for 1)
    std::string dump;               // the state after the last frame, as JSON
    std::vector<std::string> trace; // one JSON line per frame, when options.keepTrace
    long long framesRun = 0;
    std::string failure; // why the game could not go on (status 1), as its message box says

private:
    bool Prepare();
    int Simulate();
    bool TakeScreenshots(long long frame);

    SimOptions options;
    std::string savesFolder;
    bool temporarySaves = false;
    int status = 0;
};
