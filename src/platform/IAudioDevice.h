#pragma once
#include <string>

// Handles are plain numbers; 0 is never a valid sound or channel.
using SoundHandle = unsigned;
using ChannelHandle = unsigned long long;

enum AudioResult {
    AUDIO_OK = 0,
    AUDIO_ERR_INIT = 1,            // no audio system could be created
    AUDIO_ERR_OUTPUT_INIT = 2,     // the output device could not be opened
    AUDIO_ERR_CHANNEL_STOLEN = 3,  // the channel was taken by another sound
    AUDIO_ERR_FILE = 4,            // the file could not be opened or decoded
    AUDIO_ERR_NO_FREE_CHANNEL = 5, // every voice is playing
    AUDIO_ERR_UNINITIALIZED = 6,   // the system is not initialised
    AUDIO_ERR_INVALID_HANDLE = 36, // absent, finished or stopped channel, or unknown sound
};

// The text of a result code.
inline const char* AudioErrorString(int result) {
    switch (result) {
    case AUDIO_OK:
        return "No errors.";
    case AUDIO_ERR_INIT:
        return "The audio system could not be created.";
    case AUDIO_ERR_OUTPUT_INIT:
        return "Error initializing output device.";
    case AUDIO_ERR_CHANNEL_STOLEN:
        return "The specified channel has been reused to play another sound.";
    case AUDIO_ERR_FILE:
        return "Error loading or decoding file.";
    case AUDIO_ERR_NO_FREE_CHANNEL:
        return "Every channel is playing.";
    case AUDIO_ERR_UNINITIALIZED:
        return "The audio system has not been initialized.";
    case AUDIO_ERR_INVALID_HANDLE:
        return "An invalid object handle was used.";
    default:
        return "Unknown error.";
    }
}

// A small audio library: a system updated once per frame, sounds loaded from files in a looping 2D
// mode, channels on any free voice. Every operation on a stale or absent channel does nothing and
// returns an error code. A new channel loops its sound endlessly until its loop count is set.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual int Init(int channels) = 0;
    virtual const char* ErrorString(int result) const { return AudioErrorString(result); }
    virtual int Update() = 0;
    // Stops every channel and frees every sound; Init may be called again afterwards.
    virtual int Release() = 0;
    // Loads and decodes a file; an unreadable file gives an empty sound (0) that plays nothing.
    virtual int CreateSound(const std::string& diskPath, SoundHandle& out) = 0;
    virtual int ReleaseSound(SoundHandle sound) = 0;
    // Plays on a voice that is not playing; with every voice busy nothing plays and out is 0.
    virtual int PlaySound(SoundHandle sound, bool paused, ChannelHandle& out) = 0;
    // -1: endless; 0: stop at the end of the current pass; n: n more passes after this one.
    virtual int SetLoopCount(ChannelHandle channel, int count) = 0;
    virtual int IsPlaying(ChannelHandle channel, bool& playing) = 0;
    virtual int SetVolume(ChannelHandle channel, float volume) = 0;
    virtual int GetVolume(ChannelHandle channel, float& volume) = 0;
    virtual int SetPaused(ChannelHandle channel, bool paused) = 0;
    virtual int GetPaused(ChannelHandle channel, bool& paused) = 0;
    virtual int Stop(ChannelHandle channel) = 0;
};
