/*
 * Checks how the factory turns object files into trees of objects with components, and how it
 * takes them down again. Most tests write a short file, let the factory read it, then look at the
 * objects and at a shared journal where recording components log their Init, Destroy and Delete
 * with the owner's id after the @. Destruction has two steps: queueing marks an object dead, and
 * the next Update removes it. The journal outlives a test, so it is emptied in SetUp and again
 * wherever a test cares about one step alone.
 */
#include "objects/Factory.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IRemovalBatch.h"
#include "objects/TestComponents.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

namespace {

class FactoryTest : public testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        factory.Register<CompTransform>();
        // Each of these names gets a recording component that reads one number into value.
        // CompTransform above is the real one, since the transform tests need its arithmetic.
        RegisterRecording(factory, {"Sprite", "PlayerBehavior", "CompAnimation", "Emitter"});
    }
    // Destroys what a test left alive. Where the test has already shut the factory down, this is a
    // second call on an empty factory.
    void TearDown() override { factory.Shutdown(); }

    // Each call overwrites the same file, so a later CreateObject on that path reads the latest
    // text.
    GameObject* Make(const std::string& text) {
        content.Write("Objects/Test.txt", text);
        return factory.CreateObject(".\\Objects\\Test.txt");
    }

    // Declared before the factory and therefore destroyed after it.
    TestContent content;
    Factory factory;
};

TEST_F(FactoryTest, InitialisesComponentsInByteOrderOfTypeNames) {
    GameObject* object = Make("Sprite 1 CompTransform 0 0 1 1 0 PlayerBehavior 2 CompAnimation 3 ENDFILE");
    ASSERT_NE(object, nullptr);
    std::vector<std::string> keys;
    for (auto& [name, component] : object->components)
        keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"CompAnimation", "CompTransform", "PlayerBehavior", "Sprite"}));
    // Four components but three lines: CompTransform is not a recording component and leaves no
    // entry.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Init CompAnimation@0", "Init PlayerBehavior@0", "Init Sprite@0"}));
    EXPECT_EQ(Recording(object, "Sprite")->value, 1);
    EXPECT_EQ(Recording(object, "CompAnimation")->owner, object);
}

TEST_F(FactoryTest, ChildrenAndGrandchildrenGetConsecutiveIdsAndInitialiseDepthFirst) {
    // Ids follow the order in which the Child words are read: the first child is 1, the grandchild
    // inside it 2, and the second child 3. Emitter 4 comes after the inner EndChild and so belongs
    // to the first child again, just as PlayerBehavior 6 belongs to the top.
    GameObject* top = Make("Sprite 1\n"
                           "Child Sprite 2 Child Sprite 3 EndChild Emitter 4 EndChild\n"
                           "Child Sprite 5 EndChild\n"
                           "PlayerBehavior 6 ENDFILE");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(factory.objects.size(), 4u);
    EXPECT_EQ(top->id, 0);
    ASSERT_EQ(top->children.size(), 2u);
    GameObject* child = top->children[0];
    ASSERT_EQ(child->children.size(), 1u);
    GameObject* grandchild = child->children[0];
    EXPECT_EQ(child->id, 1);
    EXPECT_EQ(grandchild->id, 2);
    EXPECT_EQ(top->children[1]->id, 3);
    EXPECT_EQ(grandchild->parent, child);
    EXPECT_EQ(child->parent, top);
    EXPECT_EQ(top->parent, nullptr);
    // A nested object has no file of its own and carries the path of the file that holds the whole
    // tree.
    EXPECT_EQ(grandchild->name, ".\\Objects\\Test.txt");
    EXPECT_EQ(Recording(child, "Emitter")->value, 4);
    EXPECT_EQ(Recording(top, "PlayerBehavior")->value, 6);
    // PlayerBehavior stands last in the file yet is initialised before any child's component, so
    // the tree has been read before the first Init runs. A component's Init can count on its
    // siblings being there.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Init PlayerBehavior@0", "Init Sprite@0", "Init Emitter@1",
                                                   "Init Sprite@1", "Init Sprite@2", "Init Sprite@3"}));
    EXPECT_EQ(factory.nextId, 4);
}

TEST_F(FactoryTest, CompEditorAndUnknownWordsAreSkippedOneByOne) {
    // Skipping passes over a single word and then tries the next one as a name. That is why the 12
    // after Bogus does no harm: it is one more unknown word.
    GameObject* object = Make("CompEditor Unknown Sprite 7 CompEditor Bogus 12 ENDFILE Sprite 9");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->components.size(), 1u);
    EXPECT_EQ(Recording(object, "Sprite")->value, 7) << "reading stops at ENDFILE";
}

TEST_F(FactoryTest, SecondBlockOfTheSameTypeReplacesAndDeletesTheFirst) {
    GameObject* object = Make("Sprite 1 Sprite 2 ENDFILE");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Recording(object, "Sprite")->value, 2);
    // The replaced component goes while the file is still being read, so its Destroy and Delete
    // come before any Init. The size is asserted first because the two index reads need both
    // entries to exist.
    ASSERT_GE(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0], "Destroy Sprite@0");
    EXPECT_EQ(Journal()[1], "Delete Sprite@0");
}

