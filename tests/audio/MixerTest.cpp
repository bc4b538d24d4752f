/*
 * Checks the mixer without an audio device: tests start voices on generated sounds, pull frames
 * with Mix and compare the samples. Start hands out a channel handle, which the control calls take
 * until the voice ends or is stopped; after that the handle is stale. Sounds are passed as raw
 * pointers, so they must outlive their voices, or be given to the mixer with Retire and freed by
 * Collect. The last test runs mixing and control on two threads at once.
 */
#include "platform/mixing/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A sound whose every sample is the given value (kept as one channel).
std::unique_ptr<SoundBuffer> Constant(float value, std::size_t frames) {
    auto sound = std::make_unique<SoundBuffer>();
    sound->StoreStereo(std::vector<float>(frames * Mixer::Channels, value));
    return sound;
}

// A sound whose frame i holds (i + 1) / 8 on both channels.
std::unique_ptr<SoundBuffer> Ramp(std::size_t frames) {
    std::vector<float> stereo(frames * Mixer::Channels);
    // Integer division gives both samples of a frame the same index, so frame 0 holds 0.125 and
    // frame 2 holds 0.375. Eighths are exact in binary, which lets the tests compare whole vectors
    // with ==.
    for (std::size_t i = 0; i < stereo.size(); ++i)
        stereo[i] = static_cast<float>(i / Mixer::Channels + 1) / 8;
    auto sound = std::make_unique<SoundBuffer>();
    sound->StoreStereo(stereo);
    return sound;
}

// The left channel of a mix.
std::vector<float> MixLeft(Mixer& mixer, std::size_t frames) {
    // The filler value would show up in the result if Mix left a sample unwritten.
    std::vector<float> out(frames * Mixer::Channels, 123.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < frames; ++i)
        left.push_back(out[i * Mixer::Channels]);
    return left;
}

bool Playing(Mixer& mixer, ChannelHandle channel) {
    // Starts as true, so a false result must have been written by IsPlaying.
    bool playing = true;
    mixer.IsPlaying(channel, playing);
    return playing;
}

} // namespace

TEST(Mixer, SumsVoicesAtTheirVolumesAndClamps) {
    struct Case {
        float a, volumeA, b, volumeB, expected;
    };
    const Case cases[] = {
        {0.25f, 1.0f, 0.5f, 1.0f, 0.75f},     // plain sum
        {0.625f, 0.5f, 0.375f, 0.5f, 0.5f},   // each voice at its volume
        {0.75f, 1.0f, 0.625f, 1.0f, 1.0f},    // clamped above
        {-0.75f, 1.0f, -0.625f, 1.0f, -1.0f}, // clamped below
        {0.875f, 1.0f, -0.875f, 1.0f, 0.0f},  // cancelling: summed before the clamp
        {0.5f, 2.0f, 0.0f, 0.0f, 0.5f},       // volume is clamped to 1
    };
    for (const Case& c : cases) {
        // A new mixer for each case, since voices loop by default and would sound into the next
        // one.
        Mixer mixer(4);
        auto a = Constant(c.a, 8), b = Constant(c.b, 8);
        ChannelHandle ha = 0, hb = 0;
        ASSERT_EQ(mixer.Start(a.get(), false, ha), AUDIO_OK);
        ASSERT_EQ(mixer.Start(b.get(), false, hb), AUDIO_OK);
        mixer.SetVolume(ha, c.volumeA);
        mixer.SetVolume(hb, c.volumeB);
        // More than silence is at stake here: Mix must overwrite the buffer and not add to it, or
        // 99 would remain in the sum.
        std::vector<float> out(4 * Mixer::Channels, 99.0f);
        mixer.Mix(out.data(), 4);
        for (float sample : out)
            EXPECT_FLOAT_EQ(sample, c.expected) << c.a << " + " << c.b;
    }
}

TEST(Mixer, SilenceWithoutVoicesAndAfterTheEnd) {
    Mixer mixer(2);
    EXPECT_EQ(MixLeft(mixer, 3), (std::vector<float>{0, 0, 0}));
    auto ramp = Ramp(3);
    ChannelHandle h = 0;
    ASSERT_EQ(mixer.Start(ramp.get(), false, h), AUDIO_OK);
    // A new voice loops endlessly; without this the last two frames would be 0.125 and 0.25 again,
    // not silence.
    mixer.SetLoopCount(h, 0);
    EXPECT_EQ(MixLeft(mixer, 5), (std::vector<float>{0.125f, 0.25f, 0.375f, 0, 0}));
    EXPECT_FALSE(Playing(mixer, h));
}

