#pragma once
#include "platform/mixing/MixingAudioDevice.h"

#include <vector>

// Our mixer feeding OpenAL (over Web Audio) through a queue of short buffers, refilled once a
// frame. Browsers start a page's sound only after the player's first key or click; until then
// the mix is made and dropped at the pace of the clock, so that sounds still end on time.
// Sounds are WAV files, decoded by our own reader.
class WebAudioDevice : public MixingAudioDevice {
public:
    // The longest sound kept after decoding, in seconds; longer files are cut.
    static constexpr int MaxSeconds = 600;
    static constexpr int QueuedBuffers = 6;
    static constexpr int BufferFrames = 1024;

    ~WebAudioDevice() override;
    // The browser lets the page's sound play (after the first key or click).
    static bool OutputRunning();

protected:
    int OpenOutput(Mixer& mixer) override;
    void CloseOutput() override;
    bool Decode(const std::string& diskPath, SoundBuffer& out) override;
    void Advance(Mixer& mixer) override;

private:
    void Fill(Mixer& mixer, unsigned buffer);
    void Refill(Mixer& mixer);
    void DropElapsed(Mixer& mixer);

    void* device = nullptr;
    void* context = nullptr;
    unsigned source = 0;
    unsigned buffers[QueuedBuffers] = {};
    double lastMix = 0; // when the mix was last made or dropped, in seconds
    std::vector<float> mix;
    std::vector<short> samples;
};