TEST_F(FactoryTest, MissingObjectFileYieldsNullAndUsesNoId) {
    EXPECT_EQ(factory.CreateObject(".\\Objects\\Missing.txt"), nullptr);
    // A failed load takes no id, so the next object would still get 0.
    EXPECT_EQ(factory.nextId, 0);
    EXPECT_TRUE(factory.objects.empty());
}

TEST_F(FactoryTest, FirstRegisteredCreatorIsKept) {
    // SetUp has registered this name already. Both ways of registering are tried on it, and the
    // unchanged pointer shows that neither replaced the creator.
    ComponentCreator* first = factory.creators["Sprite"];
    factory.RegisterCreator("Sprite", new RecordingCreator("Other"));
    factory.Register<CompTransform>("Sprite");
    EXPECT_EQ(factory.creators["Sprite"], first);
}

TEST_F(FactoryTest, TwoObjectsFromOneFileAreIndependent) {
    GameObject* a = Make("Sprite 1 ENDFILE");
    GameObject* b = factory.CreateObject(".\\Objects\\Test.txt");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->id, b->id);
    EXPECT_EQ(a->name, b->name);
    EXPECT_NE(a->Get("Sprite"), b->Get("Sprite"));
}

TEST_F(FactoryTest, QueuedObjectsLiveUntilTheNextUpdate) {
    GameObject* object = Make("Sprite 1 Child Sprite 2 EndChild ENDFILE");
    ASSERT_NE(object, nullptr);
    // From here until Update the object is dead but still listed, so pointers to it stay usable
    // for the rest of the frame.
    factory.QueueForDestruction(object);
    object->QueueChildrenForDestruction();
    factory.QueueForDestruction(object); // queued once only
    EXPECT_FALSE(object->alive);
    // Three requests leave two entries: the object and its child.
    EXPECT_EQ(factory.destroyQueue.size(), 2u);
    EXPECT_EQ(factory.objects.size(), 2u);
    Journal().clear();
    factory.Update(0.016f);
    EXPECT_TRUE(factory.objects.empty());
    EXPECT_TRUE(factory.destroyQueue.empty());
    // The objects go in the order they were queued, and each component is told to Destroy before
    // it is deleted.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Destroy Sprite@0", "Delete Sprite@0", "Destroy Sprite@1",
                                                   "Delete Sprite@1"}));
}

// The factory's batch while it exists; journals the batches it is told of.
class RecordingBatch : public IRemovalBatch {
public:
    RecordingBatch() { Factory::removalBatch = this; }
    // The batch is local to the test body and is gone before TearDown calls Shutdown, so the
    // static pointer has to be cleared or the factory could call a destroyed object.
    ~RecordingBatch() override { Factory::removalBatch = nullptr; }
    void BeginRemovals() override { Journal().push_back("BeginRemovals"); }
    void EndRemovals() override { Journal().push_back("EndRemovals"); }
};

TEST_F(FactoryTest, TheDestructionsOfAnUpdateAndOfShutdownAreOneRemovalBatchEach) {
    RecordingBatch batch;
    // Left out of the queue on purpose, so that Shutdown still has something to destroy.
    Make("Sprite 1 ENDFILE");
    GameObject* queued = Make("Sprite 2 Child Sprite 3 EndChild ENDFILE");
    ASSERT_NE(queued, nullptr);
    factory.QueueForDestruction(queued);
    queued->QueueChildrenForDestruction();
    Journal().clear();
    factory.Update(0.016f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"BeginRemovals", "Destroy Sprite@1", "Delete Sprite@1",
                                                   "Destroy Sprite@2", "Delete Sprite@2", "EndRemovals"}));
    Journal().clear();
    factory.Update(0.016f); // nothing queued: no batch
    factory.Shutdown();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"BeginRemovals", "Destroy Sprite@0", "Delete Sprite@0",
                                                   "EndRemovals"}));
}

TEST_F(FactoryTest, DestroyingAChildAloneDetachesItFromItsParent) {
    GameObject* object = Make("CompTransform 0 0 1 1 0 Child CompTransform 0 0 1 1 0 EndChild ENDFILE");
    ASSERT_NE(object, nullptr);
    // The parent stays and holds a plain pointer to the child, so the Update that deletes the
    // child must also take that pointer out of the parent's list.
    factory.QueueForDestruction(object->children[0]);
    factory.Update(0.016f);
    EXPECT_TRUE(object->children.empty());
    factory.UpdateChildTransforms(); // must not reach the destroyed child
}

