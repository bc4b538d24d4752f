#pragma once
// A throw-away content folder and documents folder for tests, installed as the platform's
// file system for the lifetime of the object.
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class TestContent {
public:
    TestContent() {
        std::filesystem::create_directories(root + "/content/Levels");
        std::filesystem::create_directories(root + "/content/Objects");
        std::filesystem::create_directories(root + "/documents");
        files = std::make_unique<DiskFileSystem>(root + "/content", root + "/documents");
        previous = GetPlatform().files;
        GetPlatform().files = files.get();
    }
    ~TestContent() { GetPlatform().files = previous; }

    // Writes a content file; `relative` uses "/" (for example "Objects/Box.txt").
    void Write(const std::string& relative, const std::string& text) const {
        WriteDisk(root + "/content/" + relative, text);
    }
    static void WriteDisk(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadDisk(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Documents() const { return root + "/documents"; }
    std::string SaveFolder() const { return Documents() + "/TalveSaves"; }

    TempFolder folder; // removed after the platform has its file system back
    std::string root = folder.String();
    std::unique_ptr<DiskFileSystem> files;
    IFileSystem* previous = nullptr;
};
