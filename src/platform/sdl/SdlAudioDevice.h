#pragma once
#include "platform/mixing/MixingAudioDevice.h"

#include <cstdint>

// The SDL2 audio output with our own mixer; sounds decoded with FFmpeg to the mixer's format
// (48 kHz float stereo; SDL converts to whatever the sound card takes). The mix runs in SDL's
// audio callback, the one thread the program adds; it touches only the mixer.
class SdlAudioDevice : public MixingAudioDevice {
public:
    // The longest sound kept after decoding, in seconds; longer files are cut.
    static constexpr int MaxSeconds = 600;

    ~SdlAudioDevice() override;

protected:
    int OpenOutput(Mixer& output) override;
    void CloseOutput() override;
    bool Decode(const std::string& diskPath, SoundBuffer& out) override;

private:
    std::uint32_t device = 0;
};

IAudioDevice* MakeSdlAudioDevice();
