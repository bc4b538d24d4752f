#pragma once
// A throw-away content folder for the fuzz targets that run the whole engine: its own Levels
// and Objects folders, with the game's textures, sounds, animations and object files linked
// in, so fuzzed blocks can name real files. Lives for the whole fuzzing process.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class FuzzContent {
public:
    FuzzContent() {
        namespace fs = std::filesystem;
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/talve-fuzz-XXXXXX";
        root = mkdtemp(pattern.data());
        fs::path real = fs::path(TALVE_SOURCE_DIR) / "content";
        std::error_code ec;
        for (const char* folder : {"Textures", "Audio", "animation"})
            fs::create_directory_symlink(real / folder, fs::path(root) / folder, ec);
        fs::create_directories(root + "/Levels");
        fs::create_directories(root + "/Objects");
        for (const auto& entry : fs::directory_iterator(real / "Objects", ec))
            fs::create_symlink(entry.path(), fs::path(root) / "Objects" / entry.path().filename(), ec);
    }
    ~FuzzContent() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(root + "/" + relative, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string root;
};
