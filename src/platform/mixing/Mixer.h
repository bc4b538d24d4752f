#pragma once
#include "platform/IAudioDevice.h"
#include "platform/mixing/SoundBuffer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// A table of voices, each playing one sound at a volume, paused or not, with a loop count, and the
// float mix of all of them. The control operations run on the game's thread; Mix runs on the output
// thread. The two share only the control table, copied under a lock held for one pass over the voices;
// the mixing itself runs outside the lock.
//
// A channel handle names a voice and the generation of the sound it was given. A voice that finished,
// was stopped or was taken by a later sound no longer answers to the old handle. A new sound takes
// the lowest voice that is not playing (a paused voice counts as playing); when every voice plays, the
// new sound takes none and plays nothing: no voice is stolen.
class Mixer {
public:
    static constexpr int Channels = 2;

    explicit Mixer(int voices);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. The sound must outlive every voice playing it (see Retire).
    int Start(const SoundBuffer* sound, bool paused, ChannelHandle& out);
    int SetLoopCount(ChannelHandle channel, int count);
    int IsPlaying(ChannelHandle channel, bool& playing);
    int SetVolume(ChannelHandle channel, float volume);
    int GetVolume(ChannelHandle channel, float& volume);
    int SetPaused(ChannelHandle channel, bool paused);
    int GetPaused(ChannelHandle channel, bool& paused);
    int Stop(ChannelHandle channel);
    void StopAll();

    // Takes a sound that its owner no longer wants. Voices playing it go on to their end; the sound is
    // freed by a later Collect once no voice plays it and no mix in progress can still read it.
    void Retire(std::unique_ptr<SoundBuffer> sound);
    void Collect();
    std::size_t RetiredCount();

    // Output thread: writes frames x Channels samples (the clamped sum of the voices) and advances
    // every playing voice. With a null out the voices only advance.
    void Mix(float* out, std::size_t frames);

private:
    struct Control {
        const SoundBuffer* sound = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t finishedGeneration = 0; // written by the output thread
        std::uint32_t loopSerial = 0;
        int loopCount = -1;
        float volume = 1;
        bool paused = false;
        bool active = false;
    };
    struct Playback { // output thread only
        std::uint32_t generation = 0;
        std::uint32_t loopSerial = 0;
        std::size_t position = 0;
        int loopsLeft = -1;
        bool finished = false;
    };
    struct Snapshot { // output thread only
        const SoundBuffer* sound = nullptr;
        float volume = 0;
        bool playing = false;
    };
    struct Retired {
        std::unique_ptr<SoundBuffer> sound;
        std::uint64_t safeAfter;
    };

    static bool Live(const Control& c) { return c.active && c.finishedGeneration != c.generation; }
    int Find(ChannelHandle channel, Control*& out);
    template <typename Use> int WithChannel(ChannelHandle channel, Use use);
    void CollectLocked();
    static void AddFrames(const std::int16_t* src, std::size_t channels, float gain, float* dst,
                          std::size_t n);
    std::uint64_t TakeSnapshot();
    void WriteBack(std::uint64_t mix);
    void MixVoice(std::size_t voice, float* out, std::size_t frames);

    std::mutex lock;
    std::vector<Control> control;                      // guarded by lock
    std::vector<Retired> retired;                      // guarded by lock
    std::uint64_t mixesStarted = 0, mixesFinished = 0; // guarded by lock
    std::uint32_t nextGeneration = 1;
    std::vector<Playback> playback; // output thread
    std::vector<Snapshot> snapshot; // output thread
};
