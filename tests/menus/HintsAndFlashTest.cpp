/*
 * Runs menu and tutorial behaviours inside a MenuGame and checks their timing through sprite
 * opacity, events and a static credit counter. Objects are driven by events and key states, then
 * stepped either by direct Update calls, which allow exact counts, or by game.Frames, which runs
 * the main loop. The signs form a chain of lessons (push, jump, pull, click) in which an event
 * sent too early does not count. The flash holds and then fades at two speeds, and the last credit
 * to arrive ends the cut-scene.
 */
#include "MenuGame.h"

#include "flow/CreditsBehavior.h"
#include "flow/InstructionsBehavior.h"
#include "gameplay/FlashBehavior.h"
#include "objects/TextDeserializer.h"
#include "simulation/CompInterpolate.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Behaviours : public ::testing::Test {
protected:
    Engine& E() { return *game.engine; }
    MenuGame game;
};

// ---------------------------------------------------------------- registration

TEST_F(Behaviours, EveryMenuBehaviourIsMadeByItsNameAndWritesItsName) {
    const char* const names[] = {"ResumeButtonBehavior",     "RestartButtonBehavior", "ExitButtonBehavior",
                                 "FullScreenButtonBehavior", "MuteBehavior",          "NoiseBehavior",
                                 "ControlsBehavior",         "CreditsBehavior",       "FlashBehavior"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        GameObject* object =
            game.Make(std::string("CompTransform 0 0 1 1 0 Sprite a.png 0 0 0 0 1 1 1 ") + name);
        auto* behavior = object->Get<CompBehavior>(name);
        ASSERT_NE(behavior, nullptr);
        EXPECT_EQ(behavior->GetName(), name);
        EXPECT_EQ(behavior->machine, nullptr);
        TextDeserializer writer;
        behavior->Serialize(writer);
        EXPECT_EQ(writer.Text(), std::string(name) + "\n");
    }
}

// ---------------------------------------------------------------- tutorial signs

class Signs : public Behaviours {
protected:
    // A sign of the given type at the given opacity.
    InstructionsBehavior* Sign(int type, float alpha) {
        // The last Sprite number is the opacity; std::to_string writes six decimals, so 0.05 is
        // read back from 0.050000.
        GameObject* o = game.Make("CompTransform 0 0 420 65 0 Sprite sign.png 3 0 0 0 1 0 " +
                                  std::to_string(alpha) + " InstructionsBehavior " + std::to_string(type));
        return o->Get<InstructionsBehavior>();
    }
    static float Alpha(InstructionsBehavior* s) { return s->sprite->opacity; }
    // Steps the sign without the main loop, so that during a fade n updates are n steps of 0.01.
    static void Run(InstructionsBehavior* s, int updates) {
        for (int i = 0; i < updates; ++i)
            s->Update(0.016f);
    }
};

TEST_F(Signs, ReadsItsTypeAndWritesItBack) {
    InstructionsBehavior* sign = Sign(4, 0);
    EXPECT_EQ(sign->type, 4);
    TextDeserializer writer;
    sign->Serialize(writer);
    EXPECT_EQ(writer.Text(), "InstructionsBehavior\n4\n");
}

TEST_F(Signs, SubscribesOncePerEventAndLeavesOnDestroy) {
    InstructionsBehavior* sign = Sign(1, 1);
    // Making the object has already subscribed it, so this second Initialize must leave one
    // handler per event.
    sign->owner->Initialize();
    const char* const events[] = {"InstructionsPush",         "InstructionsPull", "InstructionsJump",
                                  "InstructionsPushFinished", "PlayerOnFloor",    "InstructionsClick"};
    for (const char* e : events)
        EXPECT_EQ(GetEvent(e).handlers.size(), 1u) << e;
    sign->owner->Destroy();
    for (const char* e : events)
        EXPECT_TRUE(GetEvent(e).handlers.empty()) << e;
}

TEST_F(Signs, WalkSignFadesOnceThePlayerHasLandedAndWalks) {
    InstructionsBehavior* sign = Sign(InstructionsBehavior::Walk, 1);
    // Walking before the landing is not remembered: after five updates with D held, the landing
    // alone still starts no fade.
    E().inputManager->keys['D'] = 1;
    Run(sign, 5);
    EXPECT_EQ(Alpha(sign), 1) << "walking before landing does not count";
    SendEvent("PlayerOnFloor");
    E().inputManager->keys['D'] = 0;
    Run(sign, 5);
    EXPECT_EQ(Alpha(sign), 1) << "landing alone does not count";
    // One update with the key down is enough to learn the lesson; after the release the fade goes
    // on by itself.
    E().inputManager->keys['A'] = 2;
    Run(sign, 1);
    E().inputManager->keys['A'] = 0;
    EXPECT_NEAR(Alpha(sign), 0.99f, 1e-6);
    Run(sign, 9);
    EXPECT_NEAR(Alpha(sign), 0.9f, 1e-5) << "keeps fading once learnt";
    Run(sign, 200);
    EXPECT_LT(Alpha(sign), 0.01f);
    EXPECT_GE(Alpha(sign), 0) << "stops below one step, never negative";
}