TEST(Mixer, LoopCounts) {
    auto ramp = Ramp(3);
    {
        SCOPED_TRACE("a new channel loops endlessly");
        Mixer mixer(1);
        ChannelHandle h = 0;
        mixer.Start(ramp.get(), false, h);
        // Seven frames of a three-frame sound are two whole passes and the first frame of a third.
        EXPECT_EQ(MixLeft(mixer, 7),
                  (std::vector<float>{0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.375f, 0.125f}));
        // With no output buffer the voices still advance, which is a cheap way to pass 3000
        // frames.
        mixer.Mix(nullptr, 3000);
        EXPECT_TRUE(Playing(mixer, h));
    }
    {
        SCOPED_TRACE("0 set mid-pass ends the looping voice at the end of the current pass");
        Mixer mixer(1);
        ChannelHandle h = 0;
        mixer.Start(ramp.get(), false, h);
        // Four frames leave the voice one frame into its second pass, so 0.25 and 0.375 are still
        // due after the loop count drops to 0.
        MixLeft(mixer, 4); // into the second pass
        ASSERT_EQ(mixer.SetLoopCount(h, 0), AUDIO_OK);
        EXPECT_TRUE(Playing(mixer, h));
        EXPECT_EQ(MixLeft(mixer, 4), (std::vector<float>{0.25f, 0.375f, 0, 0}));
        EXPECT_FALSE(Playing(mixer, h));
    }
    {
        SCOPED_TRACE("n plays n more passes");
        Mixer mixer(1);
        ChannelHandle h = 0;
        mixer.Start(ramp.get(), false, h);
        // One more pass makes two in all: six frames of sound, then two of silence.
        mixer.SetLoopCount(h, 1);
        EXPECT_EQ(MixLeft(mixer, 8),
                  (std::vector<float>{0.125f, 0.25f, 0.375f, 0.125f, 0.25f, 0.375f, 0, 0}));
        EXPECT_FALSE(Playing(mixer, h));
    }
}

TEST(Mixer, PausedVoiceHoldsItsPosition) {
    Mixer mixer(1);
    auto ramp = Ramp(4);
    ChannelHandle h = 0;
    // Started paused, so the first mix is silent and must not use up any frames.
    ASSERT_EQ(mixer.Start(ramp.get(), true, h), AUDIO_OK);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0, 0}));
    EXPECT_TRUE(Playing(mixer, h)); // a paused channel still counts as playing
    mixer.SetPaused(h, false);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.125f, 0.25f}));
    mixer.SetPaused(h, true);
    // Five frames would run past the end of this four-frame sound; being paused, the voice stays
    // at frame 2 and resumes with 0.375.
    MixLeft(mixer, 5);
    bool paused = false;
    EXPECT_EQ(mixer.GetPaused(h, paused), AUDIO_OK);
    EXPECT_TRUE(paused);
    mixer.SetPaused(h, false);
    EXPECT_EQ(MixLeft(mixer, 1), (std::vector<float>{0.375f}));
}

