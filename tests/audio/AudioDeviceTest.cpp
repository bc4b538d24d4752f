/*
 * Runs the headless and SDL audio devices through their shared interface with small sound files.
 * The headless tests count Update calls, which makes play length exact or nearly so; the SDL tests
 * depend on real time because a callback thread does the mixing. In both, Init comes before any
 * sound, a sound gives a channel, and the channel handle goes stale once playing ends. Failure
 * cases also check that output handles are reset to 0.
 */
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SoundDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {
const std::string AudioFixtures = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/audio/Audio/";

bool Playing(IAudioDevice& device, ChannelHandle channel) {
    // Starts as true, so a false result can only have been written by the device.
    bool playing = true;
    device.IsPlaying(channel, playing);
    return playing;
}

// Updates until the channel stops playing; the number of updates it played for, or -1.
int UpdatesUntilEnd(IAudioDevice& device, ChannelHandle channel, int limit) {
    // The check comes before the update, so a channel that has already ended gives 0. The -1 for a
    // channel that never stops falls below the lower bounds used by the callers.
    for (int updates = 0; updates <= limit; ++updates) {
        if (!Playing(device, channel))
            return updates;
        device.Update();
    }
    return -1;
}
} // namespace

// Without a platform clock the headless device advances 1/60 s per Update.
TEST(HeadlessAudioDevice, OneShotEndsAfterItsDecodedLength) {
    // Bounds are counted in updates, seconds times 60: 0.25 s gives 15. The mp3 may take up to 36
    // updates, which is 0.6 s.
    struct Case {
        const char* file;
        bool useDecoder;
        int minUpdates, maxUpdates;
    };
    const Case cases[] = {
        {"short.wav", false, 15, 15}, // 0.25 s from the WAV header
        {"long.wav", false, 60, 60},  // 1 s
        {"tone.wav", true, 30, 30},   // 0.5 s, decoded
        {"tone.mp3", true, 30, 36},   // 0.5 s plus the encoder's padding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty function leaves the device with no decoder, so the first two cases test its own
        // reading of the length.
        HeadlessAudioDevice device(c.useDecoder ? SoundFileDuration
                                                : std::function<double(const std::string&)>{});
        ASSERT_EQ(device.Init(100), AUDIO_OK);
        SoundHandle sound = 0;
        ASSERT_EQ(device.CreateSound(AudioFixtures + c.file, sound), AUDIO_OK);
        ChannelHandle channel = 0;
        ASSERT_EQ(device.PlaySound(sound, false, channel), AUDIO_OK);
        // A new channel loops until told otherwise; without this call the sound would not end
        // within the limit.
        ASSERT_EQ(device.SetLoopCount(channel, 0), AUDIO_OK);
        int updates = UpdatesUntilEnd(device, channel, 200);
        EXPECT_GE(updates, c.minUpdates);
        EXPECT_LE(updates, c.maxUpdates);
        EXPECT_NE(device.SetVolume(channel, 0.5f), AUDIO_OK); // finished: stale
    }
}

TEST(HeadlessAudioDevice, LoopsUntilTheLoopCountIsZeroAndKeepsState) {
    HeadlessAudioDevice device;
    ASSERT_EQ(device.Init(100), AUDIO_OK);
    SoundHandle sound = 0;
    ASSERT_EQ(device.CreateSound(AudioFixtures + "short.wav", sound), AUDIO_OK);
    ChannelHandle channel = 0;
    ASSERT_EQ(device.PlaySound(sound, false, channel), AUDIO_OK);
    device.SetVolume(channel, 0.25f);
    // 100 updates are six full passes of 15 and 10 updates of the seventh, so a sound that is
    // still playing must have looped.
    for (int i = 0; i < 100; ++i)
        device.Update();
    EXPECT_TRUE(Playing(device, channel));
    float volume = 0;
    device.GetVolume(channel, volume);
    EXPECT_FLOAT_EQ(volume, 0.25f);
    device.SetPaused(channel, true);
    // Paused updates must not move the position. If they did, 200 updates in total would leave 10
    // of the pass, outside the range checked below.
    for (int i = 0; i < 100; ++i)
        device.Update();
    bool paused = false;
    EXPECT_EQ(device.GetPaused(channel, paused), AUDIO_OK);
    EXPECT_TRUE(paused);
    device.SetPaused(channel, false);
    device.SetLoopCount(channel, 0); // 100 updates in: 5 of this pass's 15 are still to play
    int updates = UpdatesUntilEnd(device, channel, 200);
    // One update either way is allowed around the expected 5.
    EXPECT_GE(updates, 4);
    EXPECT_LE(updates, 6);
}

TEST(HeadlessAudioDevice, UnreadableFilesAndUnknownHandles) {
    HeadlessAudioDevice device(SoundFileDuration);
    // A nonzero start value shows that the failing call itself writes 0.
    SoundHandle sound = 9;
    EXPECT_EQ(device.CreateSound(AudioFixtures + "short.wav", sound), AUDIO_ERR_UNINITIALIZED); // before Init
    EXPECT_EQ(sound, 0u);
    ASSERT_EQ(device.Init(100), AUDIO_OK);
    // A damaged file and an absent one give the same error code.
    for (const char* file : {"broken.wav", "missing.wav"}) {
        sound = 9;
        EXPECT_EQ(device.CreateSound(AudioFixtures + file, sound), AUDIO_ERR_FILE) << file;
        EXPECT_EQ(sound, 0u);
    }
    ChannelHandle channel = 5;
    // Handle 0 and a number that was never handed out must both be refused.
    EXPECT_NE(device.PlaySound(0, false, channel), AUDIO_OK);
    EXPECT_EQ(channel, 0u);
    EXPECT_NE(device.PlaySound(12345, false, channel), AUDIO_OK);
    EXPECT_NE(device.ReleaseSound(12345), AUDIO_OK);
    EXPECT_NE(device.SetLoopCount(0, 0), AUDIO_OK);
}

