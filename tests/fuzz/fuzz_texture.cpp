// Feeds arbitrary bytes to texture loading as the game does it: the bytes are a file on disk,
// read through the image decoders (PNG and the other stb formats, DDS by its magic word) and
// through the recording device's loader. Each input is also tried cut in half and behind a
// folder of the same name, which must read as missing.
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/sdl/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Files {
    std::string root;
    Files() {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/talve-fuzz-XXXXXX";
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/folder.png");
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void Load(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (ImageDecoder::DecodeFile(path, rgba, width, height) &&
        rgba.size() != static_cast<size_t>(width) * height * 4)
        std::abort(); // a decoded image holds exactly its pixels
    RecordingRenderDevice device;
    device.CreateTextureFromFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Files files;
    std::string path = files.root + "/texture.png";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    Load(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size / 2);
    Load(path);
    Load(files.root + "/folder.png");
    return 0;
}
