/*
 * Builds levels from short texts and checks what they place, how an entry's overrides change the
 * objects, when unloaded objects go away, and what is reported if a file is missing or a level is
 * too large. Load writes Test.level, loads it through the state and hands back the placed objects.
 * Those pointers belong to the factory and last only until one of its updates removes the object.
 * Tests that compare stderr start the capture before the step that should report.
 */
#include "flow/FlowFixture.h"
#include "objects/GameObject.h"

namespace {

class LevelTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Box is a tree of four objects: the box with sprite 1, a first child with 2 that has a
        // child with 3, and a second child with 4. The numbers all differ, so a value in the wrong
        // place tells which object an override hit.
        content.Write("Objects/Box.txt", "CompTransform 1 2 1 1 0 Sprite 1\n"
                                         "Child Sprite 2 Child Sprite 3 EndChild EndChild\n"
                                         "Child Sprite 4 EndChild ENDFILE\n");
        content.Write("Objects/Plain.txt", "CompTransform 0 0 1 1 0 ENDFILE\n");
    }
    // Loads a level whose body is `body` and returns its placed objects.
    std::vector<GameObject*> Load(const std::string& body) {
        WriteLevel("Test", body);
        state.LoadFirstLevel(LevelPath("Test"));
        // The result is a copy of the level's list, so it keeps its entries, and their order,
        // after the level drops objects from its own.
        return {state.currentLevel.objects.begin(), state.currentLevel.objects.end()};
    }
};

TEST_F(LevelTest, HeaderIsReadAndCameraBlockSkippedWithoutGraphics) {
    // Each checkpoint takes five values: trigger, extra, respawn x and y, flag. The second is thus
    // 100, 7, (30, 40) and reached. WriteLevel puts a camera block before them, which has to be
    // skipped to its end word or these numbers would be misread.
    WriteLevel("Test", "Object .\\Objects\\Plain.txt EndObject ENDFILE",
               "300 0 10 20 0 100 7 30 40 1 EndCheckpoints LionOpen Other EndSaves",
               ".\\Levels\\After.level");
    state.LoadFirstLevel(LevelPath("Test"));
    EXPECT_EQ(state.nextLevelName, ".\\Levels\\After.level");
    ASSERT_EQ(state.checkpoints.size(), 2u);
    EXPECT_EQ(state.checkpoints[1].triggerX, 100);
    EXPECT_EQ(state.checkpoints[1].extra, 7);
    EXPECT_EQ(state.checkpoints[1].respawn, Vec2(30, 40));
    EXPECT_TRUE(state.checkpoints[1].reached);
    EXPECT_EQ(state.savedTags, (std::vector<std::string>{"LionOpen", "Other"}));
    EXPECT_EQ(state.currentLevel.objects.size(), 1u);
    // The second checkpoint is flagged in the level itself, but a flag from there sets no respawn
    // point.
    EXPECT_EQ(state.respawnPoint, Vec2(-1, -1)) << "no save file";
}

// One level body and the sprite values expected in Box's four objects afterwards. An object that
// the body leaves alone keeps its number from 1, 2, 3, 4.
struct OverrideCase {
    const char* label;
    const char* body;
    // Checks on the first placed object of ".\Objects\Box.txt".
    int sprite, child0Sprite, grandchildSprite, child1Sprite;
    int emitter; // -1: none
};

class OverrideTest : public LevelTest, public testing::WithParamInterface<OverrideCase> {};

TEST_P(OverrideTest, AppliesToTheRightObject) {
    const OverrideCase& c = GetParam();
    auto placed = Load(c.body);
    ASSERT_FALSE(placed.empty());
    GameObject* box = placed[0];
    // In the case with a missing object file the box is the second entry, yet still the first
    // placed object, because the failed entry adds nothing to the list.
    ASSERT_EQ(box->name, ".\\Objects\\Box.txt");
    ASSERT_EQ(box->children.size(), 2u);
    EXPECT_EQ(Recording(box, "Sprite")->value, c.sprite);
    EXPECT_EQ(Recording(box->children[0], "Sprite")->value, c.child0Sprite);
    EXPECT_EQ(Recording(box->children[0]->children[0], "Sprite")->value, c.grandchildSprite);
    EXPECT_EQ(Recording(box->children[1], "Sprite")->value, c.child1Sprite);
    RecordingComponent* emitter = Recording(box, "Emitter");
    EXPECT_EQ(emitter ? emitter->value : -1, c.emitter);
    // The count is two for every object in the tree, including those without an override.
    for (GameObject* o : {box, box->children[0], box->children[0]->children[0], box->children[1]})
        EXPECT_EQ(Recording(o, "Sprite")->initCount, 2) << "placed objects are initialised twice";
}

