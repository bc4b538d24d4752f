#pragma once
// The story behaviours in two harnesses over tests/fixtures/story: a whole engine on the headless
// backend for objects made one at a time, and talve-sim runs of the fixture scenes.
#include "SimRunner.h"
#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/SMPlayerMove.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SoundDecoder.h"
#include "support/HeadlessGame.h"
#include "support/Json.h"
#include "support/ObjectFromText.h"
#include "support/Sends.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class StoryGame : public HeadlessGame {
public:
    // `level` of the fixture; with `withAudio` a silent device that keeps channel states.
    explicit StoryGame(bool withAudio = false, const std::string& level = ".\\Levels\\Empty.level")
        : HeadlessGame("", level, "story") {
        if (withAudio) {
            audio.reset(MakeHeadlessAudioDevice(SoundFileDuration));
            GetPlatform().audio = audio.get();
        }
        Start();
    }

    // The engine stops while the audio device still exists.
    ~StoryGame() {
        if (initialized)
            engine->Shutdown();
        initialized = false;
    }

    // An object made from the words of an object file, initialised as a level would.
    GameObject* Make(const std::string& body) { return MakeObjectFromText(*engine->factory, body); }
    // The behaviour of an object made from `body` and then `block` (its type name and values).
    template <class T> T* MakeBehavior(const std::string& body, const std::string& block) {
        return Make(body + " " + block)->Get<T>(block.substr(0, block.find(' ')));
    }

    long long Sends(const std::string& name) const { return ::Sends(*engine->eventRegistry, name); }

    // One pass of every behaviour.
    void Behaviours(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            engine->gameLogicManager->Update(0.016f);
    }

    std::unique_ptr<IAudioDevice> audio;
};

// A talve-sim run over the fixture content: the dump after the last frame and every trace line.
struct SceneRun {
    Json dump;
    std::vector<Json> frames;

    static SceneRun Of(const char* level, long long frames, const std::string& input = "") {
        SimOptions o;
        o.content = std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/story";
        o.level = level;
        o.frames = frames;
        o.inputText = input;
        SimRunner sim(o);
        EXPECT_EQ(sim.Run(), 0) << sim.error;
        SceneRun run;
        run.dump = Json::Parse(sim.dump);
        for (const std::string& line : sim.trace)
            run.frames.push_back(Json::Parse(line));
        return run;
    }

    // The frames on which the event was sent, in order.
    std::vector<int> FramesSending(const std::string& event) const {
        std::vector<int> found;
        for (size_t f = 0; f < frames.size(); ++f)
            for (const Json& name : frames[f]["events"].items)
                if (name.string == event)
                    found.push_back(static_cast<int>(f));
        return found;
    }
    long long Sent(const std::string& event) const {
        return static_cast<long long>(dump["eventsSent"][event].number);
    }
    // The first object made from the named object file (".\Objects\<file>.txt").
    const Json& Object(const std::string& file) const {
        for (const Json& o : dump["objects"].items)
            if (o["name"].string == ".\\Objects\\" + file + ".txt")
                return o;
        static const Json none;
        return none;
    }
    const Json& Behavior(const std::string& file, const std::string& type) const {
        return Object(file)["behaviors"][type];
    }
};
