/*
 * Checks how levels are switched, restarted and first loaded. GoToLevel only records a request and
 * adjusts the camera; the next state update does the switch, and replaced objects stay in memory
 * until the factory updates. Leaving a loading level for a playable one first sends "FinishLoad"
 * again and again until the loading screen is done, stops changing or reaches a limit. A handler
 * that plays the loading screen drives that loop through the globals loadProgress and
 * loadFinished.
 */
#include "flow/CreditsBehavior.h"
#include "flow/FlowFixture.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"

namespace {

// Answers "FinishLoad"; the loading screen is done after `finishAfter` sends (never if 0).
// A screen that `progresses` reports each step of its fade; a stuck one changes nothing.
class FinishLoadAnswer : public EventHandler {
public:
    FinishLoadAnswer(int* counter, int after, bool moves)
        : count(counter), finishAfter(after), progresses(moves) {}
    void Invoke(const std::string& name, EventArgs&) override {
        EXPECT_EQ(name, "FinishLoad");
        ++*count;
        // The sending loop compares progress between sends, so without this step it gives up after
        // the first one.
        if (progresses)
            ++loadProgress;
        if (finishAfter > 0 && *count >= finishAfter)
            loadFinished = true;
    }
    // Points at a counter in the test, which must live until the last send.
    int* count;
    int finishAfter;
    bool progresses;
};

class GameStateManagerTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        content.Write("Objects/Plain.txt", "CompTransform 0 0 1 1 0 ENDFILE\n");
        for (const char* level : {"Halvane", "StartScreen", "LoadingToForest", "Forest", "Circus"})
            WriteLevel(level, "Object .\\Objects\\Plain.txt EndObject ENDFILE");
    }
};

TEST_F(GameStateManagerTest, SwitchHappensInTheNextUpdateToTheLastRequest) {
    state.LoadFirstLevel(LevelPath("Halvane"));
    GameObject* old = state.currentLevel.objects.front();
    int oldId = old->id;
    state.GoToLevel(LevelPath("StartScreen"));
    state.GoToLevel(LevelPath("LoadingToForest"));
    // Nothing has been loaded yet. The second request has simply replaced the first, so
    // StartScreen is never entered.
    EXPECT_EQ(state.GetLevelName(), LevelPath("Halvane"));
    state.Update(0.016f);
    EXPECT_EQ(state.GetLevelName(), LevelPath("LoadingToForest"));
    EXPECT_EQ(state.requestedLevelName, LevelPath("LoadingToForest"));
    ASSERT_EQ(state.currentLevel.objects.size(), 1u);
    EXPECT_NE(state.currentLevel.objects.front(), old);
    EXPECT_EQ(factory.objects.count(oldId), 1u) << "the old level's objects live until the next frame";
    // The factory update is what frees the old level's object and leaves only the new one.
    factory.Update(0.016f);
    EXPECT_EQ(factory.objects.count(oldId), 0u);
    EXPECT_EQ(factory.objects.size(), 1u);
}

TEST_F(GameStateManagerTest, RequestingTheCurrentLevelDoesNothing) {
    state.LoadFirstLevel(LevelPath("Forest"));
    GameObject* placed = state.currentLevel.objects.front();
    state.GoToLevel(LevelPath("Forest"));
    state.Update(0.016f);
    // The same object pointer shows that the level was not rebuilt. To load the current level
    // again, a caller needs RestartLevel.
    EXPECT_EQ(state.currentLevel.objects.front(), placed);
    EXPECT_TRUE(placed->alive);
}

struct FinishLoadCase {
    const char* level;
    int finishAfter; // the answering handler ends the loop after this many sends; -1: no handler
    bool progresses;
    long long expectedSends;
};

class FinishLoadTest : public GameStateManagerTest, public testing::WithParamInterface<FinishLoadCase> {};

// Loads a loading level, requests the case's level and counts the sends made by the one update
// that switches. With finishAfter 3 and progress, the third send sets loadFinished and the loop
// ends at 3. With 0 the handler never finishes, and only MaxFinishLoadSends stops the loop.
TEST_P(FinishLoadTest, LoopSendsUntilTheLoadingScreenIsDone) {
    const FinishLoadCase& c = GetParam();
    int answered = 0;
    // A negative value leaves the event without a handler, while 0 still subscribes one that never
    // finishes.
    if (c.finishAfter >= 0)
        Subscribe("FinishLoad", new FinishLoadAnswer(&answered, c.finishAfter, c.progresses));
    state.LoadFirstLevel(LevelPath("LoadingToForest"));
    state.GoToLevel(LevelPath(c.level));
    state.Update(0.016f);
    EXPECT_EQ(Sends("FinishLoad"), c.expectedSends);
}

// The last three cases expect no sends at all: the start screen, the splash level and another
// loading level are entered without finishing the loading screen first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishLoadTest,
    testing::Values(FinishLoadCase{"Forest", 3, true, 3}, FinishLoadCase{"Forest", 1, true, 1},
                    FinishLoadCase{"Forest", 3, false, 1},  // answered, but nothing changed: one send
                    FinishLoadCase{"Forest", -1, false, 1}, // nobody answers: one send
                    FinishLoadCase{"Forest", 0, true, GameStateManager::MaxFinishLoadSends}, // never finishes
                    FinishLoadCase{"StartScreen", 3, true, 0}, FinishLoadCase{"Halvane", 3, true, 0},
                    FinishLoadCase{"LoadingToForest2", 3, true, 0}));