TEST_F(FactoryTest, ChildTransformFollowsRotatedScaledParent) {
    // The local offset (10, 0) turned by the parent's 90 degrees is (0, 10), which gives (100,
    // 60); had it been scaled by 3 as well, y would be 80. Rotations add, 90 + 15 = 105, and
    // scales multiply, 3 x 2 = 6 and 3 x 0.5 = 1.5.
    GameObject* parent = Make("CompTransform 100 50 3 3 90\n"
                              "Child CompTransform 0 0 1 1 0 LocalTransform 10 0 2 0.5 15 EndChild ENDFILE");
    ASSERT_NE(parent, nullptr);
    factory.UpdateChildTransforms();
    auto* t = parent->children[0]->Get<CompTransform>();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->position.x, 100, 1e-4f);
    EXPECT_NEAR(t->position.y, 60, 1e-4f) << "the local position is rotated but not scaled";
    EXPECT_NEAR(t->rotation, 105, 1e-4f);
    EXPECT_NEAR(t->scale.x, 6, 1e-5f);
    EXPECT_NEAR(t->scale.y, 1.5f, 1e-5f);
    // The third column of the matrix holds the translation, so it must match the new position.
    EXPECT_NEAR(t->matrix[0][2], 100, 1e-4f) << "the matrix is rebuilt";
    EXPECT_NEAR(t->matrix[1][2], 60, 1e-4f);
}

TEST_F(FactoryTest, LocalTransformReadsTheSameFiveNumbersAsCompTransform) {
    GameObject* object = Make("Child LocalTransform 1 2 3 4 5 CompTransform 1 2 3 4 5 EndChild ENDFILE");
    ASSERT_NE(object, nullptr);
    GameObject* child = object->children[0];
    auto* t = child->Get<CompTransform>();
    // Both blocks parse the same words, so exact comparison is fitting; the isLocal flag is what
    // tells the two apart.
    EXPECT_EQ(child->localTransform.position, t->position);
    EXPECT_EQ(child->localTransform.scale, t->scale);
    EXPECT_EQ(child->localTransform.rotation, t->rotation);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(child->localTransform.matrix[r][c], t->matrix[r][c]);
    EXPECT_TRUE(child->localTransform.isLocal);
    EXPECT_FALSE(t->isLocal);
}

TEST_F(FactoryTest, TruncatedObjectFilesStop) {
    // The texts break off after a name, inside nested children or among the numbers of a
    // transform. Reading has to finish although ENDFILE never comes, and it still yields an
    // object: a null result is for a file that cannot be opened.
    const char* cases[] = {"",
                           "Sprite",
                           "Sprite 1 Child",
                           "Child Child Child Sprite",
                           "CompTransform 1 2",
                           "CompTransform x y",
                           "LocalTransform 1",
                           "Child LocalTransform 1 2 3 4"};
    for (const char* text : cases) {
        GameObject* object = Make(text);
        EXPECT_NE(object, nullptr) << text;
    }
}

} // namespace

#include "engine/Engine.h"

#include <memory>

namespace {

// The engine's constructor may create every system; the factory used is whichever is current.
TEST(FactoryLatch, EachDestructionRearmsTheNextLevelLatch) {
    Engine engine;
    // Made if the engine left no current factory; the reference below relies on the constructor
    // setting gFactory. Being declared after the engine, it is also destroyed before it.
    std::unique_ptr<Factory> own;
    if (!gFactory)
        own = std::make_unique<Factory>();
    Factory& factory = *gFactory;
    auto* object = new GameObject();
    // The object is entered by hand under the next free id, with no file and no components, so the
    // test needs nothing registered. The factory destroys it later.
    const int id = object->id = factory.nextId++;
    factory.objects[id] = object;

    // Starts with the latch off to show which step sets it: neither an empty Update nor queueing
    // does, but the Update that destroys the object does.
    engine.nextLevelArmed = false;
    factory.Update(0.016f);
    EXPECT_FALSE(engine.nextLevelArmed) << "nothing destroyed, nothing re-armed";
    factory.QueueForDestruction(object);
    EXPECT_FALSE(engine.nextLevelArmed);
    factory.Update(0.016f);
    EXPECT_TRUE(engine.nextLevelArmed);
    EXPECT_EQ(factory.objects.count(id), 0u);
}

} // namespace

namespace {

TEST_F(FactoryTest, DeeplyNestedChildrenStopAtTheDepthLimit) {
    // Far more levels than the factory allows. Those beyond the limit make no objects, so the
    // count is MaxChildDepth plus the top object. The skipped part must pair each nested Child
    // with its own EndChild; stopping at the first EndChild would leave the rest to close outer
    // blocks too early, and Sprite 2 would not end up on the top object.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "Child ";
    text += "Sprite 1";
    for (int i = 0; i < 100000; ++i)
        text += " EndChild";
    text += " Sprite 2 ENDFILE";
    GameObject* object = Make(text);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(factory.objects.size(), static_cast<size_t>(Factory::MaxChildDepth) + 1);
    EXPECT_EQ(Recording(object, "Sprite")->value, 2) << "the skipped block ends at its own EndChild";
}

} // namespace
