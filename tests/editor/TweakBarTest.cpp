/*
 * Checks how a tweak bar arranges entries in groups and how it reads and writes the variables
 * behind them. The Add wrappers put an entry on a bar and, when a group is named, record a
 * definition string for it; PlaceGroup records one that puts a group inside another. The tests
 * then read the outcome through EntriesInOrder and GroupPath. Values stay in the caller's
 * variables, which therefore have to live as long as the entries are used. The order of calls
 * matters: a group name used again after its group was placed stands for a new group.
 */
#include "editor/TweakBar.h"
#include "editor/TweakWrappers.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Callbacks that only fill the wrappers' parameters. The test using them looks at definitions and
// paths, so no value or press matters.
void Nothing(void*) {}
void GetNothing(void* value, void*) {
    *static_cast<float*>(value) = 0;
}
void SetNothing(const void*, void*) {}

// One wrapper call behind a common signature, so that wrappers with different parameters can share
// a table. `name` only labels a failure.
struct WrapperCase {
    const char* name;
    std::function<void(TweakBar*, const std::string& group)> add;
    const char* expected; // with group "G"
};

// Every wrapper's definition string, and none for an empty group (the entry stays at the top).
TEST(TweakWrappers, DefinitionStringsAndTheEmptyGroup) {
    // Static, so that the lambdas below can use them without capturing anything.
    static bool b;
    static float f;
    static int i;
    static std::string s;
    const std::vector<WrapperCase> cases = {
        {"AddBool", [](TweakBar* bar, const std::string& g) { AddBool(bar, "L", &b, g); }, "Bar/L group=G"},
        {"AddFloat", [](TweakBar* bar, const std::string& g) { AddFloat(bar, "L", &f, g); }, "Bar/L group=G"},
        {"AddFloat read-only", [](TweakBar* bar, const std::string& g) { AddFloat(bar, "L", &f, g, true); },
         "Bar/L group=G"},
        {"AddInt", [](TweakBar* bar, const std::string& g) { AddInt(bar, "L", &i, g); }, "Bar/L group=G"},
        {"AddString", [](TweakBar* bar, const std::string& g) { AddString(bar, "L", &s, g); },
         "Bar/L group=G"},
        {"AddFloatAccessor",
         [](TweakBar* bar, const std::string& g) {
             AddFloatAccessor(GetNothing, nullptr, bar, "L", SetNothing, g);
         },
         "Bar/L group=G"},
        {"AddIntAccessor",
         [](TweakBar* bar, const std::string& g) {
             AddIntAccessor(GetNothing, nullptr, bar, "L", SetNothing, g);
         },
         "Bar/L group=G"},
        {"AddButton", [](TweakBar* bar, const std::string& g) { AddButton(Nothing, bar, "L", nullptr, g); },
         "Bar/L group= G"},
    };
    for (const WrapperCase& c : cases) {
        // A new bar for each half of a case, so that the whole definition list can be compared and
        // a surplus string fails too.
        TweakBar grouped("Bar");
        c.add(&grouped, "G");
        ASSERT_EQ(grouped.Definitions(), std::vector<std::string>{c.expected}) << c.name;
        // The button's string has a space after the equals sign and the others have none. Both
        // forms must lead to the group G, without the space in its name.
        EXPECT_EQ(grouped.GroupPath(*grouped.EntriesInOrder().at(0)), "G") << c.name;

        TweakBar top("Bar");
        c.add(&top, "");
        EXPECT_TRUE(top.Definitions().empty()) << c.name;
        ASSERT_EQ(top.EntriesInOrder().size(), 1u) << c.name;
        EXPECT_EQ(top.GroupPath(*top.EntriesInOrder()[0]), "") << c.name;
    }
    // Unlike an entry, a group placed under an empty name does record a definition. The strings
    // are kept even though this bar has no entries at all.
    TweakBar bar("Bar");
    PlaceGroup("G", "P", &bar);
    PlaceGroup("H", "", &bar);
    EXPECT_EQ(bar.Definitions(), (std::vector<std::string>{"Bar/G group= P", "Bar/H group= "}));
}

TEST(TweakBar, GroupsNestAsTheyArePlacedAndTheBarOrderFollowsThem) {
    TweakBar bar("B");
    float x = 0, y = 0, angle = 0;
    // PositionY is added after AngleDeg but listed before it: its group Position was opened first,
    // and a group's entries stay together.
    AddFloat(&bar, "PositionX", &x, "Position");
    AddFloat(&bar, "AngleDeg", &angle, "Angle");
    AddFloat(&bar, "PositionY", &y, "Position");
    // Groups are placed from the inside out. Transform holds no entry of its own and is first
    // named here as a parent, then placed in Components, taking Position and Angle along.
    PlaceGroup("Position", "Transform", &bar);
    PlaceGroup("Angle", "Transform", &bar);
    PlaceGroup("Transform", "Components", &bar);

    std::vector<std::string> labels, paths;
    for (const TweakBar::Entry* e : bar.EntriesInOrder()) {
        labels.push_back(e->label);
        paths.push_back(bar.GroupPath(*e));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"PositionX", "PositionY", "AngleDeg"}));
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Components/Transform/Position", "Components/Transform/Position",
                                        "Components/Transform/Angle"}));
    EXPECT_FALSE(bar.Define("Other/PositionX group=Angle")) << "another bar's definition";
    // Position already lies inside Transform, so this would close a loop. The refusal must also
    // leave the earlier path as it was, which the next check reads.
    EXPECT_FALSE(bar.Define("B/Transform group= Position")) << "a group cannot go inside itself";
    EXPECT_EQ(bar.GroupPath(*bar.EntriesInOrder()[0]), "Components/Transform/Position");

    bar.RemoveAllVars();
    EXPECT_TRUE(bar.EntriesInOrder().empty());
    EXPECT_TRUE(bar.Definitions().empty());
}