// Child blocks match children by position, so an empty Child EndChild steps over one: in "second
// child" the 40 replaces the 4. A block with no matching child is read up to its own EndChild,
// nested blocks included; in "beyond the last child is skipped" the Sprite 11 after it therefore
// lands on the box. When the input ends before a value, as after the last Sprite of "end of input
// inside an entry", the child keeps its 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverrideTest,
    testing::Values(
        OverrideCase{"none", "Object .\\Objects\\Box.txt EndObject", 1, 2, 3, 4, -1},
        OverrideCase{"existing component rereads", "Object .\\Objects\\Box.txt Sprite 10 EndObject", 10, 2, 3,
                     4, -1},
        OverrideCase{"adds a missing component", "Object .\\Objects\\Box.txt Emitter 5 EndObject", 1, 2, 3, 4,
                     5},
        OverrideCase{"second child",
                     "Object .\\Objects\\Box.txt Child EndChild Child Sprite 40 EndChild EndObject", 1, 2, 3,
                     40, -1},
        OverrideCase{"grandchild",
                     "Object .\\Objects\\Box.txt Child Child Sprite 30 EndChild Sprite 20 EndChild EndObject",
                     1, 20, 30, 4, -1},
        OverrideCase{"beyond the last child is skipped",
                     "Object .\\Objects\\Box.txt Child EndChild Child EndChild Child Sprite 99 Child Sprite "
                     "98 EndChild "
                     "EndChild Sprite 11 EndObject",
                     11, 2, 3, 4, -1},
        OverrideCase{
            "beyond the last grandchild is skipped",
            "Object .\\Objects\\Box.txt Child Child EndChild Child Sprite 77 EndChild Sprite 21 EndChild "
            "EndObject",
            1, 21, 3, 4, -1},
        OverrideCase{"missing object file skips its entry",
                     "Object .\\Objects\\Missing.txt Sprite 66 Child Sprite 65 EndChild EndObject "
                     "Object .\\Objects\\Box.txt Sprite 12 EndObject",
                     12, 2, 3, 4, -1},
        OverrideCase{"end of input inside an entry", "Object .\\Objects\\Box.txt Sprite 13 Child Sprite", 13,
                     2, 3, 4, -1},
        OverrideCase{"other top-level words are skipped", "Junk 1 2 Object .\\Objects\\Box.txt EndObject", 1,
                     2, 3, 4, -1}));

TEST_F(LevelTest, TransformOverrideMovesWithoutASecondTransform) {
    auto placed = Load("Object .\\Objects\\Plain.txt CompTransform 10 20 1 1 0 EndObject ENDFILE");
    ASSERT_EQ(placed.size(), 1u);
    auto* t = placed[0]->Get<CompTransform>();
    // Plain already has a transform, so the override rereads that one. A second would leave two
    // positions for one object.
    EXPECT_EQ(placed[0]->components.size(), 1u);
    EXPECT_EQ(t->position, Vec2(10, 20));
    // The last column of the matrix holds the translation, so it must be rebuilt from the new
    // position and not keep the zeros of the object file.
    EXPECT_EQ(t->matrix[0][2], 10);
    EXPECT_EQ(t->matrix[1][2], 20);
}

TEST_F(LevelTest, ChildLocalTransformOverride) {
    auto placed =
        Load("Object .\\Objects\\Box.txt Child EndChild Child LocalTransform 7 8 2 2 90 EndChild EndObject");
    ASSERT_EQ(placed.size(), 1u);
    // LocalTransform addresses a member of the child object, not one of its components. The empty
    // Child block before it selects the second child.
    const CompTransform& local = placed[0]->children[1]->localTransform;
    EXPECT_EQ(local.position, Vec2(7, 8));
    EXPECT_EQ(local.rotation, 90);
    // Rotation is in degrees: this entry is minus the sine of 90 times the scale, -1 * 2 = -2,
    // compared with a tolerance because the sine is computed in floats.
    EXPECT_NEAR(local.matrix[0][1], -2, 1e-5f);
}

TEST_F(LevelTest, OnlyTopObjectsAreListedAndEndFileStops) {
    auto placed = Load("Object .\\Objects\\Box.txt EndObject Object .\\Objects\\Box.txt EndObject ENDFILE "
                       "Object .\\Objects\\Plain.txt EndObject");
    ASSERT_EQ(placed.size(), 2u);
    // Each box builds four objects, 2 * 4 = 8, while the level lists only the two at the top. The
    // Plain entry behind ENDFILE would have made a ninth.
    EXPECT_EQ(factory.objects.size(), 8u);
    EXPECT_EQ(placed[0]->id, 0);
    // Ids count up from 0 in order of creation, children included: the first box takes 0 to 3, so
    // the second starts at 4.
    EXPECT_EQ(placed[1]->id, 4);
}

