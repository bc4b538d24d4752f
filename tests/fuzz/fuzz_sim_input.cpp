// Feeds arbitrary bytes to talve-sim's command line and input script readers. The input is
// split at its first NUL byte: the words before it are the options, the rest is the script.
// When both read, the script is played over a small level for a few frames; the options that
// name output files, the content or the saves are left out of the run.
#include "FuzzContent.h"
#include "InputScript.h"
#include "SimOptions.h"
#include "SimRunner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzContent content;
    static bool written =
        (content.Write("Levels/Fuzz.level",
                       "Next EndCamera 100 0 0 0 0 EndCheckpoints EndSaves\n"
                       "Object .\\Objects\\Ground.txt CompTransform 0 -300 4000 200 0 EndObject\n"
                       "Object .\\Objects\\Player.txt EndObject\n"
                       "Object .\\Objects\\MassBox.txt CompTransform 200 0 100 100 0 EndObject\n"
                       "ENDFILE\n"),
         true);
    (void)written;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t split = text.find('\0');
    std::string optionText = split == std::string::npos ? text : text.substr(0, split);
    std::string script = split == std::string::npos ? std::string() : text.substr(split + 1);

    std::vector<std::string> args;
    std::istringstream words(optionText);
    for (std::string word; words >> word;)
        args.push_back(word);
    SimOptions options;
    std::string error;
    std::vector<ScriptedEvent> events;
    bool optionsRead = ParseSimOptions(args, options, error);
    bool scriptRead = InputScript::Parse(script, events, error);
    if (!optionsRead || !scriptRead)
        return 0;

    options.content = content.root;
    options.level = ".\\Levels\\Fuzz.level";
    options.frames = std::min<long long>(options.frames, 12);
    options.inputFile.clear();
    options.inputText = script;
    options.saves.clear();
    options.dumpFile.clear();
    options.traceFile.clear();
    options.screenshots.clear();
    options.render = false;
    options.realtime = false;
    options.keepTrace = false;
    SimRunner sim(options);
    sim.Run();
    return 0;
}
