/*
 * Feeds broken level, object and save files to the loader and takes each through a full life:
 * load, step, restart and change of level. Most cases pass by finishing with no object left in the
 * factory, not by yielding particular values. A separate test at the end pins down what is used
 * when a save is cut short.
 */
#include "flow/FlowFixture.h"
#include "objects/GameObject.h"

namespace {

struct MalformedCase {
    const char* label;
    const char* level;  // the whole level file
    // Null writes no save file at all, while "" writes an empty one; the two are separate cases.
    const char* save;   // the level's save file, or null
    // Null gives the well-formed object file set in the test body, so that only the level or the
    // save is at fault.
    const char* object; // ".\Objects\A.txt", or null
};

class MalformedFileTest : public FlowTest, public testing::WithParamInterface<MalformedCase> {};

// Each file must load, and the level be left, without hanging or crashing.
TEST_P(MalformedFileTest, LoadsAndUnloads) {
    const MalformedCase& c = GetParam();
    content.Write("Levels/Bad.level", c.level);
    if (c.save)
        TestContent::WriteDisk(content.SaveFolder() + "/Bad.sav", c.save);
    content.Write("Objects/A.txt", c.object ? c.object : "CompTransform 1 2 1 1 0 Sprite 3 ENDFILE");
    state.LoadFirstLevel(".\\Levels\\Bad.level");
    // An object in the level's list must also be known to the factory, even when reading stopped
    // halfway through its entry.
    for (GameObject* object : state.currentLevel.objects)
        EXPECT_TRUE(factory.objects.count(object->id));
    // Far to the right of triggers such as 5 or 500, so this update reaches a checkpoint where one
    // was read, and the restart then runs with that progress.
    playerPosition = {1e9f, 0};
    state.Update(0.016f);
    state.RestartLevel();
    factory.Update(0.016f);
    // No such level is written, so nothing new is placed and whatever remains afterwards is left
    // over from the bad one.
    state.GoToLevel(".\\Levels\\Other.level");
    state.Update(0.016f);
    // Needed before the check below: leaving a level only marks its objects, and this update
    // removes them.
    factory.Update(0.016f);
    // Anything still here was created by a reader but could not be reached through the level's
    // list, such as a child lost when its file ended early.
    EXPECT_TRUE(factory.objects.empty());
}

// The early cases cut the level at successive points: header, camera block, checkpoints, tags,
// then object entries. `Next` fills the place of the next level's name, and `EndCamera` straight
// after it makes an empty camera block. "inside a checkpoint" stops after three of five values. In
// "inside a child override" the object file has two nested children, so both Child words find a
// match before LocalTransform runs out of numbers. In "huge numbers" 1e39 exceeds the largest
// float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFileTest,
    testing::Values(
        MalformedCase{"empty", "", nullptr, nullptr},
        MalformedCase{"next level only", "Next", nullptr, nullptr},
        MalformedCase{"inside the camera block", "Next 100 0.5", nullptr, nullptr},
        MalformedCase{"inside a checkpoint", "Next EndCamera 500 0 10", nullptr, nullptr},
        MalformedCase{"checkpoint with words for numbers",
                      "Next EndCamera 500 x y z w EndCheckpoints EndSaves", nullptr, nullptr},
        MalformedCase{"inside the tags", "Next EndCamera EndCheckpoints Tag1 Tag2", nullptr, nullptr},
        MalformedCase{"Object without a path", "Next EndCamera EndCheckpoints EndSaves Object", nullptr,
                      nullptr},
        MalformedCase{"inside overrides",
                      "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt Sprite", nullptr,
                      nullptr},
        MalformedCase{
            "malformed override number",
            "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt CompTransform 1 x 3 EndObject "
            "Object .\\Objects\\A.txt EndObject",
            nullptr, nullptr},
        MalformedCase{
            "inside a child override",
            "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt Child Child LocalTransform 1",
            nullptr, "Child Child Sprite 1 EndChild EndChild ENDFILE"},
        MalformedCase{"skipped child never ends",
                      "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt Child Sprite 1 Child",
                      nullptr, nullptr},
        MalformedCase{"missing object never ends",
                      "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\Z.txt a", nullptr, nullptr},
        MalformedCase{"object file cut inside a child",
                      "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt", nullptr,
                      "Sprite 1 Child Sprite 2 Child CompTransform 1"},
        MalformedCase{"object file with a bad number",
                      "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt", nullptr,
                      "CompTransform a b c d e Sprite 4 ENDFILE"},
        MalformedCase{"object file of only children",
                      "Next EndCamera EndCheckpoints EndSaves Object .\\Objects\\A.txt", nullptr,
                      "Child Child Child Child Child"},
        MalformedCase{"stray end words",
                      "Next EndCamera EndCheckpoints EndSaves EndObject EndChild Child "
                      "Object .\\Objects\\A.txt EndChild EndChild EndObject",
                      nullptr, nullptr},
        MalformedCase{"empty save", "Next EndCamera 5 0 1 1 0 EndCheckpoints EndSaves", "", nullptr},
        MalformedCase{"truncated save", "Next EndCamera 5 0 1 1 0 EndCheckpoints EndSaves", "5 0\n1 1",
                      nullptr},
        MalformedCase{"save without end words", "Next EndCamera EndCheckpoints EndSaves", "5 0 1 1 1 Tag",
                      nullptr},
        MalformedCase{"binary save", "Next EndCamera EndCheckpoints EndSaves", "\x01\x02\xff\xfe 1e99999 -",
                      nullptr},
        MalformedCase{"huge numbers",
                      "Next EndCamera 1e39 1e39 1e39 1e39 99999999999 EndCheckpoints EndSaves", nullptr,
                      nullptr}));

// A save cut short is no save: the level's own checkpoints are used.
TEST_F(FlowTest, TruncatedSaveIsPassedOver) {
    content.Write("Levels/Bad.level", "Next EndCamera 5 0 1 1 0 EndCheckpoints EndSaves");
    // The first record is whole (trigger 9, respawn (1, 2), reached), and the second stops after
    // three of its five values. Even the whole record must not be used.
    TestContent::WriteDisk(content.SaveFolder() + "/Bad.sav", "9 0\n1 2\n1\n5 0\n1");
    state.LoadFirstLevel(".\\Levels\\Bad.level");
    ASSERT_EQ(state.checkpoints.size(), 1u);
    // 5 is the level's own trigger; 9 would mean the save's first record had been kept.
    EXPECT_EQ(state.checkpoints[0].triggerX, 5);
    // Taking the saved record, which is marked reached, would have given (1, 2).
    EXPECT_EQ(state.respawnPoint, Vec2(-1, -1));
    EXPECT_TRUE(state.savedTags.empty());
}

} // namespace
