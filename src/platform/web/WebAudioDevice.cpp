/*
 * Plays the mixer's output by cycling a fixed set of OpenAL buffers: OpenOutput fills and queues
 * them all, and Advance then refills the ones already played. While the page may not sound yet,
 * Advance mixes for the elapsed time and throws the result away. Both paths share the mix scratch
 * vector and lastMix, the moment up to which time is accounted for. A null context means closed,
 * and CloseOutput and Advance then do nothing.
 */
#include "platform/web/WebAudioDevice.h"

#include "formats/WavDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <emscripten.h>

namespace {

double Seconds() {
    return emscripten_get_now() / 1000.0;
}

} // namespace

WebAudioDevice::~WebAudioDevice() {
    // Virtual calls made from here still reach this class's overrides; from the base destructor
    // they would not.
    Release();
}

bool WebAudioDevice::OutputRunning() {
    return EM_ASM_INT({ return Module.talveAudioRunning ? Module.talveAudioRunning() : 0; }) != 0;
}

int WebAudioDevice::OpenOutput(Mixer& mixer) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev)
        return AUDIO_ERR_OUTPUT_INIT;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx)
            alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return AUDIO_ERR_OUTPUT_INIT;
    }
    // Stored only once both exist, so a failed open leaves the members untouched.
    device = dev;
    context = ctx;
    alGenSources(1, &source);
    alGenBuffers(QueuedBuffers, buffers);
    for (unsigned buffer : buffers)
        Fill(mixer, buffer);
    alSourceQueueBuffers(source, QueuedBuffers, buffers);
    alSourcePlay(source);
    lastMix = Seconds();
    return AUDIO_OK;
}

void WebAudioDevice::CloseOutput() {
    if (!context)
        return;
    // OpenAL refuses to delete a buffer that is still queued, so the source goes first; the
    // context is made non-current before it is destroyed.
    alSourceStop(source);
    alDeleteSources(1, &source);
    alDeleteBuffers(QueuedBuffers, buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
    context = device = nullptr;
    source = 0;
}

bool WebAudioDevice::Decode(const std::string& diskPath, SoundBuffer& out) {
    std::vector<float> stereo;
    std::size_t maxFrames = std::size_t(SampleRate) * MaxSeconds;
    if (WavDecoder::Decode(diskPath, SampleRate, Mixer::Channels, maxFrames, stereo) !=
        WavDecoder::Result::Decoded)
        return false;
    out.StoreStereo(stereo);
    return out.frames > 0;
}

void WebAudioDevice::Fill(Mixer& mixer, unsigned buffer) {
    mix.resize(std::size_t(BufferFrames) * Mixer::Channels);
    samples.resize(mix.size());
    mixer.Mix(mix.data(), BufferFrames);
    // Clamping keeps loud mixes from wrapping round: 1.7 becomes 32767, 0.5 becomes 16383 and -1
    // becomes -32767.
    for (std::size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<short>(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f);
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(short)), SampleRate);
}

// Buffers played out are mixed again and queued behind the others; a queue that ran dry (the tab
// slept) starts over.
void WebAudioDevice::Refill(Mixer& mixer) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        Fill(mixer, buffer);
        alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(source);
}

// Before the browser lets sound play, the voices still advance with the clock (at most a quarter
// of a second at a time).
void WebAudioDevice::DropElapsed(Mixer& mixer) {
    double now = Seconds();
    auto frames = static_cast<std::size_t>(std::clamp(now - lastMix, 0.0, 0.25) * SampleRate);
    // lastMix stays put here, so calls too close together for a whole frame add up instead of
    // losing their time.
    if (frames == 0)
        return;
    lastMix = now;
    mix.resize(frames * Mixer::Channels);
    mixer.Mix(mix.data(), frames);
}

void WebAudioDevice::Advance(Mixer& mixer) {
    if (!context)
        return;
    if (OutputRunning()) {
        Refill(mixer);
        // Without this, a later switch to dropping would count time that was already played.
        lastMix = Seconds();
    } else {
        DropElapsed(mixer);
    }
}
