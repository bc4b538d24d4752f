/*
 * Checks which systems the engine steps in a frame, in what order and with what dt. The fixture
 * swaps each of thirteen systems for a subclass that logs its update and then runs the real one,
 * so the game still behaves normally. The log is one global list, shared by all the replacements
 * and emptied before a frame is measured. The tests then set the pause or cutscene flag and
 * compare the logged names.
 */
#include "support/HeadlessGame.h"

#include "audio/AudioManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/GameLogicManager.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleSystem.h"
#include "mass/MassManager.h"
#include "objects/Factory.h"
#include "simulation/AnimationManager.h"
#include "simulation/CollisionManager.h"
#include "simulation/KeyFrameManager.h"
#include "simulation/LinkManager.h"
#include "simulation/PhysicsManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Call {
    std::string system;
    float dt;
};
std::vector<Call> calls;

// A system that records each of its updates, then does what the real one does.
template <class Base> class Recording : public Base {
public:
    using Base::Base;
    // Logs before calling the real update, so the list shows the order in which updates begin,
    // even if one were to call another.
    void Update(float dt) override {
        calls.push_back({Base::GetName(), dt});
        Base::Update(dt);
    }
};

// The old system is destroyed before its replacement is constructed, so the two never exist
// together. T comes from the slot's pointer type.
template <class T, class... Args> void Replace(T*& slot, Args... args) {
    delete slot;
    slot = new Recording<T>(args...);
}

class EngineLoop : public ::testing::Test {
protected:
    // The swap must come before Start, so that the game starts up with the recording systems.
    // Whatever they logged during Start is then dropped.
    explicit EngineLoop(const std::string& script = "") : game(script) {
        Engine& e = *game.engine;
        Replace(e.factory);
        Replace(e.massManager);
        Replace(e.physicsManager);
        Replace(e.collisionManager);
        Replace(e.animationManager);
        Replace(e.keyFrameManager);
        Replace(e.particleSystem);
        Replace(e.gameLogicManager);
        Replace(e.windowManager, &game.window);
        Replace(e.gameStateManager);
        Replace(e.graphics, &game.window);
        Replace(e.linkManager);
        Replace(e.audioManager);
        game.Start();
        calls.clear();
    }

    std::vector<std::string> FrameCalls() {
        calls.clear();
        game.Frames(1);
        std::vector<std::string> names;
        for (const Call& c : calls)
            names.push_back(c.system);
        return names;
    }

    HeadlessGame game;
};

// The tail common to running, paused and cutscene frames. Order matters, as whole lists are
// compared.
const std::vector<std::string> Always = {"GameLogicManager", "WindowManager", "GameStateManager",
                                         "Graphics",         "LinkManager",   "AudioManager"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EngineLoop, RunningFrameStepsEverySystemInOrder) {
    std::vector<std::string> expected = Join({"Factory", "MassManager", "PhysicsManager", "CollisionManager",
                                              "AnimationManager", "KeyFrameManager", "ParticleSystem"},
                                             Always);
    EXPECT_EQ(FrameCalls(), expected);
}

TEST_F(EngineLoop, PausedFrameStepsOnlyBehavioursWindowLevelLinksAndAudio) {
    game.engine->paused = true;
    EXPECT_EQ(FrameCalls(), Join({"Factory"}, Always));
}

TEST_F(EngineLoop, CutsceneSkipsMassAndPhysicsOnly) {
    game.engine->cutscene = true;
    std::vector<std::string> expected = Join(
        {"Factory", "CollisionManager", "AnimationManager", "KeyFrameManager", "ParticleSystem"}, Always);
    EXPECT_EQ(FrameCalls(), expected);
    // With both flags set, pause wins: the systems a cutscene leaves running stop too.
    game.engine->paused = true;
    EXPECT_EQ(FrameCalls(), Join({"Factory"}, Always));
}

// Two frames are stepped, with dt 0 and then 1/60. Physics gets 0.016 in both, even in the first,
// where the other twelve get 0.
TEST_F(EngineLoop, FirstFrameHasZeroDtAndPhysicsAlwaysStepsFixed) {
    const float expectedDt[2] = {0.0f, static_cast<float>(1.0 / 60.0)};
    for (float dt : expectedDt) {
        calls.clear();
        game.Frames(1);
        ASSERT_EQ(calls.size(), 13u);
        for (const Call& c : calls)
            EXPECT_EQ(c.dt, c.system == "PhysicsManager" ? 0.016f : dt) << c.system;
    }
}

} // namespace
