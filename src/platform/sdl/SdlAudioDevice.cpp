/*
 * Opens an SDL output whose callback pulls samples from the mixer, and decodes sound files to the
 * format the mixer takes.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/sdl/SoundDecoder.h"

#include <SDL.h>

namespace {
void MixCallback(void* userdata, Uint8* stream, int length) {
    // SDL gives the length in bytes, the mixer counts frames: with two float channels, 8192 bytes
    // are 1024 frames.
    auto frames = static_cast<std::size_t>(length) / (sizeof(float) * Mixer::Channels);
    static_cast<Mixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), frames);
}
} // namespace

// Released here because, once the base destructor runs, virtual calls no longer reach this class's
// CloseOutput().
SdlAudioDevice::~SdlAudioDevice() {
    Release();
}

int SdlAudioDevice::OpenOutput(Mixer& output) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return AUDIO_ERR_OUTPUT_INIT;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::Channels;
    want.samples = 1024;
    want.callback = MixCallback;
    want.userdata = &output;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes, so SDL converts for the hardware and the callback gets
    // the format asked for.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AUDIO_ERR_OUTPUT_INIT;
    }
    // SDL opens devices paused; the callback starts with this call.
    SDL_PauseAudioDevice(device, 0);
    return AUDIO_OK;
}

void SdlAudioDevice::CloseOutput() {
    if (device == 0)
        return;
    SDL_CloseAudioDevice(device); // waits for a running callback
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Decode(const std::string& diskPath, SoundBuffer& out) {
    std::vector<float> stereo;
    if (!DecodeSoundFile(diskPath, SampleRate, Mixer::Channels, stereo, std::size_t(SampleRate) * MaxSeconds))
        return false;
    out.StoreStereo(stereo);
    return out.frames > 0;
}

IAudioDevice* MakeSdlAudioDevice() {
    return new SdlAudioDevice();
}