TEST_F(Signs, PushSignReportsItsEndOnceFadedOut) {
    // 0.05 is five steps of 0.01, so four updates leave about 0.01, and the end must not be
    // reported yet.
    InstructionsBehavior* sign = Sign(InstructionsBehavior::Push, 0.05f);
    InstructionsBehavior* jump = Sign(InstructionsBehavior::Jump, 0);
    SendEvent("InstructionsPush");
    const long long before = game.Sends("InstructionsPushFinished");
    Run(sign, 4);
    EXPECT_EQ(game.Sends("InstructionsPushFinished"), before) << "still fading";
    EXPECT_NEAR(Alpha(sign), 0.01f, 1e-5);
    Run(sign, 2);
    EXPECT_LT(Alpha(sign), 0.01f);
    EXPECT_GE(game.Sends("InstructionsPushFinished"), before + 1);
    EXPECT_TRUE(jump->pushFinished);
}

TEST_F(Signs, JumpSignAppearsAfterThePushAndGoesAfterTheJump) {
    InstructionsBehavior* sign = Sign(InstructionsBehavior::Jump, 0);
    // The sign needs both the push and the end of the push sign. The end comes first here, and
    // alone it shows nothing.
    SendEvent("InstructionsPushFinished");
    Run(sign, 10);
    EXPECT_EQ(Alpha(sign), 0) << "nothing pushed yet";
    SendEvent("InstructionsJump");
    EXPECT_FALSE(sign->jumped) << "a jump before the push is not the lesson";
    SendEvent("InstructionsPush");
    Run(sign, 50);
    EXPECT_NEAR(Alpha(sign), 0.5f, 1e-4);
    // A hundred more steps would pass 1, so this tests the cap. The last step starts below 0.9 and
    // overshoots by less than 0.01, hence the bound of 0.91.
    Run(sign, 100);
    EXPECT_GE(Alpha(sign), 0.9f);
    EXPECT_LT(Alpha(sign), 0.91f) << "fades in up to 0.9";
    const float shown = Alpha(sign);
    SendEvent("InstructionsJump");
    Run(sign, 10);
    EXPECT_NEAR(Alpha(sign), shown - 0.1f, 1e-4);
}

TEST_F(Signs, PullSignNeedsPushThenJumpAndGoesAfterThePull) {
    InstructionsBehavior* sign = Sign(InstructionsBehavior::Pull, 0);
    SendEvent("InstructionsPush");
    SendEvent("InstructionsPull");
    EXPECT_FALSE(sign->pulled) << "a pull before the jump is not the lesson";
    Run(sign, 10);
    EXPECT_EQ(Alpha(sign), 0);
    SendEvent("InstructionsJump");
    // Push and then jump are enough for this sign, with no InstructionsPushFinished sent. The pull
    // arrives at 0.3, during the fade-in, and turns it round: ten steps later 0.2 is left.
    Run(sign, 30);
    EXPECT_NEAR(Alpha(sign), 0.3f, 1e-4);
    SendEvent("InstructionsPull");
    Run(sign, 10);
    EXPECT_NEAR(Alpha(sign), 0.2f, 1e-4);
}

TEST_F(Signs, ClickSignGoesOnlyAfterTheEarlierLessons) {
    // This sign starts visible and has just a fade-out to show. Its click counts once push, jump
    // and pull have come, so the first click below changes nothing.
    InstructionsBehavior* sign = Sign(InstructionsBehavior::Click, 1);
    SendEvent("InstructionsPush");
    SendEvent("InstructionsJump");
    SendEvent("InstructionsClick");
    Run(sign, 10);
    EXPECT_EQ(Alpha(sign), 1) << "the pull lesson is still to come";
    SendEvent("InstructionsPull");
    SendEvent("InstructionsClick");
    Run(sign, 10);
    EXPECT_NEAR(Alpha(sign), 0.9f, 1e-5);
}

