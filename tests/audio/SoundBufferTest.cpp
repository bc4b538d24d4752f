/*
 * Checks how decoded stereo floats are kept as 16-bit sound data and how that data plays back.
 * StoreStereo takes interleaved left and right samples and fills the buffer's channels, frames and
 * samples. The first test reads those fields directly; the second plays stored buffers through a
 * Mixer and compares the mixed floats.
 */
#include "platform/mixing/SoundBuffer.h"
#include "platform/mixing/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SoundBuffer, KeepsStereoAsSixteenBitSamplesAndOneChannelWhenBothAreTheSame) {
    struct Case {
        const char* what;
        std::vector<float> stereo;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // Floats are scaled by 32768, so 0.5 gives 16384 and -0.25 gives -8192. 1.0 would give 32768,
    // one more than 16 bits can hold, and is held at 32767, while -1.0 fits exactly as -32768.
    const Case cases[] = {
        {"the same on both sides", {0.5f, 0.5f, -0.25f, -0.25f}, 1, {16384, -8192}},
        {"different sides", {0.5f, -0.5f, 0.0f, 0.25f}, 2, {16384, -16384, 0, 8192}},
        {"full scale and beyond is clamped",
         {1.0f, 1.0f, 2.0f, 2.0f, -1.0f, -1.0f, -3.0f, -3.0f},
         1,
         {32767, 32767, -32768, -32768}},
        {"a 16-bit sample comes back exactly", {-12345 / 32768.0f, -12345 / 32768.0f}, 1, {-12345}},
        {"a trailing half frame is dropped", {0.5f, 0.25f, 0.125f}, 2, {16384, 8192}},
        {"nothing", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundBuffer sound;
        sound.StoreStereo(c.stereo);
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.frames, c.stereo.size() / 2);
        EXPECT_EQ(sound.samples, c.samples);
    }
}

TEST(SoundBuffer, OneChannelPlaysOnBothSidesTwoKeepTheirSides) {
    SoundBuffer mono, stereo;
    mono.StoreStereo({0.25f, 0.25f, 0.5f, 0.5f});
    stereo.StoreStereo({0.125f, -0.5f, 0.375f, 0.75f});
    ASSERT_EQ(mono.channels, 1);
    ASSERT_EQ(stereo.channels, 2);
    struct Case {
        const SoundBuffer* sound;
        float volume;
        std::vector<float> mix;
    };
    const Case cases[] = {
        {&mono, 1.0f, {0.25f, 0.25f, 0.5f, 0.5f}},
        {&stereo, 1.0f, {0.125f, -0.5f, 0.375f, 0.75f}},
        {&mono, 0.5f, {0.125f, 0.125f, 0.25f, 0.25f}},
        {&stereo, 0.5f, {0.0625f, -0.25f, 0.1875f, 0.375f}},
    };
    for (const Case& c : cases) {
        Mixer mixer(1);
        ChannelHandle h = 0;
        ASSERT_EQ(mixer.Start(c.sound, false, h), AUDIO_OK);
        mixer.SetVolume(h, c.volume);
        // Filled with 9 so that a sample Mix left unwritten, or only added to, would fail the
        // comparison.
        std::vector<float> out(2 * Mixer::Channels, 9.0f);
        mixer.Mix(out.data(), 2);
        EXPECT_EQ(out, c.mix) << "channels " << c.sound->channels << " volume " << c.volume;
    }
}
