#pragma once
#include "platform/ViewSize.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What one talve-sim run does.
struct SimOptions {
    std::string content; // empty: the content beside the executable
    std::string level = ".\\Levels\\Halvane.level";
    long long frames = 1;
    std::string inputFile; // an input script on disk
    std::string inputText; // or its text (library callers)
    std::string saves;     // empty: a new temporary folder
    int screenWidth = View::Width, screenHeight = View::Height;
    std::string dumpFile;  // "-": standard output
    std::string traceFile; // "-": standard output
    bool render = false;
    std::vector<std::pair<long long, std::string>> screenshots;
    bool realtime = false;
    bool frameTimes = false; // each trace line also gives the frame's wall time, frameMs
    // Library callers may keep every trace line in SimRunner::trace; the command line only
    // streams them to the trace file, so a long run holds no per-frame memory.
    bool keepTrace = true;
    // Called after each frame with its number (the soak samples memory through it).
    std::function<void(long long)> afterFrame;
};

// Reads the command line (without the program name); false with a message on bad input.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error);

extern const char* const SimUsage;
