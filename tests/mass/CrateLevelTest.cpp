// A level of 5,000 crates spread apart loads and runs its frames quickly: the link pass looks
// at the boxes around each box, not at every pair (about two seconds a frame before). The
// figures themselves are `make bench`'s; this is a bound that a return to all pairs breaks.
#include "SimRunner.h"
#include "mass/MassManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(CrateLevel, FiveThousandSpreadCratesLoadAndRunQuickly) {
    fs::path root = fs::temp_directory_path() / ("talve-crates-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content/Levels");
    fs::create_directories(root / "content/Objects");
    fs::copy_file(fs::path(TALVE_SOURCE_DIR) / "content/Objects/Crate.txt",
                  root / "content/Objects/Crate.txt");
    std::string level = ".\\Levels\\StartScreen.level\nEndCamera\nEndCheckpoints\nEndSaves\n";
    for (int i = 0; i < 5000; ++i)
        level += "Object .\\Objects\\Crate.txt CompTransform " + std::to_string(i % 100 * 300) + " " +
                 std::to_string(i / 100 * 300) + " 100 100 0 EndObject\n";
    std::ofstream(root / "content/Levels/Crates.level") << level << "ENDFILE\n";

    SimOptions options;
    options.content = (root / "content").string();
    options.level = ".\\Levels\\Crates.level";
    options.frames = 4;
    size_t clickBoxes = 0;
    options.afterFrame = [&clickBoxes](long long) { clickBoxes = gMassManager->clickMasses.size(); };
    auto start = std::chrono::steady_clock::now();
    SimRunner runner(options);
    EXPECT_EQ(runner.Run(), 0) << runner.error;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(root);
    EXPECT_EQ(runner.framesRun, 4);
    EXPECT_EQ(clickBoxes, 5000u);
    EXPECT_LT(seconds, 3.0) << "the load, four frames and the teardown";
}
