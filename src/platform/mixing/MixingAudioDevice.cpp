/*
 * Maps sound handles to decoded buffers and passes channel calls on to a Mixer. The mixer exists
 * from a successful Init to Release, and its pointer doubles as the "initialised" flag. A buffer
 * is owned by the sounds table, lent to voices as a plain pointer, and handed to the mixer when
 * its handle is released.
 */
#include "platform/mixing/MixingAudioDevice.h"

int MixingAudioDevice::Init(int channels) {
    // A second Init starts over, dropping the earlier mixer and sounds even if it then fails.
    Release();
    if (channels <= 0)
        return AUDIO_ERR_INIT;
    mixer = std::make_unique<Mixer>(channels);
    int result = OpenOutput(*mixer);
    // Leaves the device uninitialised, so later calls report that.
    if (result != AUDIO_OK)
        mixer.reset();
    return result;
}

int MixingAudioDevice::Update() {
    if (!mixer)
        return AUDIO_ERR_UNINITIALIZED;
    Advance(*mixer);
    // After Advance, so a sound whose last voice has ended by then can be freed in this call.
    mixer->Collect();
    return AUDIO_OK;
}

int MixingAudioDevice::Release() {
    if (!mixer)
        return AUDIO_ERR_UNINITIALIZED;
    // The order matters: the output was opened on the mixer, and the mixer's voices point into the
    // sounds.
    CloseOutput();
    mixer.reset();
    sounds.clear();
    return AUDIO_OK;
}

int MixingAudioDevice::CreateSound(const std::string& diskPath, SoundHandle& out) {
    out = 0;
    if (!mixer)
        return AUDIO_ERR_UNINITIALIZED;
    auto sound = std::make_unique<SoundBuffer>();
    if (!Decode(diskPath, *sound) || sound->frames == 0)
        return AUDIO_ERR_FILE;
    out = nextSound++;
    // 0 stands for no sound, so wrap-around skips it.
    if (nextSound == 0)
        nextSound = 1;
    sounds[out] = std::move(sound);
    return AUDIO_OK;
}

int MixingAudioDevice::ReleaseSound(SoundHandle sound) {
    if (!mixer)
        return AUDIO_ERR_UNINITIALIZED;
    auto it = sounds.find(sound);
    if (it == sounds.end())
        return AUDIO_ERR_INVALID_HANDLE;
    // The handle dies at once, but voices already playing the sound go on.
    mixer->Retire(std::move(it->second));
    sounds.erase(it);
    return AUDIO_OK;
}

int MixingAudioDevice::PlaySound(SoundHandle sound, bool paused, ChannelHandle& out) {
    out = 0;
    if (!mixer)
        return AUDIO_ERR_UNINITIALIZED;
    auto it = sounds.find(sound);
    if (it == sounds.end())
        return AUDIO_ERR_INVALID_HANDLE;
    return mixer->Start(it->second.get(), paused, out);
}

int MixingAudioDevice::SetLoopCount(ChannelHandle channel, int count) {
    return mixer ? mixer->SetLoopCount(channel, count) : AUDIO_ERR_UNINITIALIZED;
}

int MixingAudioDevice::IsPlaying(ChannelHandle channel, bool& playing) {
    // Set first, so the answer is also false without a mixer.
    playing = false;
    return mixer ? mixer->IsPlaying(channel, playing) : AUDIO_ERR_UNINITIALIZED;
}

int MixingAudioDevice::SetVolume(ChannelHandle channel, float volume) {
    return mixer ? mixer->SetVolume(channel, volume) : AUDIO_ERR_UNINITIALIZED;
}

int MixingAudioDevice::GetVolume(ChannelHandle channel, float& volume) {
    return mixer ? mixer->GetVolume(channel, volume) : AUDIO_ERR_UNINITIALIZED;
}

int MixingAudioDevice::SetPaused(ChannelHandle channel, bool paused) {
    return mixer ? mixer->SetPaused(channel, paused) : AUDIO_ERR_UNINITIALIZED;
}

int MixingAudioDevice::GetPaused(ChannelHandle channel, bool& paused) {
    return mixer ? mixer->GetPaused(channel, paused) : AUDIO_ERR_UNINITIALIZED;
}

int MixingAudioDevice::Stop(ChannelHandle channel) {
    return mixer ? mixer->Stop(channel) : AUDIO_ERR_UNINITIALIZED;
}
