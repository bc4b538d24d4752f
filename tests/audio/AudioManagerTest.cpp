/*
 * Checks that the audio manager starts, runs and shuts down with a device that is absent, cannot
 * open or works. SilentAudio builds its systems in Start rather than SetUp, so that each test can
 * choose the device; RunGame then takes one object with two sounds through creation, frames and
 * destruction. The later tests use the ready systems of AudioTestWorld to check creator
 * registration, the component list and shutdown.
 */
#include "AudioTestWorld.h"
#include "support/SavedPlatform.h"

#include "platform/sdl/SdlAudioDevice.h"

#include <cstdlib>

namespace {

// The systems of the audio tests with a chosen device (or none) and the standard output captured
// around the manager's Initialize.
class SilentAudio : public ::testing::Test {
protected:
    void Start(IAudioDevice* audioDevice) {
        // The fixture owns the device from here on; the platform below holds only raw pointers to
        // it and to the file system.
        device.reset(audioDevice);
        files = std::make_unique<DiskFileSystem>(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/audio",
                                                 std::string(TALVE_BINARY_DIR));
        GetPlatform().files = files.get();
        GetPlatform().clock = nullptr;
        GetPlatform().audio = audioDevice;
        factory = std::make_unique<Factory>();
        resources = std::make_unique<ResourcesManager>();
        audio = std::make_unique<AudioManager>();
        factory->Register<CompTransform>();
        // Only Initialize is captured, so printed holds the startup message and nothing from the
        // frames that follow.
        testing::internal::CaptureStdout();
        audio->Initialize();
        printed = testing::internal::GetCapturedStdout();
    }

    // A level's worth of audio use: a looping ambient sound and a one-shot, several frames.
    void RunGame() {
        TextSerializer reader;
        reader.OpenText("CompTransform 0 0 1 1 0 CompAudio .\\Audio\\long.wav 1 10 500 1 "
                        ".\\Audio\\short.wav 1 0 100 0 EndCompAudio ENDFILE");
        auto* object = new GameObject();
        factory->ReadObjectBody(object, reader);
        object->Initialize();
        // Entered in the factory's map by hand, because the object was read directly and not
        // created by the factory.
        factory->objects[object->id] = object;
        auto* comp = object->Get<CompAudio>();
        ASSERT_NE(comp, nullptr);
        // 30 frames of 1/60 s make half a second of play.
        for (int frame = 0; frame < 30; ++frame) {
            comp->Play("short.wav");
            comp->Play("first");
            comp->Pause("long.wav");
            audio->UpdateListener(static_cast<float>(frame), 0);
            audio->Update(1.0f / 60);
            resources->Update(1.0f / 60);
        }
        factory->QueueForDestruction(object);
        // The queued object is destroyed in this update, which takes its component off the audio
        // list.
        factory->Update(0);
    }

    void TearDown() override {
        // The sound cache shuts down before the audio manager, the reverse of AudioTestWorld, so
        // it lets go of its sounds while the manager is still running.
        factory->Shutdown();
        resources->Shutdown();
        audio->Shutdown();
        audio.reset();
        resources.reset();
        factory.reset();
    }

    SavedPlatform savedPlatform;          // restored after everything else
    std::unique_ptr<IAudioDevice> device; // outlives the systems
    std::unique_ptr<DiskFileSystem> files;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<ResourcesManager> resources;
    std::unique_ptr<AudioManager> audio;
    std::string printed;
};

} // namespace

TEST_F(SilentAudio, NoAudioDeviceAtAllPrintsTheMessageAndTheGameRuns) {
    Start(nullptr);
    EXPECT_EQ(printed, "FMOD error! (1) The audio system could not be created.\n");
    EXPECT_EQ(audio->system, nullptr);
    // The component type is registered even without a device, so level text that contains
    // CompAudio can still be read.
    EXPECT_EQ(factory->creators.count("CompAudio"), 1u);
    RunGame();
    EXPECT_TRUE(audio->audioComponents.empty());
}

TEST_F(SilentAudio, OutputThatCannotOpenPrintsTheMessageAndTheGameRuns) {
    // Names a driver that SDL does not have, so opening the output fails; it is unset right after
    // Start to keep later tests in this process unaffected.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Start(MakeSdlAudioDevice());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(printed, "FMOD error! (2) Error initializing output device.\n");
    EXPECT_EQ(audio->system, nullptr);
    RunGame();
    // The cache still has an entry for the file, but with the sound handle 0.
    EXPECT_EQ(resources->FindSound(".\\Audio\\long.wav")->sound, 0u);
}

TEST_F(SilentAudio, WorkingDevicePrintsNothing) {
    Start(MakeHeadlessAudioDevice());
    EXPECT_EQ(printed, "");
    EXPECT_EQ(audio->system, device.get());
    RunGame();
}

using AudioManagerTest = AudioTestWorld;

// A separate type, registered below under CompAudio's name.
class OtherAudio : public CompAudio {};

TEST_F(AudioManagerTest, KeepsACreatorRegisteredBeforeIt) {
    factory->Shutdown();
    factory->Register<OtherAudio>("CompAudio");
    // The pointer is compared after Initialize, so replacing the creator with another one would
    // fail the test.
    ComponentCreator* mine = factory->creators.at("CompAudio");
    audio->Initialize();
    EXPECT_EQ(factory->creators.at("CompAudio"), mine);
}

TEST_F(AudioManagerTest, ComponentsJoinInCreationOrderAndLeaveOnRemove) {
    CompAudio a, b;
    ASSERT_EQ(audio->audioComponents.size(), 2u);
    EXPECT_EQ(audio->audioComponents.front(), &a);
    EXPECT_EQ(audio->audioComponents.back(), &b);
    // A second entry for a brings the list to three; one RemoveComponent must drop both, leaving
    // just b.
    audio->audioComponents.push_back(&a);
    audio->RemoveComponent(&a);
    ASSERT_EQ(audio->audioComponents.size(), 1u);
    EXPECT_EQ(audio->audioComponents.front(), &b);
    audio->RemoveComponent(&b);
}

TEST_F(AudioManagerTest, ShutdownReleasesTheDevice) {
    GameObject* object = Make("CompAudio .\\Audio\\long.wav 1 0 0 1 EndCompAudio");
    ChannelHandle loop = AudioOf(object)->sounds.at("long.wav").channel;
    // The loop must be heard playing first, or the final check would pass without Shutdown having
    // stopped anything.
    ASSERT_TRUE(Playing(loop));
    audio->Shutdown();
    EXPECT_EQ(audio->system, nullptr);
    EXPECT_TRUE(audio->audioComponents.empty());
    EXPECT_FALSE(Playing(loop));
}
