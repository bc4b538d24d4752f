// Feeds arbitrary bytes to the level, object and save readers. The input is split at NUL
// bytes into up to three files: the level file, the object file it may place
// (".\Objects\A.txt") and the level's save file. The level is then loaded, stepped,
// restarted and left.
#include "flow/CheckpointBehavior.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/PlayerPosition.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Harness {
    std::string root;
    DiskFileSystem* files = nullptr;
    EventRegistry events;
    Factory factory;
    GameLogicManager logic;
    GameStateManager state;

    Harness() {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/talve-fuzz-XXXXXX";
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/content/Levels");
        std::filesystem::create_directories(root + "/content/Objects");
        std::filesystem::create_directories(root + "/documents/TalveSaves");
        files = new DiskFileSystem(root + "/content", root + "/documents");
        GetPlatform().files = files;
        factory.Register<CompTransform>();
        logic.Initialize();
        RegisterAllEvents();
    }

    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    void Run(const std::string& level, const std::string& object, const std::string& save) {
        Write(root + "/content/Levels/Fuzz.level", level);
        Write(root + "/content/Objects/A.txt", object);
        Write(root + "/documents/TalveSaves/Fuzz.sav", save);
        loadFinished = false;
        playerPosition = {0, 0};
        state.LoadFirstLevel(".\\Levels\\Fuzz.level");
        logic.Update(0.016f);
        factory.UpdateChildTransforms();
        playerPosition = {1e30f, 0};
        state.Update(0.016f);
        logic.Update(0.016f);
        state.RestartLevel();
        factory.Update(0.016f);
        state.GoToLevel(".\\Levels\\Elsewhere.level");
        state.Update(0.016f);
        factory.Update(0.016f);
        if (!factory.objects.empty())
            std::abort(); // every placed object must be reachable through the level
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* harness = new Harness();
    std::string parts[3];
    int part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part < 2)
            ++part;
        else
            parts[part] += static_cast<char>(data[i]);
    }
    harness->Run(parts[0], parts[1], parts[2]);
    return 0;
}
