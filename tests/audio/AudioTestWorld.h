#pragma once
#include "audio/AudioManager.h"
#include "audio/CompAudio.h"
#include "graphics/ResourcesManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "support/ObjectFromText.h"
#include "support/SavedPlatform.h"

#include <gtest/gtest.h>

#include <memory>

// The systems an audio component meets, on the fixture content (sounds under .\Audio\), with the
// silent device advancing 1/60 s per update and sound lengths read from the WAV headers.
class AudioTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_unique<DiskFileSystem>(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/audio",
                                                 std::string(TALVE_BINARY_DIR));
        GetPlatform().files = files.get();
        GetPlatform().clock = nullptr;
        GetPlatform().audio = device.get();
        factory = std::make_unique<Factory>();
        resources = std::make_unique<ResourcesManager>();
        audio = std::make_unique<AudioManager>();
        factory->Register<CompTransform>();
        audio->Initialize();
        audioMuted = false;
    }

    void TearDown() override {
        factory->Shutdown();
        audio->Shutdown(); // the device goes first; the sound cache then fails quietly
        resources->Shutdown();
        audio.reset();
        resources.reset();
        factory.reset();
        audioMuted = false;
    }

    // An object built from the words of an object file's body.
    GameObject* Make(const std::string& body) { return MakeObjectFromText(*factory, body); }

    static CompAudio* AudioOf(GameObject* object) { return object->Get<CompAudio>(); }

    bool Playing(ChannelHandle channel) {
        bool playing = false;
        return device->IsPlaying(channel, playing) == AUDIO_OK && playing;
    }
    float Volume(ChannelHandle channel) {
        float volume = -1;
        device->GetVolume(channel, volume);
        return volume;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            audio->Update(1.0f / 60);
    }

    SavedPlatform savedPlatform; // restored after everything else
    std::unique_ptr<DiskFileSystem> files;
    std::unique_ptr<IAudioDevice> device{MakeHeadlessAudioDevice()};
    std::unique_ptr<Factory> factory;
    std::unique_ptr<ResourcesManager> resources;
    std::unique_ptr<AudioManager> audio;
};