TEST_F(GameStateManagerTest, FinishedLoadingScreenSendsNothing) {
    // Set before the switch, so the loop has nothing to wait for and does not send even once.
    loadFinished = true;
    state.LoadFirstLevel(LevelPath("LoadingToForest"));
    state.GoToLevel(LevelPath("Forest"));
    state.Update(0.016f);
    EXPECT_EQ(Sends("FinishLoad"), 0);
}

TEST_F(GameStateManagerTest, GoToLevelSetsCameraTargetModeOnlyForTheStartScreen) {
    Graphics graphics(nullptr);
    CompTransform somewhere;
    struct Case {
        std::string path;
        bool targetMode;
    } cases[] = {{LevelPath("StartScreen"), true},
                 {LevelPath("Forest"), false},
                 {".\\levels\\StartScreen.level", false},
                 {LevelPath("StartScreen2"), false}};
    for (const Case& c : cases) {
        // Starting from the opposite mode and a non-null target proves that GoToLevel wrote both.
        // No update follows, so this happens at the request and not at the switch. The path must
        // match exactly: a lower-case "levels" folder or the name StartScreen2 turns the mode off.
        graphics.camera->targetMode = !c.targetMode;
        graphics.camera->target = &somewhere;
        state.GoToLevel(c.path);
        EXPECT_EQ(graphics.camera->targetMode, c.targetMode) << c.path;
        EXPECT_EQ(graphics.camera->target, nullptr) << c.path;
    }
}

TEST_F(GameStateManagerTest, RestartRereadsTheSave) {
    WriteLevel("Forest", "Object .\\Objects\\Plain.txt EndObject",
               "900 0 90 9 0 400 0 40 4 0 EndCheckpoints EndSaves");
    state.LoadFirstLevel(LevelPath("Forest"));
    GameObject* first = state.currentLevel.objects.front();
    // 500 lies beyond the trigger at 400 but short of 900, so the second entry is the one reached
    // and saved.
    playerPosition = {500, 12};
    state.Update(0.016f); // passes the checkpoint at 400 and saves
    ASSERT_TRUE(state.checkpoints[1].reached);
    state.checkpoints[1].reached = false; // forgotten in memory, kept in the save
    state.respawnPoint = {0, 0};
    state.RestartLevel();
    EXPECT_TRUE(state.checkpoints[1].reached);
    EXPECT_EQ(state.respawnPoint, Vec2(40, 4));
    // The restart only marks the old object as dead; the factory update below removes it.
    EXPECT_FALSE(first->alive);
    ASSERT_EQ(state.currentLevel.objects.size(), 1u);
    EXPECT_NE(state.currentLevel.objects.front(), first);
    factory.Update(0.016f);
    EXPECT_EQ(factory.objects.size(), 1u);
}

TEST_F(GameStateManagerTest, RestartPlacesTheCameraAtThePlayer) {
    Graphics graphics(nullptr);
    CompTransform somewhere;
    // There is no file for this level, so the restart must place the camera without any level
    // content.
    state.LoadFirstLevel(LevelPath("NoFile"));
    graphics.camera->targetMode = true;
    graphics.camera->target = &somewhere;
    playerPosition = {500, 12};
    state.RestartLevel();
    EXPECT_FALSE(graphics.camera->targetMode);
    EXPECT_EQ(graphics.camera->target, nullptr);
    EXPECT_EQ(graphics.camera->transform.position, Vec2(500, 12));
    // The third column holds the translation. Checking it shows that the matrix was rebuilt and
    // not just the position set.
    EXPECT_EQ(graphics.camera->transform.matrix[0][2], 500);
    EXPECT_EQ(graphics.camera->transform.matrix[1][2], 12);
}

TEST_F(GameStateManagerTest, EveryLevelLoadStartsTheCreditsCountOver) {
    // A restart, a switch or the first load in the middle of the credits.
    const std::function<void()> loads[] = {
        [&] { state.RestartLevel(); },
        [&] {
            // The current level is still Halvane here, so the request is a real switch and the
            // update performs it.
            state.GoToLevel(LevelPath("Forest"));
            state.Update(0.016f);
        },
        [&] { state.LoadFirstLevel(LevelPath("Circus")); },
    };
    state.LoadFirstLevel(LevelPath("Halvane"));
    for (const auto& load : loads) {
        // Set anew for each way of loading, so one load cannot pass on the reset done by an
        // earlier one.
        CreditsBehavior::creditsLeft = 2;
        load();
        EXPECT_EQ(CreditsBehavior::creditsLeft, CreditsBehavior::CreditsCount);
    }
}

TEST_F(GameStateManagerTest, WorksWithoutAnEventRegistry) {
    EventRegistry* saved = gEventRegistry;
    // With a registry this switch would send "FinishLoad" at least once. Without one it must skip
    // the sending and still change the level.
    gEventRegistry = nullptr;
    state.LoadFirstLevel(LevelPath("LoadingToForest"));
    state.GoToLevel(LevelPath("Forest"));
    state.Update(0.016f);
    // Put back before the checks, so that the fixture's TearDown runs with the registry in place.
    gEventRegistry = saved;
    EXPECT_EQ(state.GetLevelName(), LevelPath("Forest"));
    EXPECT_EQ(Sends("FinishLoad"), 0);
}

} // namespace