// An entry and a group may share a name ("Mass" in group "Mass"): each definition finds the right one.
TEST(TweakBar, AnEntryAndAGroupOfTheSameName) {
    TweakBar bar("B");
    float mass = 0, vx = 0;
    AddFloat(&bar, "VelocityX", &vx, "Velocity");
    AddFloat(&bar, "Mass", &mass, "Mass");
    // By now Mass names both an entry and a group. If the second placement moved the entry, its
    // path would end at Physics and lack the last Mass.
    PlaceGroup("Velocity", "Physics", &bar);
    PlaceGroup("Mass", "Physics", &bar);
    PlaceGroup("Physics", "Components", &bar);
    auto entries = bar.EntriesInOrder();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(bar.GroupPath(*entries[1]), "Components/Physics/Mass");
}

// Two entries with one label keep their own values and their own groups.
TEST(TweakBar, DuplicateLabelsStayApart) {
    TweakBar bar("B");
    float first = 1, second = 2;
    // One group name is the beginning of the other, so names have to be compared whole. The second
    // definition carries the same label as the first and must reach the newer entry.
    AddFloat(&bar, "PositionX111", &first, "Keyframe111");
    AddFloat(&bar, "PositionX111", &second, "Keyframe111b");
    auto entries = bar.EntriesInOrder();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(bar.GroupPath(*entries[0]), "Keyframe111");
    EXPECT_EQ(bar.GroupPath(*entries[1]), "Keyframe111b");
    // Writing goes through to the variable of the entry passed in, not to the first one with that
    // label: `second` becomes 7 and `first` stays 1.
    EXPECT_TRUE(bar.SetValue(*entries[1], 7));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 7);
    EXPECT_EQ(bar.ValueOf(*entries[0]), 1);
}

TEST(TweakBar, ReadOnlyEntriesAreNotWrittenAndButtonsArePressedByLabel) {
    TweakBar bar("B");
    float value = 3;
    AddFloat(&bar, "Max", &value, "", true);
    EXPECT_FALSE(bar.SetValue(*bar.EntriesInOrder()[0], 9));
    EXPECT_EQ(value, 3);

    // Static so that the lambdas can reach it without a capture, and set to 0 separately because a
    // static keeps its value if the test runs again in one process.
    static int presses;
    presses = 0;
    AddButton([](void* data) { presses += *static_cast<int*>(data); }, &bar, "Go", &presses, "G");
    // Each button has its own data pointer. Pressing Step adds 5 to 0; had it been handed Go's
    // pointer, it would have added `presses` to itself and left 0.
    int step = 5;
    AddButton([](void* data) { presses += *static_cast<int*>(data); }, &bar, "Step", &step, "G");
    EXPECT_TRUE(bar.PressButton("Step"));
    EXPECT_EQ(presses, 5);
    EXPECT_FALSE(bar.PressButton("Missing"));
}

} // namespace

namespace {

// Two components that name a group alike ("Velocity" of the physics and of the emitter) each
// keep their own group once the first has been placed.
TEST(TweakBar, AGroupNameUsedAgainAfterItWasPlacedOpensANewGroup) {
    TweakBar bar("B");
    float vx = 0, minVx = 0;
    AddFloat(&bar, "VelocityX", &vx, "Velocity");
    PlaceGroup("Velocity", "Physics", &bar);
    PlaceGroup("Physics", "Components", &bar);
    // Velocity was placed in Physics above, so this opens a second group of that name. If it
    // joined the first, the next placement would carry VelocityX off to Emitter/Particle as well.
    AddFloat(&bar, "MinVelX", &minVx, "Velocity");
    PlaceGroup("Velocity", "Particle", &bar);
    PlaceGroup("Particle", "Emitter", &bar);
    auto entries = bar.EntriesInOrder();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(bar.GroupPath(*entries[0]), "Components/Physics/Velocity");
    EXPECT_EQ(bar.GroupPath(*entries[1]), "Emitter/Particle/Velocity");
}

} // namespace

namespace {

// A float field shows the shortest text that reads back as the same float, so that 0.12 is
// not shown as 0.119999997 and leaving the field unchanged changes nothing.
TEST(TweakBar, AFloatShowsTheShortestTextThatReadsBackTheSame) {
    // The float just above 1 needs eight digits, since "1" would read back as 1 itself. Negative
    // zero is shown without its sign, and the comparison below accepts that because 0 equals -0.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.12f, "0.12"},
                 {700.0f, "700"},
                 {-0.5f, "-0.5"},
                 {0.0f, "0"},
                 {-0.0f, "0"},
                 {1e-6f, "1e-06"},
                 {123456.7f, "123456.7"},
                 {std::nextafter(1.0f, 2.0f), "1.0000001"},
                 {1e-20f, "1e-20"}};
    for (const Case& c : cases) {
        TweakBar bar("B");
        float value = c.value;
        AddFloat(&bar, "F", &value, "", false);
        const TweakBar::Entry& entry = *bar.EntriesInOrder()[0];
        EXPECT_EQ(bar.ValueText(entry), c.text) << c.text;
        // Does what leaving an unchanged field does: the shown text is written back. The value is
        // then compared exactly, with no tolerance, so a single lost digit that matters fails.
        ASSERT_TRUE(bar.SetText(entry, bar.ValueText(entry)));
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace
