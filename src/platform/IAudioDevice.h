#pragma once
#include <string>

// Handles are plain numbers; 0 is never a valid sound or channel.
using SoundHandle = unsigned;
using ChannelHandle = unsigned long long;

enum AudioResult { AUDIO_OK = 0, AUDIO_ERR_INVALID_HANDLE = 36, AUDIO_ERR_CHANNEL_STOLEN = 3, AUDIO_ERR_INIT = 1 };

// A small audio library: a system updated once per frame, sounds loaded from files in a looping 2D
// mode, channels on any free voice. Every operation on a stale or absent channel does nothing and
// returns an error code.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual int Init(int channels) = 0;
    virtual const char* ErrorString(int result) const = 0;
    virtual int Update() = 0;
    virtual int Release() = 0;
    // Loads and decodes a file; an unreadable file gives an empty sound that plays nothing.
    virtual int CreateSound(const std::string& diskPath, SoundHandle& out) = 0;
    virtual int ReleaseSound(SoundHandle sound) = 0;
    virtual int PlaySound(SoundHandle sound, bool paused, ChannelHandle& out) = 0;
    virtual int SetLoopCount(ChannelHandle channel, int count) = 0;
    virtual int IsPlaying(ChannelHandle channel, bool& playing) = 0;
    virtual int SetVolume(ChannelHandle channel, float volume) = 0;
    virtual int GetVolume(ChannelHandle channel, float& volume) = 0;
    virtual int SetPaused(ChannelHandle channel, bool paused) = 0;
    virtual int GetPaused(ChannelHandle channel, bool& paused) = 0;
    virtual int Stop(ChannelHandle channel) = 0;
};