TEST(HeadlessAudioDevice, ReleaseStopsEverythingAndInitStartsAgain) {
    HeadlessAudioDevice device;
    ASSERT_EQ(device.Init(100), AUDIO_OK);
    SoundHandle sound = 0;
    device.CreateSound(AudioFixtures + "short.wav", sound);
    ChannelHandle channel = 0;
    device.PlaySound(sound, false, channel);
    EXPECT_EQ(device.Release(), AUDIO_OK);
    EXPECT_FALSE(Playing(device, channel));
    EXPECT_NE(device.ReleaseSound(sound), AUDIO_OK); // freed by Release
    // After Release the device counts as uninitialized until the next Init.
    EXPECT_NE(device.Update(), AUDIO_OK);
    ASSERT_EQ(device.Init(100), AUDIO_OK);
    EXPECT_NE(device.PlaySound(sound, false, channel), AUDIO_OK); // the old handle means nothing now
    SoundHandle again = 0;
    ASSERT_EQ(device.CreateSound(AudioFixtures + "short.wav", again), AUDIO_OK);
    // Handle numbers are not reused across Init, so an old handle cannot reach a new sound by
    // chance.
    EXPECT_NE(again, sound);
    EXPECT_EQ(device.PlaySound(again, false, channel), AUDIO_OK);
}

TEST(HeadlessAudioDevice, ReleasedSoundKeepsPlayingToItsEnd) {
    HeadlessAudioDevice device;
    ASSERT_EQ(device.Init(100), AUDIO_OK);
    SoundHandle sound = 0;
    device.CreateSound(AudioFixtures + "short.wav", sound);
    ChannelHandle channel = 0;
    device.PlaySound(sound, false, channel);
    device.SetLoopCount(channel, 0);
    // Released before the first Update, so all 15 updates of the sound are still ahead.
    EXPECT_EQ(device.ReleaseSound(sound), AUDIO_OK);
    EXPECT_TRUE(Playing(device, channel));
    EXPECT_EQ(UpdatesUntilEnd(device, channel, 100), 15);
}

// SDL's output, run through its dummy driver: the mix runs in the audio callback thread.
TEST(SdlAudioDevice, PlaysThroughTheCallbackUntilTheSoundEnds) {
    // Must be set before Init, where SDL chooses its driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<IAudioDevice> device(MakeSdlAudioDevice());
    ASSERT_EQ(device->Init(100), AUDIO_OK);
    SoundHandle sound = 0;
    ASSERT_EQ(device->CreateSound(AudioFixtures + "short.wav", sound), AUDIO_OK);
    SoundHandle broken = 7;
    EXPECT_EQ(device->CreateSound(AudioFixtures + "broken.wav", broken), AUDIO_ERR_FILE);
    EXPECT_EQ(broken, 0u);
    ChannelHandle channel = 0;
    ASSERT_EQ(device->PlaySound(sound, false, channel), AUDIO_OK);
    device->SetLoopCount(channel, 0);
    EXPECT_TRUE(Playing(*device, channel));
    auto start = std::chrono::steady_clock::now();
    // The sleep gives the callback thread time to mix, and the five-second limit keeps a channel
    // that never ends from hanging the test.
    while (Playing(*device, channel) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        device->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(Playing(*device, channel));
    // The sound lasts 250 ms; a floor of 150 ms leaves slack in the timing but still catches a
    // channel that ends at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(device->ReleaseSound(sound), AUDIO_OK);
    EXPECT_EQ(device->Release(), AUDIO_OK);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, NoOutputDeviceFailsInitAndEverythingStaysQuiet) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<IAudioDevice> device(MakeSdlAudioDevice());
    // The result is kept so that the variable is cleared before the checks, and later tests do not
    // inherit the bad driver name.
    int result = device->Init(100);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(result, AUDIO_ERR_OUTPUT_INIT);
    EXPECT_STREQ(device->ErrorString(result), "Error initializing output device.");
    SoundHandle sound = 3;
    EXPECT_NE(device->CreateSound(AudioFixtures + "short.wav", sound), AUDIO_OK);
    EXPECT_EQ(sound, 0u);
    ChannelHandle channel = 3;
    // The failed creation left sound at 0, so this asks a device without output to play an empty
    // handle.
    EXPECT_NE(device->PlaySound(sound, false, channel), AUDIO_OK);
    EXPECT_EQ(channel, 0u);
    EXPECT_NE(device->SetVolume(channel, 1), AUDIO_OK);
    EXPECT_NE(device->Update(), AUDIO_OK);
    // Even Release reports an error, since Init never succeeded.
    EXPECT_NE(device->Release(), AUDIO_OK);
}