TEST_F(LevelTest, UnloadDefersDestructionToTheNextFactoryUpdate) {
    auto placed = Load("Object .\\Objects\\Box.txt EndObject Object .\\Objects\\Plain.txt EndObject");
    state.currentLevel.Unload();
    EXPECT_TRUE(state.currentLevel.objects.empty());
    EXPECT_EQ(factory.objects.size(), 5u) << "still present for the rest of the frame";
    // Four objects from Box and one from Plain. The children are marked too, although the level's
    // list never held them.
    for (auto& [id, object] : factory.objects)
        EXPECT_FALSE(object->alive) << id;
    factory.Update(0.016f);
    EXPECT_TRUE(factory.objects.empty());
}

TEST_F(LevelTest, FactoryUpdateRemovesDestroyedObjectsFromTheLevelList) {
    auto placed = Load("Object .\\Objects\\Plain.txt EndObject Object .\\Objects\\Plain.txt EndObject");
    // The object is queued directly, without telling the level. The factory's update must also
    // take it off the level's list, or a dead pointer would stay there; placed[0] may not be used
    // after that.
    factory.QueueForDestruction(placed[0]);
    factory.Update(0.016f);
    ASSERT_EQ(state.currentLevel.objects.size(), 1u);
    EXPECT_EQ(state.currentLevel.objects.front(), placed[1]);
}

TEST_F(LevelTest, LevelThatDoesNotOpenIsToldAndTheGameGoesToTheStartScreen) {
    // The checkpoint and the tag are here to be noticed if the failed switch left the old header
    // in place.
    WriteLevel("Test", "", "5 0 1 1 0 EndCheckpoints Tag EndSaves", ".\\Levels\\After.level");
    WriteLevel("StartScreen", "Object .\\Objects\\Plain.txt EndObject", "EndCheckpoints EndSaves",
               ".\\Levels\\LoadingToIntro.level");
    state.LoadFirstLevel(LevelPath("Test"));
    // GoToLevel only records the request. The failed open and the move to the start screen both
    // happen in the Update below, so the capture can start after this line.
    state.GoToLevel(LevelPath("Nowhere"));
    testing::internal::CaptureStderr();
    state.Update(0.016f);
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "TALVE: cannot open the level .\\Levels\\Nowhere.level\n");
    EXPECT_EQ(state.GetLevelName(), LevelPath("StartScreen"));
    EXPECT_EQ(state.requestedLevelName, LevelPath("StartScreen")) << "no switch back is pending";
    EXPECT_EQ(state.nextLevelName, ".\\Levels\\LoadingToIntro.level");
    EXPECT_TRUE(state.checkpoints.empty()) << "the header of the level before is not kept";
    EXPECT_EQ(state.currentLevel.objects.size(), 1u);
}

} // namespace

namespace {

class LevelLimitTest : public LevelTest {};

// A level without its player's object file has no player: that is told once, however often
// the level is loaded; other missing object files stay quiet.
TEST_F(LevelLimitTest, MissingPlayerFileIsToldOnce) {
    WriteLevel("Test", "Object .\\Objects\\Player.txt EndObject Object .\\Objects\\Gone.txt EndObject "
                       "Object .\\Objects\\Plain.txt EndObject ENDFILE");
    testing::internal::CaptureStderr();
    state.LoadFirstLevel(LevelPath("Test"));
    // The second load meets the same missing files again. One line in total shows that the
    // player's file is reported once across loads and Gone.txt not at all.
    state.RestartLevel();
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "TALVE: cannot open the object file .\\Objects\\Player.txt; the level has no player\n");
    EXPECT_EQ(state.currentLevel.objects.size(), 1u) << "the rest of the level is placed";
}

// Entries past the limit are read and dropped with one line; the level's end is still found.
TEST_F(LevelLimitTest, ObjectsPastTheLimitAreReadAndDropped) {
    std::string body;
    // An entry is 37 characters long, so 40 for each leaves room for all of them without regrowing
    // the string.
    body.reserve((Factory::MaxLevelObjects + 10) * 40);
    for (size_t i = 0; i < Factory::MaxLevelObjects + 10; ++i)
        body += "Object .\\Objects\\Plain.txt EndObject\n";
    WriteLevel("Test", body + "ENDFILE Object .\\Objects\\Plain.txt EndObject");
    testing::internal::CaptureStderr();
    state.LoadFirstLevel(LevelPath("Test"));
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(state.currentLevel.objects.size(), Factory::MaxLevelObjects);
    // Plain has no children, so one object per kept entry is expected: the ten entries past the
    // limit must not be built and then discarded.
    EXPECT_EQ(factory.objects.size(), Factory::MaxLevelObjects) << "the dropped entries build nothing";
    EXPECT_EQ(told, "TALVE: the level .\\Levels\\Test.level places more than 100000 objects; the rest are "
                    "left out\n");
}

} // namespace
