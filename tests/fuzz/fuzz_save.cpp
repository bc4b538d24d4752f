// Feeds arbitrary bytes to the save reader alone: the bytes are a level's save file, read as
// the game reads it when the level starts, then written back and read again.
#include "flow/GameStateManager.h"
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

const char* const LevelPath = ".\\Levels\\Fuzz.level";

struct Harness {
    std::string root;
    DiskFileSystem* files = nullptr;
    GameStateManager state;

    Harness() {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/talve-fuzz-XXXXXX";
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/content/Levels");
        std::filesystem::create_directories(root + "/documents/TalveSaves");
        files = new DiskFileSystem(root + "/content", root + "/documents");
        GetPlatform().files = files;
    }
    ~Harness() {
        GetPlatform().files = nullptr;
        delete files;
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // The lists a save may fill stay within their limits.
    void Load() {
        state.checkpoints.clear();
        state.savedTags.clear();
        state.LoadSave(LevelPath);
        if (state.checkpoints.size() > GameStateManager::MaxCheckpoints ||
            state.savedTags.size() > GameStateManager::MaxSavedTags)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    std::ofstream(GameStateManager::SavePath(LevelPath), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size);
    harness.Load();
    harness.state.WriteSave(LevelPath);
    harness.Load();
    return 0;
}
