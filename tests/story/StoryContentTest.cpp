// The shipped sounds: every one decodes, and every one is WAV data that the game's own reader
// decodes, also those named ".wma" or ".mp3": the shipped game never has to load FFmpeg.
#include "formats/WavDecoder.h"
#include "platform/sdl/SoundDecoder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the sounds in content/Audio twice: a fixed list of names must each give a duration, and
// every entry of the folder must begin with "RIFF" and decode through WavDecoder. The second check
// reads the first bytes with Head, where a file shorter than n leaves zeros at the end and so
// fails the comparison.
std::vector<unsigned char> Head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(n, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    return bytes;
}

TEST(StorySounds, EveryOneDecodes) {
    const std::string audio = std::string(TALVE_SOURCE_DIR) + "/content/Audio/";
    const char* const sounds[] = {"Lion.wav",       "TimbalDisparo2.wma", "TimbalDisparo3.wav", "Marcha.wav",
                                  "Gentio.wav",     "Shot.wav",           "Circus.mp3",         "Cry.wma",
                                  "ChildLaugh.wav", "SoundOfDeath.wav",   "Flash.wav",          "ComaEnd.wav",
                                  "ForestLoop.wav"};
    // The names are fixed here so that a missing file is noticed; the walk over the folder below
    // would simply not see it.
    for (const std::string name : sounds) {
        SCOPED_TRACE(name);
        EXPECT_GT(SoundFileDuration(audio + name), 0.2);
    }
}

TEST(StorySounds, EveryShippedSoundIsReadWithoutFfmpeg) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TALVE_SOURCE_DIR) + "/content/Audio")) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const std::vector<unsigned char> head = Head(path, 4);
        // The content decides, not the extension.
        EXPECT_EQ(std::string(head.begin(), head.end()), "RIFF");
        std::vector<float> samples;
        EXPECT_EQ(WavDecoder::Decode(path, 48000, 2, 48000 * 60, samples), WavDecoder::Result::Decoded);
        EXPECT_FALSE(samples.empty());
        ++count;
    }
    // An empty folder would otherwise pass without a single check.
    EXPECT_GT(count, 0);
}

} // namespace
