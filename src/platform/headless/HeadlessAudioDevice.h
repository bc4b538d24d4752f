#pragma once
#include "platform/mixing/MixingAudioDevice.h"

#include <cstdint>
#include <functional>
#include <string>

// A silent audio device that keeps each channel's state and plays each sound for its decoded length
// in simulated time: every Update advances the voices by the time the platform clock moved since the
// last one (1/60 s per Update without a clock). The length of a file comes from durationOf (seconds,
// 0 or less when unreadable); without it only WAV files are measured, from their header.
class HeadlessAudioDevice : public MixingAudioDevice {
public:
    explicit HeadlessAudioDevice(std::function<double(const std::string&)> fileDuration = {});
    ~HeadlessAudioDevice() override;

protected:
    int OpenOutput(Mixer& mixer) override;
    void CloseOutput() override {}
    bool Decode(const std::string& diskPath, SoundBuffer& out) override;
    void Advance(Mixer& output) override;

private:
    double Now();

    std::function<double(const std::string&)> durationOf;
    double startTime = 0;
    double fallbackTime = 0;
    std::int64_t framesAdvanced = 0;
};

IAudioDevice* MakeHeadlessAudioDevice(std::function<double(const std::string&)> durationOf = {});