TEST_F(Signs, UnknownTypeStaysAsPlaced) {
    InstructionsBehavior* sign = Sign(9, 0.5f);
    for (const char* e : {"InstructionsPush", "InstructionsJump", "InstructionsPull", "InstructionsClick",
                          "PlayerOnFloor", "InstructionsPushFinished"})
        SendEvent(e);
    E().inputManager->keys['D'] = 1;
    Run(sign, 20);
    EXPECT_EQ(Alpha(sign), 0.5f);
}

// ---------------------------------------------------------------- checkpoint flash

class Flash : public Behaviours {
protected:
    // Takes the flash object the game already contains; a second one would answer the same event
    // and upset the handler count.
    void SetUp() override {
        flash = game.Find("FlashBehavior")->Get<FlashBehavior>();
        sprite = flash->sprite;
    }
    // Opacities after each update until the flash stops (at most `limit` updates).
    std::vector<float> Run(int limit = 1000) {
        // The last entry is the opacity at the update that ended the flash. With no flash under
        // way the result is empty.
        std::vector<float> seen;
        for (int i = 0; i < limit && flash->flashing; ++i) {
            flash->Update(0.016f);
            seen.push_back(sprite->opacity);
        }
        return seen;
    }
    FlashBehavior* flash = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(Flash, HoldsTenUpdatesThenFadesFastToAQuarterAndSlowlyToZero) {
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->opacity, 0) << "placed invisible";
    flash->Update(0.016f);
    EXPECT_EQ(sprite->opacity, 0) << "nothing before a flash";
    SendEvent("Flash");
    EXPECT_EQ(sprite->opacity, 1);
    const std::vector<float> seen = Run();
    ASSERT_GT(seen.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(seen[i], 1) << "update " << i + 1;
    float previous = 1;
    int fast = 0, slow = 0;
    // Leaves out the last entry, the update at 0 that ends the flash, because no fade step happens
    // there.
    for (size_t i = 10; i + 1 < seen.size(); ++i) {
        const float step = previous - seen[i];
        // The opacity before the update decides the speed. Above 0.45 the step is 0.01, giving (1
        // - 0.45) / 0.01 = 55 updates; from there it is 0.005, giving 0.45 / 0.005 = 90.
        if (previous > 0.45f) {
            EXPECT_NEAR(step, 0.01f, 1e-5) << "update " << i + 1;
            ++fast;
        } else {
            // The last slow step is cut to what is left, so the opacity lands on 0 and never goes
            // below.
            EXPECT_NEAR(step, std::min(0.005f, previous), 1e-5) << "update " << i + 1;
            ++slow;
        }
        previous = seen[i];
    }
    // Rounding adds up over the steps, so the speed may change one update sooner or later.
    EXPECT_NEAR(fast, 55, 1);
    EXPECT_NEAR(slow, 90, 1);
    EXPECT_EQ(seen[seen.size() - 2], 0) << "the slow fade ends at exactly 0";
    EXPECT_EQ(seen.back(), 0);
    EXPECT_FALSE(flash->flashing) << "one update at 0 ends the flash";
}

TEST_F(Flash, ANewFlashRestartsFromFullOpacity) {
    SendEvent("Flash");
    // Ten held updates and 30 steps of 0.01 leave about 0.7, in the middle of the fast fade.
    Run(40);
    ASSERT_LT(sprite->opacity, 1);
    SendEvent("Flash");
    EXPECT_EQ(sprite->opacity, 1);
    EXPECT_EQ(flash->countdown, 10);
    const std::vector<float> seen = Run();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0f), 10) << "held for ten updates again";
}

TEST_F(Flash, FadesInTheMainLoopAlsoWhilePaused) {
    game.Frames(2);
    SendEvent("Flash");
    // Ten frames use up the hold exactly, so the next one, run while paused, is the first that can
    // dim the sprite.
    game.Frames(10);
    EXPECT_EQ(sprite->opacity, 1);
    E().paused = true;
    game.Frames(1);
    EXPECT_LT(sprite->opacity, 1) << "the behaviours run while paused";
    E().paused = false;
    game.Frames(400);
    EXPECT_EQ(sprite->opacity, 0);
    EXPECT_FALSE(flash->flashing);
}

TEST_F(Flash, IgnoresAnEmptyEventNameAndLeavesOnDestroy) {
    flash->OnFlash("", GetEvent("Flash").args);
    EXPECT_FALSE(flash->flashing);
    flash->owner->Initialize();
    EXPECT_EQ(GetEvent("Flash").handlers.size(), 1u);
    flash->owner->Destroy();
    EXPECT_TRUE(GetEvent("Flash").handlers.empty());
}

// ---------------------------------------------------------------- credits

