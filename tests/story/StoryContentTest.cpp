// The generated story sounds: every one decodes, and the ".wma" and ".mp3" names hold real WMA
// (an ASF container) and MP3 data, not WAV data under another name.
#include "platform/sdl/SoundDecoder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(n, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    return bytes;
}

TEST(StorySounds, EveryOneDecodesAndEachFormatIsWhatItsNameSays) {
    const std::string audio = std::string(TALVE_SOURCE_DIR) + "/content/Audio/";
    const char* const sounds[] = {"Lion.wav",       "TimbalDisparo2.wma", "TimbalDisparo3.wav", "Marcha.wav",
                                  "Gentio.wav",     "Shot.wav",           "Circus.mp3",         "Cry.wma",
                                  "ChildLaugh.wav", "SoundOfDeath.wav",   "Flash.wav",          "ComaEnd.wav",
                                  "ForestLoop.wav"};
    const std::vector<unsigned char> asf = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11};
    for (const std::string name : sounds) {
        SCOPED_TRACE(name);
        EXPECT_GT(SoundFileDuration(audio + name), 0.2);
        const std::vector<unsigned char> head = Head(audio + name, 8);
        const std::string ext = name.substr(name.size() - 4);
        if (ext == ".wma")
            EXPECT_EQ(head, asf);
        else if (ext == ".mp3")
            EXPECT_TRUE((head[0] == 'I' && head[1] == 'D' && head[2] == '3') ||
                        (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0));
        else
            EXPECT_EQ(std::string(head.begin(), head.begin() + 4), "RIFF");
    }
}

} // namespace
