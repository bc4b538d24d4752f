#pragma once
#include "platform/IAudioDevice.h"
#include "platform/mixing/Mixer.h"

#include <map>
#include <memory>

// The audio device on top of a Mixer: the sound table, the channel operations and the life cycle.
// A backend supplies the output (where the mix goes) and the decoder (what a file holds).
class MixingAudioDevice : public IAudioDevice {
public:
    static constexpr int SampleRate = 48000;

    int Init(int channels) override;
    int Update() override;
    int Release() override;
    int CreateSound(const std::string& diskPath, SoundHandle& out) override;
    int ReleaseSound(SoundHandle sound) override;
    int PlaySound(SoundHandle sound, bool paused, ChannelHandle& out) override;
    int SetLoopCount(ChannelHandle channel, int count) override;
    int IsPlaying(ChannelHandle channel, bool& playing) override;
    int SetVolume(ChannelHandle channel, float volume) override;
    int GetVolume(ChannelHandle channel, float& volume) override;
    int SetPaused(ChannelHandle channel, bool paused) override;
    int GetPaused(ChannelHandle channel, bool& paused) override;
    int Stop(ChannelHandle channel) override;

protected:
    // Starts sending the mixer's output somewhere; returns an AudioResult.
    virtual int OpenOutput(Mixer& mixer) = 0;
    // Stops the output; no Mix call runs after it returns.
    virtual void CloseOutput() = 0;
    // Fills the buffer from a file (samples at SampleRate, or only the length); false on failure.
    virtual bool Decode(const std::string& diskPath, SoundBuffer& out) = 0;
    // Called by Update before anything else.
    virtual void Advance(Mixer&) {}

private:
    std::unique_ptr<Mixer> mixer;
    std::map<SoundHandle, std::unique_ptr<SoundBuffer>> sounds;
    SoundHandle nextSound = 1;
};
