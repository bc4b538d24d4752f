/*
 * Plays sounds without output by turning elapsed clock time into a number of frames and having the
 * mixer advance by that many. Decode supplies only lengths, which is enough for sounds to end on
 * time.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include "platform/IClock.h"
#include "platform/Platform.h"
#include "platform/headless/WavDuration.h"

#include <cmath>

HeadlessAudioDevice::HeadlessAudioDevice(std::function<double(const std::string&)> fileDuration)
    : durationOf(std::move(fileDuration)) {}

HeadlessAudioDevice::~HeadlessAudioDevice() {
    // Called here because virtual calls from a base destructor no longer reach this class's
    // overrides.
    Release();
}

double HeadlessAudioDevice::Now() {
    IClock* clock = GetPlatform().clock;
    return clock ? clock->Now() : fallbackTime;
}

int HeadlessAudioDevice::OpenOutput(Mixer&) {
    startTime = Now();
    framesAdvanced = 0;
    return AUDIO_OK;
}

bool HeadlessAudioDevice::Decode(const std::string& diskPath, SoundBuffer& out) {
    double seconds = durationOf ? durationOf(diskPath) : WavDuration(diskPath);
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0) || seconds > 24 * 3600.0)
        return false;
    out.samples.clear();
    out.frames = static_cast<std::size_t>(std::llround(seconds * SampleRate));
    return out.frames > 0;
}

void HeadlessAudioDevice::Advance(Mixer& output) {
    if (!GetPlatform().clock)
        fallbackTime += 1.0 / 60.0;
    // The target is counted from the start time, not from the last update, so rounding errors do
    // not add up.
    auto target = static_cast<std::int64_t>(std::llround((Now() - startTime) * SampleRate));
    if (target <= framesAdvanced)
        return;
    output.Mix(nullptr, static_cast<std::size_t>(target - framesAdvanced));
    framesAdvanced = target;
}

IAudioDevice* MakeHeadlessAudioDevice(std::function<double(const std::string&)> durationOf) {
    return new HeadlessAudioDevice(std::move(durationOf));
}
