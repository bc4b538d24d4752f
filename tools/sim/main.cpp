/*
 * Command-line entry of the simulator: parses the options, makes one run and returns its status,
 * with 2 for bad options as for bad input.
 */
#include "SimOptions.h"
#include "SimRunner.h"
#include "platform/sdl/AllocationPolicy.h"

#include <cstdio>

int main(int argc, char** argv) {
    UseReturnableLargeAllocations(); // as the game does
    std::vector<std::string> args(argv + 1, argv + argc);
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(args, options, error)) {
        std::fprintf(stderr, "talve-sim: %s\n%s", error.c_str(), SimUsage);
        return 2;
    }
    // Must be set before the runner takes its copy of the options.
    options.keepTrace = false;
    SimRunner runner(options);
    int status = runner.Run();
    if (status == 2)
        std::fprintf(stderr, "talve-sim: %s\n", runner.error.c_str());
    return status;
}
