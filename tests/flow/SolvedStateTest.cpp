// A level reloaded at a checkpoint starts the puzzle objects behind it as they stand once solved.
#include "flow/FlowFixture.h"
#include "flow/SolvedStateBehavior.h"
#include "mass/ClickCompMass.h"
#include "objects/GameObject.h"
#include "simulation/CompPhysics.h"

namespace {

// Two checkpoints, the farther first, neither reached.
const char* const Checkpoints = "900 0 900 100 0\n300 0 300 100 0\nEndCheckpoints EndSaves";

// A box of two stages, 60 and 200 wide, that starts small at (0, 30).
const char* const Box = "CompTransform 0 30 60 60 0 CompPhysics 0 0 5 "
                        "ClickCompMass 0 650 5 60 60 20 200 200 EndClickCompMass ";

// Load does the work for the tests: it writes the object, the level and, when asked, the save, and
// only then starts the level. The box's text names the components registered in SetUp, so they
// must be known to the factory before that load.
class SolvedStateTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        factory.Register<CompPhysics>();
        factory.Register<ClickCompMass>();
        factory.Register<SolvedStateBehavior>();
    }
    // Loads a level holding one box with the given block, with a save whose reached flags are
    // those given for the checkpoints at 900 and 300 (no save when both are false).
    GameObject& Load(const std::string& block, bool farReached, bool nearReached) {
        // The block goes after the box's own components, so the behaviour is the last thing
        // listed. In the row without an end word, ENDFILE is what directly follows its last
        // number.
        content.Write("Objects/Box.txt", std::string(Box) + block + " ENDFILE\n");
        WriteLevel("Room", "Object .\\Objects\\Box.txt EndObject", Checkpoints);
        // The save must be on disk before LoadFirstLevel. It repeats the two checkpoints in the
        // level's order, 900 then 300, each followed by its own 1 or 0.
        if (farReached || nearReached)
            TestContent::WriteDisk(SaveFile("Room"), std::string("900 0\n900 100\n") +
                                                         (farReached ? "1" : "0") + "\n300 0\n300 100\n" +
                                                         (nearReached ? "1" : "0") +
                                                         "\nEndCheckpoints\nEndSaves\n");
        state.LoadFirstLevel(LevelPath("Room"));
        // The box is the only object the level places, so front() is the box. The reference is
        // good only until the level is unloaded.
        return *state.currentLevel.objects.front();
    }
};

TEST_F(SolvedStateTest, TheFarthestReachedEntryPlacesTheBoxAtItsStageAtOnce) {
    struct Case {
        const char* name;
        const char* block;
        bool farReached, nearReached;
        Vec2 position;
        int stage;
        float size;
    };
    // Each entry is a checkpoint x, a stage and a position: "300 1 10 100" puts the box at (10,
    // 100) in stage 1 once the checkpoint at 300 is reached.
    const char* const both = "SolvedStateBehavior 300 1 10 100 900 0 20 200 EndSolvedState";
    // The expected size follows the stage, 60 for stage 0 and 200 for stage 1. The reversed
    // listing expects the same result as the row before it, so distance decides and not list
    // order. With stage 7 the position still applies while the stage stays at 0.
    const Case cases[] = {
        {"no save", both, false, false, {0, 30}, 0, 60},
        {"the near one", both, false, true, {10, 100}, 1, 200},
        {"both: the farther wins", both, true, true, {20, 200}, 0, 60},
        {"listed the other way round",
         "SolvedStateBehavior 900 0 20 200 300 1 10 100 EndSolvedState",
         true,
         true,
         {20, 200},
         0,
         60},
        {"a checkpoint the level lacks",
         "SolvedStateBehavior 500 1 10 100 EndSolvedState",
         true,
         true,
         {0, 30},
         0,
         60},
        {"-1 keeps the stage",
         "SolvedStateBehavior 300 -1 10 100 EndSolvedState",
         false,
         true,
         {10, 100},
         0,
         60},
        {"a stage the box lacks",
         "SolvedStateBehavior 300 7 10 100 EndSolvedState",
         false,
         true,
         {10, 100},
         0,
         60},
        {"no end word", "SolvedStateBehavior 300 1 10 100", false, true, {10, 100}, 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& box = Load(c.block, c.farReached, c.nearReached);
        const auto& transform = *box.Get<CompTransform>();
        const auto& mass = *box.Get<ClickCompMass>();
        const auto& physics = *box.Get<CompPhysics>();
        EXPECT_EQ(transform.position, c.position);
        EXPECT_EQ(mass.StageIndex, c.stage);
        EXPECT_EQ(mass.reachedStage, c.stage);
        EXPECT_EQ(transform.scale, Vec2(c.size, c.size)) << "no change of size is left to play";
        EXPECT_EQ(mass.targetScale, transform.scale);
        // The masses come from the stage triples in Box: "5 60 60" is stage 0 and "20 200 200" is
        // stage 1.
        EXPECT_FLOAT_EQ(physics.Mass, c.stage == 1 ? 20 : 5);
        EXPECT_FLOAT_EQ(mass.VirtualMass, physics.Mass);
        EXPECT_EQ(mass.stageHistory[0], -1) << "nothing to undo";
        // The references taken above must not be used from here on.
        state.currentLevel.Unload();
        factory.Update(0);
        // Load writes nothing when both flags are false, so a save left here would leak into such
        // a row if one came later. Removing a file that does not exist is no error, which covers
        // the first row.
        std::filesystem::remove(SaveFile("Room"));
    }
}

} // namespace
