/*
 * Gives each test its own factory, events, logic and state, so levels written as text load through
 * the real readers with no graphics present. SetUp clears what outlives a test in the process,
 * then registers the component types that level and object files name; a load has to come after
 * it.
 */
#pragma once
// The systems the level-flow tests need, on a temporary content folder.
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "gameplay/PlayerPosition.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/TestComponents.h"
#include "support/TestContent.h"

#include "SimRunner.h"
#include "support/Sends.h"

#include <gtest/gtest.h>

class FlowTest : public testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        SimRunner::ResetProcessState();
        factory.Register<CompTransform>();
        // Recording components take these three names and keep the number they read, which tests
        // fetch with Recording.
        RegisterRecording(factory, {"Sprite", "Emitter", "PlayerBehavior"});
        logic.Initialize();
        RegisterAllEvents();
    }
    void TearDown() override {
        factory.Shutdown();
        ClearEvents();
    }

    // A level file: next level, an empty camera block, the given checkpoint and tag blocks,
    // then the body.
    void WriteLevel(const std::string& base, const std::string& body,
                    const std::string& checkpoints = "EndCheckpoints EndSaves",
                    const std::string& next = ".\\Levels\\Next.level") {
        content.Write("Levels/" + base + ".level",
                      next + "\n1000 0.5 0.5 0 EndCamera\n" + checkpoints + "\n" + body);
    }
    static std::string LevelPath(const std::string& base) { return ".\\Levels\\" + base + ".level"; }
    std::string SaveFile(const std::string& base) const { return content.SaveFolder() + "/" + base + ".sav"; }

    long long Sends(const std::string& name) const { return ::Sends(events, name); }

    // Declared first, so the content folder is built before the systems and destroyed after them.
    TestContent content;
    EventRegistry events;
    Factory factory;
    GameLogicManager logic;
    GameStateManager state;
};
