// One description of a component's values makes its block, its dump and its bar rows.
#include "objects/FieldList.h"
#include "editor/WordWriter.h"
#include "objects/JsonWriter.h"
#include "objects/TextSerializer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Values {
    Vec2 where{1, 2};
    float mass = 3;
    int count = 4;
    std::string name = "n";
    float derived = 9;
    float scaleX = 1, scaleY = 1;

    FieldList Fields() {
        FieldList fields("Thing");
        fields.Pair(where, "WhereX", "WhereY", "Where", "where");
        fields.Float(mass, "Mass", "Mass", "mass").WrittenAsZero(1000000);
        fields.Int(count, "Count", "Count", nullptr);
        fields.Word(name, "Name", "Where", "name");
        fields.Float(derived, "", "", "derived").NotInFile();
        return fields;
    }
};

TEST(FieldList, TheBlockIsReadAndWrittenInItsOrder) {
    Values v;
    TextSerializer reader;
    reader.OpenText("10 20 0 7 box next");
    v.Fields().Read(reader);
    EXPECT_EQ(v.where.x, 10);
    EXPECT_EQ(v.where.y, 20);
    EXPECT_EQ(v.mass, 0);
    EXPECT_EQ(v.count, 7);
    EXPECT_EQ(v.name, "box");
    EXPECT_EQ(v.derived, 9) << "not in the block";
    std::string rest;
    reader.ReadString(rest);
    EXPECT_EQ(rest, "next") << "reads its block and no more";

    v.mass = 1000000;
    WordWriter writer;
    v.Fields().Write(writer, "Thing");
    EXPECT_EQ(writer.words, (std::vector<std::string>{"Thing", "10", "20", "0", "7", "box"}));
}

TEST(FieldList, RowsInTheirGroupsThenTheGroupsInTheComponentsGroup) {
    Values v;
    TweakBar bar("Bar");
    v.Fields().AddRows(&bar);
    std::vector<std::string> labels;
    for (const TweakBar::Entry* e : bar.EntriesInOrder())
        labels.push_back(e->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"WhereX", "WhereY", "Name", "Mass", "Count"}));
    EXPECT_EQ(bar.Definitions(), (std::vector<std::string>{"Bar/WhereX group=Where", "Bar/WhereY group=Where",
                                                           "Bar/Mass group=Mass", "Bar/Count group=Count",
                                                           "Bar/Name group=Where", "Bar/Where group= Thing",
                                                           "Bar/Mass group= Thing", "Bar/Count group= Thing",
                                                           "Bar/Thing group= Components"}));
    EXPECT_EQ(bar.GroupPath(*bar.EntriesInOrder()[2]), "Components/Thing/Where");
}

TEST(FieldList, TheDumpHasTheFieldsWithAKeyAndRowsCanGoThroughAccessors) {
    Values v;
    JsonWriter w;
    w.BeginObject();
    v.Fields().Dump(w);
    w.EndObject();
    EXPECT_EQ(w.Str(), R"({"where":[1,2],"mass":3,"name":"n","derived":9})");

    FieldList through("T");
    through.Pair(v.where, "X", "Y", "G", nullptr)
        .Through([](void* out, void*) { *static_cast<float*>(out) = 42; },
                 [](const void*, void* c) { static_cast<Values*>(c)->count = -1; }, &v,
                 [](void* out, void*) { *static_cast<float*>(out) = 43; }, [](const void*, void*) {});
    TweakBar bar("Bar");
    through.AddRows(&bar);
    ASSERT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.ValueOf(bar.At(0)), 42);
    EXPECT_EQ(bar.ValueOf(bar.At(1)), 43);
    EXPECT_TRUE(bar.SetValue(bar.At(0), 5));
    EXPECT_EQ(v.count, -1) << "set through the accessor";
    EXPECT_EQ(v.where.x, 1) << "not written directly";
}

} // namespace
