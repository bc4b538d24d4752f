// Feeds arbitrary bytes to sound decoding as the game does it: the bytes are a file on disk,
// decoded and resampled by the WAV reader or, for anything else, through FFmpeg, as the audio
// device and the simulator's length probe do. The run gives each input a time limit (-timeout), so a decode
// that does not end shows as a failure.
#include "platform/headless/WavDuration.h"
#include "platform/sdl/SoundDecoder.h"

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
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Files files;
    std::string path = files.root + "/sound.wav";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const std::size_t maxFrames = 44100 * 5;
    std::vector<float> samples;
    if (DecodeSoundFile(path, 44100, 2, samples, maxFrames) && samples.size() > maxFrames * 2)
        std::abort(); // never more than asked for
    SoundFileDuration(path);
    WavDuration(path);
    return 0;
}