TEST(Mixer, StaleHandlesDoNothingAndReportAnError) {
    // A single voice, so the finished, the stopped and the current sound all use it in turn, and a
    // stale handle could reach the wrong sound.
    Mixer mixer(1);
    auto once = Ramp(2), other = Constant(0.5f, 4);
    ChannelHandle finished = 0, stopped = 0, current = 0;
    mixer.Start(once.get(), false, finished);
    mixer.SetLoopCount(finished, 0);
    // Two frames play the whole sound, which frees the voice for the next Start.
    mixer.Mix(nullptr, 2);
    mixer.Start(once.get(), false, stopped);
    ASSERT_EQ(mixer.Stop(stopped), AUDIO_OK);
    ASSERT_EQ(mixer.Start(other.get(), false, current), AUDIO_OK);
    // Besides the two used-up handles, these values do not belong to any voice that is playing: 0,
    // 7 and all bits set.
    const ChannelHandle stale[] = {0, finished, stopped, 7, 0xffffffffffffffffull};
    for (ChannelHandle h : stale) {
        SCOPED_TRACE(h);
        bool playing = true, paused = true;
        // The queries treat their outputs differently on error: IsPlaying writes false, while
        // GetVolume leaves the -5 alone.
        float volume = -5;
        EXPECT_NE(mixer.IsPlaying(h, playing), AUDIO_OK);
        EXPECT_FALSE(playing);
        EXPECT_NE(mixer.SetVolume(h, 0.0f), AUDIO_OK);
        EXPECT_NE(mixer.GetVolume(h, volume), AUDIO_OK);
        EXPECT_EQ(volume, -5);
        EXPECT_NE(mixer.SetPaused(h, true), AUDIO_OK);
        EXPECT_NE(mixer.GetPaused(h, paused), AUDIO_OK);
        EXPECT_NE(mixer.SetLoopCount(h, 0), AUDIO_OK);
        EXPECT_NE(mixer.Stop(h), AUDIO_OK);
    }
    // A handle whose voice has passed to another sound gets this specific error.
    EXPECT_EQ(mixer.SetVolume(stopped, 0.0f), AUDIO_ERR_CHANNEL_STOLEN);
    // The sound now on the shared voice is untouched by all of it.
    float volume = 0;
    bool paused = true;
    EXPECT_TRUE(Playing(mixer, current));
    EXPECT_EQ(mixer.GetVolume(current, volume), AUDIO_OK);
    EXPECT_EQ(volume, 1.0f);
    mixer.GetPaused(current, paused);
    EXPECT_FALSE(paused);
    // Five frames of a four-frame sound show that it still loops, at full volume and unpaused, so
    // no stale call got through.
    EXPECT_EQ(MixLeft(mixer, 5), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(Mixer, WithEveryVoiceBusyANewSoundPlaysNothing) {
    Mixer mixer(100);
    auto loop = Constant(0.001f, 4), once = Constant(0.001f, 2), extra = Constant(0.9f, 4);
    std::vector<ChannelHandle> handles(100);
    // Voices are taken in order: voice 42 gets the one-shot, voice 7 starts paused and the rest
    // loop.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(mixer.Start(i == 42 ? once.get() : loop.get(), i == 7, handles[i]), AUDIO_OK) << i;
    mixer.SetLoopCount(handles[42], 0);
    // Starts as 1 to show that a refused Start writes 0 into the handle.
    ChannelHandle none = 1;
    EXPECT_EQ(mixer.Start(extra.get(), false, none), AUDIO_ERR_NO_FREE_CHANNEL);
    EXPECT_EQ(none, 0u);
    for (ChannelHandle h : handles)
        EXPECT_TRUE(Playing(mixer, h)); // nothing was stolen, the paused voice included
    mixer.Mix(nullptr, 2);              // the one-shot on voice 42 ends
    ChannelHandle taken = 0;
    ASSERT_EQ(mixer.Start(extra.get(), false, taken), AUDIO_OK);
    // The low 32 bits of a handle are the voice index plus one, so 43 is the freed voice 42.
    EXPECT_EQ(taken & 0xffffffffu, 43u);
    // The old handle has the same low half, so the upper half is what tells the two uses of the
    // voice apart.
    EXPECT_EQ(mixer.SetVolume(handles[42], 0.5f), AUDIO_ERR_CHANNEL_STOLEN);
}

TEST(Mixer, EmptyOrAbsentSoundTakesNoVoice) {
    Mixer mixer(1);
    SoundBuffer empty;
    // Starts as 5 to show that the failed Start resets it.
    ChannelHandle h = 5;
    EXPECT_NE(mixer.Start(&empty, false, h), AUDIO_OK);
    EXPECT_EQ(h, 0u);
    EXPECT_NE(mixer.Start(nullptr, false, h), AUDIO_OK);
    auto sound = Constant(0.1f, 1);
    // The only voice is still free, so neither failed Start has taken it.
    EXPECT_EQ(mixer.Start(sound.get(), false, h), AUDIO_OK);
}

TEST(Mixer, RetiredSoundLivesUntilNoVoicePlaysIt) {
    Mixer mixer(2);
    auto owned = Constant(0.25f, 4);
    const SoundBuffer* sound = owned.get();
    ChannelHandle h = 0;
    mixer.Start(sound, false, h);
    // Ownership moves to the mixer while the voice is still reading the samples; Collect frees the
    // sound only once no voice uses it.
    mixer.Retire(std::move(owned));
    mixer.Collect();
    EXPECT_EQ(mixer.RetiredCount(), 1u);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.25f, 0.25f})); // still plays
    mixer.Stop(h);
    mixer.Collect();
    EXPECT_EQ(mixer.RetiredCount(), 0u);
}

// The output thread mixes while the game thread starts, changes, stops and retires sounds.
TEST(Mixer, MixesOnAnotherThreadWhileControlled) {
    Mixer mixer(100);
    std::atomic<bool> done{false};
    std::thread output([&] {
        std::vector<float> out(256 * Mixer::Channels);
        // Runs until the main thread sets the flag; it is atomic because both threads use it.
        while (!done) {
            mixer.Mix(out.data(), 256);
            for (float s : out)
                ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
        }
    });
    for (int round = 0; round < 300; ++round) {
        // Lengths of 64 to 70 frames are shorter than the 256-frame block, so voices wrap several
        // times within one Mix.
        auto sound = Constant(0.3f, 64 + round % 7);
        // Start results are not checked, because the voices can run out. When all 20 starts
        // succeed, 10 endless voices stay after the stops and one-shots, so the tenth round can
        // ask for more than 100. A refused handle is 0 and the calls on it do nothing.
        std::vector<ChannelHandle> handles(20);
        for (ChannelHandle& h : handles)
            mixer.Start(sound.get(), false, h);
        for (std::size_t i = 0; i < handles.size(); ++i) {
            mixer.SetVolume(handles[i], 0.5f);
            if (i % 3 == 0)
                mixer.SetLoopCount(handles[i], 0);
            if (i % 4 == 0)
                mixer.Stop(handles[i]);
        }
        // Many voices may still be playing this sound, so it is handed over instead of being
        // destroyed at the end of the round.
        mixer.Retire(std::move(sound));
        if (round % 10 == 9)
            mixer.StopAll();
        mixer.Collect();
    }
    // The flag must be set before the join, or the output loop would not end.
    done = true;
    output.join();
    mixer.StopAll();
    mixer.Mix(nullptr, 1);
    mixer.Collect();
    // With every voice stopped, all 300 retired sounds must have been freed.
    EXPECT_EQ(mixer.RetiredCount(), 0u);
}
