#pragma once
#include "platform/sdl/PlatformBackend.h"

#include <filesystem>
#include <memory>
#include <string>

class Engine;

// One game on the headless platform, from its engine's start to its end: the level read from
// `content`, drawn through the OpenGL device into an offscreen surface when `render` is set.
// Games may follow each other in one process: each starts with the state a fresh process has.
class BenchGame {
public:
    BenchGame(const std::string& level, const std::string& content, bool render);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void Frame();

private:
    std::filesystem::path saves;
    PlatformBackend backend;
    std::unique_ptr<Engine> engine;
    long long frame = 0;
};
