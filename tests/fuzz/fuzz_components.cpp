// Feeds arbitrary bytes to every component and behaviour reader as one object file. The
// object is placed twice in a level beside the player and the ground, and the whole engine
// runs over it for a few frames of movement, jumps, grabs and clicks on it: reading,
// initialising, stepping, drawing, restarting and destroying the components.
#include "FuzzContent.h"
#include "SimRunner.h"

#include <cstddef>
#include <cstdint>

namespace {

const char* const Level = ".\\Levels\\Fuzz.level\n"
                          "200 0.6 0.6 100 EndCamera\n"
                          "60 0 0 100 0 EndCheckpoints EndSaves\n"
                          "Object .\\Objects\\Ground.txt CompTransform 0 -300 4000 200 0 EndObject\n"
                          "Object .\\Objects\\Player.txt CompTransform 0 0 100 150 0 EndObject\n"
                          "Object .\\Objects\\Fuzz.txt EndObject\n"
                          "Object .\\Objects\\Fuzz.txt CompTransform 120 0 100 100 0 EndObject\n"
                          "ENDFILE\n";

const char* const Script = "0 hold D 4\n"
                           "1 tap W\n"
                           "2 key-down E\n"
                           "2 mouse-world 120 0\n"
                           "3 click left\n"
                           "4 key-up E\n"
                           "4 hold A 2\n"
                           "5 tap R\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzContent content;
    static bool written = (content.Write("Levels/Fuzz.level", Level), true);
    (void)written;
    content.Write("Objects/Fuzz.txt", std::string(reinterpret_cast<const char*>(data), size));
    SimOptions options;
    options.content = content.root;
    options.level = ".\\Levels\\Fuzz.level";
    options.frames = 8;
    options.inputText = Script;
    options.keepTrace = false;
    SimRunner sim(options);
    sim.Run();
    return 0;
}
