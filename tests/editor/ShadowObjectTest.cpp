// The editor's copy of a placed object is the object the game loads from the same object file
// and level entry: the same blocks with the same values, the same children in the same order.
#include "editor/ShadowObject.h"
#include "editor/WordWriter.h"
#include "objects/CompTransform.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The same file as the Objects/Test.txt written through `content`, named the way a level entry
// names it.
const char* const ObjectFile = ".\\Objects\\Test.txt";

// Splits at any whitespace, giving the word list that Build takes as overrides. Empty text gives
// an empty list, so a case without overrides needs no special path.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// An object as words: each component's type and values in type order, then each child in
// braces, starting with its local transform.
std::string Describe(GameObject* object) {
    std::string text;
    // `type` is written in place of the writer's first word, so the loop starts at 1.
    // CompTransform and Marker are one class here, and only the name passed in tells their blocks
    // apart.
    auto append = [&text](Component* component, const std::string& type) {
        WordWriter writer;
        component->Serialize(writer);
        text += (text.empty() || text.back() == '{' ? "" : " ") + type;
        for (size_t i = 1; i < writer.words.size(); ++i)
            text += " " + writer.words[i];
    };
    // The top object has no parent and so gets no LocalTransform, while a child shows one even
    // where its block never gave it, as 0 0 1 1 0.
    if (object->parent)
        append(&object->localTransform, "LocalTransform");
    for (const auto& [type, component] : object->components)
        append(component, type);
    for (GameObject* child : object->children)
        text += " {" + Describe(child) + "}";
    return text;
}

class ShadowObjectTest : public testing::Test {
protected:
    void SetUp() override {
        factory.Register<CompTransform>("CompTransform");
        factory.Register<CompTransform>("Marker"); // a second block type with values of its own
    }
    void TearDown() override { factory.Shutdown(); }

    // The object the game places for a level entry of ObjectFile with these overrides.
    GameObject* Placed(const std::string& overrides) {
        // Puts the words together as they stand in a level after the word Object: the file, the
        // overrides, then the EndObject that closes the entry.
        TextSerializer level;
        level.OpenText(std::string(ObjectFile) + " " + overrides + " EndObject");
        return factory.ReadLevelObject(level);
    }

    // Declared before the factory, so it is made first and destroyed last.
    TestContent content;
    Factory factory;
};

TEST_F(ShadowObjectTest, TheCopyIsTheObjectTheGameLoads) {
    // In the case with a grandchild, the overrides pair with the children by position. The first
    // child's LocalTransform 1 2 becomes 9 9 and its Marker 1 stays, as no override names it; the
    // grandchild's Marker goes from 2 to 5. The empty Child EndChild leaves the second child alone
    // but still takes its place in the order.
    struct Case {
        const char* what;
        const char* body;
        const char* overrides;
        const char* object;
    } cases[] = {
        {"the level's values over the file's", "CompTransform 1 2 1 1 0 ENDFILE", "CompTransform 7 8 1 1 0",
         "CompTransform 7 8 1 1 0"},
        {"a block the level adds", "CompTransform 0 0 1 1 0 ENDFILE", "Marker 4 4 4 4 4",
         "CompTransform 0 0 1 1 0 Marker 4 4 4 4 4"},
        {"the later of two blocks of a type", "Marker 1 1 1 1 1 Marker 2 2 2 2 2 ENDFILE", "",
         "Marker 2 2 2 2 2"},
        {"editor marks and unknown words skipped", "CompEditor Unknown Marker 1 2 3 4 5 ENDFILE", "",
         "Marker 1 2 3 4 5"},
        {"children and a grandchild, overridden in order",
         "CompTransform 0 0 1 1 0 Child LocalTransform 1 2 1 1 0 Marker 1 1 1 1 1 Child Marker 2 2 2 2 2 "
         "EndChild EndChild Child Marker 3 3 3 3 3 EndChild ENDFILE",
         "Child LocalTransform 9 9 1 1 0 Child Marker 5 5 5 5 5 EndChild EndChild Child EndChild",
         "CompTransform 0 0 1 1 0 {LocalTransform 9 9 1 1 0 Marker 1 1 1 1 1 {LocalTransform 0 0 1 1 0 "
         "Marker 5 5 5 5 5}} {LocalTransform 0 0 1 1 0 Marker 3 3 3 3 3}"},
        {"an override of a child the object lacks skipped whole", "Marker 1 1 1 1 1 ENDFILE",
         "Child Marker 5 5 5 5 5 Child EndChild EndChild Marker 6 6 6 6 6", "Marker 6 6 6 6 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both Build and Placed read this path, so the case's body has to be written before either
        // is called.
        content.Write("Objects/Test.txt", c.body);
        ShadowObject copy;
        ASSERT_TRUE(copy.Build(ObjectFile, Words(c.overrides)));
        GameObject* placed = Placed(c.overrides);
        ASSERT_NE(placed, nullptr);
        // Each side is held against the written-out text and not only against the other, so a
        // mistake that both readers share still fails.
        EXPECT_EQ(Describe(placed), c.object) << "the game's object";
        EXPECT_EQ(Describe(copy.Top()), c.object) << "the editor's copy";
    }
}

TEST_F(ShadowObjectTest, DeepChildrenStopAtTheGamesDepth) {
    std::string body, overrides;
    // Six levels more than the limit are opened first and closed afterwards, so each child lies
    // inside the one before. The file's markers are positive and the overrides' negative, which
    // lets the last comparison show whose values a child ended up with.
    for (int depth = 1; depth <= Factory::MaxChildDepth + 6; ++depth) {
        body += "Child Marker " + std::to_string(depth) + " 0 1 1 0 ";
        overrides += "Child Marker " + std::to_string(-depth) + " 0 1 1 0 ";
    }
    for (int depth = 1; depth <= Factory::MaxChildDepth + 6; ++depth) {
        body += "EndChild ";
        overrides += "EndChild ";
    }
    // This Marker is the only one outside the children. A reader that lost count of the EndChild
    // words beyond the limit would give it to a child or drop it, and the top object would have
    // none.
    content.Write("Objects/Test.txt", body + "Marker 0 0 1 1 0 ENDFILE");
    ShadowObject copy;
    ASSERT_TRUE(copy.Build(ObjectFile, Words(overrides)));
    // Counts the steps below the top object, which is itself depth 0. Following the first child is
    // enough, as no object here has more than one.
    int depth = 0;
    for (GameObject* object = copy.Top(); !object->children.empty(); object = object->children[0])
        ++depth;
    EXPECT_EQ(depth, Factory::MaxChildDepth);
    EXPECT_NE(copy.Top()->Get("Marker"), nullptr) << "the words after the skipped children are read";
    EXPECT_EQ(Describe(copy.Top()), Describe(Placed(overrides)));
}

// A failed Build is told by its result, and Top stays null, so a caller has to check before using
// the object.
TEST_F(ShadowObjectTest, AMissingObjectFileBuildsNothing) {
    ShadowObject copy;
    EXPECT_FALSE(copy.Build(".\\Objects\\Missing.txt", {}));
    EXPECT_EQ(copy.Top(), nullptr);
}

} // namespace