class Credits : public Behaviours {
protected:
    // creditsLeft is static and outlives a test, so it is reset before and after. A test that
    // stops at five would otherwise upset the next one's count.
    void SetUp() override { CreditsBehavior::creditsLeft = CreditsBehavior::CreditsCount; }
    void TearDown() override { CreditsBehavior::creditsLeft = CreditsBehavior::CreditsCount; }
    // A credit line whose "Start" path is absent, so it ends as soon as it is asked for.
    CreditsBehavior* Credit(float alpha = 1) {
        GameObject* o = game.Make("CompTransform 0 0 100 20 0 Sprite credit.png 5 0 0 0 1 1 " +
                                  std::to_string(alpha) + " CreditsBehavior");
        credits.push_back(o->Get<CreditsBehavior>());
        return credits.back();
    }
    void UpdateAll() {
        for (CreditsBehavior* c : credits)
            c->Update(0.016f);
    }
    static float Alpha(CreditsBehavior* c) { return c->owner->Get<Sprite>()->opacity; }
    std::vector<CreditsBehavior*> credits;
};

TEST_F(Credits, SixArrivalsEndTheCutsceneAndResetTheCounter) {
    for (int i = 0; i < 6; ++i)
        Credit();
    credits[0]->owner->Initialize();
    EXPECT_EQ(GetEvent("GameStart").handlers.size(), 6u) << "each credit subscribes once";
    UpdateAll();
    EXPECT_EQ(CreditsBehavior::creditsLeft, 6) << "nothing before GameStart";
    // Set by hand so that the end of the cut-scene has something to clear.
    E().graphics->camera->targetMode = true;
    SendEvent("GameStart");
    EXPECT_TRUE(E().cutscene);
    for (int i = 0; i < 5; ++i)
        credits[i]->Update(0.016f);
    EXPECT_EQ(CreditsBehavior::creditsLeft, 1);
    EXPECT_TRUE(E().cutscene);
    EXPECT_TRUE(E().graphics->camera->targetMode);
    // The sixth arrival uses up the counter, which in the same update ends the cut-scene and sets
    // the counter back to 6.
    credits[5]->Update(0.016f);
    EXPECT_EQ(CreditsBehavior::creditsLeft, 6);
    EXPECT_FALSE(E().cutscene);
    EXPECT_FALSE(E().graphics->camera->targetMode);
    UpdateAll();
    EXPECT_EQ(CreditsBehavior::creditsLeft, 6) << "a credit arrives once";
}

TEST_F(Credits, WaitForTheirPathThenFadeOutOnceTheCutsceneEnds) {
    CreditsBehavior* credit = Credit(1);
    // Without this component the credit would finish at its first update after GameStart; the
    // playing flag holds it back.
    auto* path = new CompInterpolate();
    path->current = "Start";
    path->playing = true; // the "Start" path is under way
    credit->owner->components[CompInterpolate::TypeName] = path;
    path->owner = credit->owner;
    SendEvent("GameStart");
    credit->Update(0.016f);
    EXPECT_FALSE(credit->finished);
    EXPECT_EQ(Alpha(credit), 1);
    path->playing = false;
    credit->Update(0.016f);
    EXPECT_TRUE(credit->finished);
    EXPECT_EQ(CreditsBehavior::creditsLeft, 5);
    EXPECT_TRUE(E().cutscene) << "five more credits to come";
    credit->Update(0.016f);
    EXPECT_EQ(Alpha(credit), 1) << "no fade during the cut-scene";
    // Ended by hand, since the other five credits do not exist here. The first update afterwards
    // just records the starting opacity, and the fade of 0.05 per update begins with the next.
    E().cutscene = false;
    credit->Update(0.016f); // takes the sprite's opacity
    EXPECT_EQ(Alpha(credit), 1);
    credit->Update(0.016f);
    EXPECT_NEAR(Alpha(credit), 0.95f, 1e-6);
    for (int i = 0; i < 40; ++i)
        credit->Update(0.016f);
    EXPECT_EQ(Alpha(credit), 0);
}

TEST_F(Credits, AFadeFromAnyOpacityStopsAtZero) {
    // 0.52 is no multiple of the 0.05 step: ten steps leave 0.02, and the eleventh must stop at 0
    // instead of reaching -0.03.
    CreditsBehavior* credit = Credit(0.52f);
    SendEvent("GameStart");
    E().cutscene = false;
    for (int i = 0; i < 40; ++i)
        credit->Update(0.016f);
    EXPECT_EQ(Alpha(credit), 0);
    credit->Update(0.016f);
    EXPECT_EQ(Alpha(credit), 0);
}

} // namespace
