// Feeds arbitrary bytes to the controller mapping file reader as the game reads the user's
// gamecontrollerdb.txt: capped, then parsed by SDL into its mapping database. The database is
// emptied after each input, so inputs do not pile up mappings.
#include "platform/sdl/SdlGamepadMappings.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct File {
    std::string folder, path;
    File() {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/talve-fuzz-XXXXXX";
        folder = mkdtemp(pattern.data());
        path = folder + "/gamecontrollerdb.txt";
    }
    ~File() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static File file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size);
    std::string text;
    bool cut = false;
    if (!SdlGamepadMappings::ReadCapped(file.path, text, cut) || text.size() > size ||
        text.size() > SdlGamepadMappings::MaxBytes || cut != (size > SdlGamepadMappings::MaxBytes))
        std::abort(); // a regular file reads as its first bytes, cut only past the cap
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return 0;
    SdlGamepadMappings::AddFile(file.path);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return 0;
}
