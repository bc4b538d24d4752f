// Runs in one process repeat each other: the same content, level and input give the same dump
// however many runs came before, random draws included.
#include "SimRunner.h"
#include "graphics/RandomGenerator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(RepeatRun, ASecondRunInTheSameProcessGivesTheSameDump) {
    const fs::path root = fs::temp_directory_path() / ("talve-repeat-run-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Levels");
    fs::create_directories(root / "Objects");
    std::ofstream(root / "Levels" / "Lamps.level")
        << ".\\Levels\\Lamps.level\nEndCamera\nEndCheckpoints\nEndSaves\n"
           "Object .\\Objects\\Lamp.txt\nEndObject\n"
           "Object .\\Objects\\Lamp.txt\nCompTransform 300 0 50 50 0\n"
           "EndObject\nENDFILE\n";
    // A flickering lamp: its lights come from the game's random generator.
    std::ofstream(root / "Objects" / "Lamp.txt")
        << "CompTransform 0 0 50 50 0\nSprite .\\Textures\\n.png 3 0 0 0 1 0 1\n"
           "CompAnimation Normal .\\Textures\\n.png 1 AnimationEnd Light .\\Textures\\l.png 1 AnimationEnd "
           "CompAnimationEnd\nReactPlayerBehavior 5\nENDFILE\n";
    auto run = [&] {
        SimOptions o;
        o.content = root.string();
        o.level = ".\\Levels\\Lamps.level";
        o.frames = 1500;
        SimRunner sim(o);
        EXPECT_EQ(sim.Run(), 0) << sim.error;
        return sim.dump;
    };
    const std::string first = run();
    const int drawnAfterFirst = RandomGenerator::Shared().Next();
    RandomGenerator::Shared().Next(); // whatever ran in between
    const std::string second = run();
    EXPECT_EQ(first, second);
    EXPECT_EQ(RandomGenerator::Shared().Next(), drawnAfterFirst) << "both runs drew the same numbers";
    fs::remove_all(root);
}

} // namespace
