// One description of a component's values makes its block, its dump and its bar rows.
#include "objects/FieldList.h"
#include "editor/WordWriter.h"
#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"
#include "objects/LinkedObject.h"
#include "objects/TextSerializer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Values has one member for each kind of field under test. The defaults differ from the words the
// tests read in, so a value that was not read shows up as its old number.
struct Values {
    Vec2 where{1, 2};
    float mass = 3;
    int count = 4;
    std::string name = "n";
    float derived = 9;
    float scaleX = 1, scaleY = 1;

    // The list refers to the members instead of copying them: Read() changes them and Write() sees
    // later changes. The object must therefore outlive the list. The order of the calls here is
    // the order of the words in the block.
    FieldList Fields() {
        FieldList fields("Thing");
        fields.Pair(where, "WhereX", "WhereY", "Where", "where");
        // The mapping works on writing alone: a mass of 1000000 becomes the word 0, while a 0 read
        // in stays 0.
        fields.Float(mass, "Mass", "Mass", "mass").WrittenAsZero(1000000);
        // The null key keeps count out of the dump, though it still has its word in the block and
        // its row in the bar.
        fields.Int(count, "Count", "Count", nullptr);
        fields.Word(name, "Name", "Where", "name");
        // Empty label and group give this value no bar row, and NotInFile() takes it out of both
        // reading and writing, so the dump is the one place where it appears.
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

    // The block just read left mass at 0, which would be written as 0 anyway. Setting 1000000
    // first makes the expected "0" prove the conversion.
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
    // Name is added last but belongs to Where, so display order pulls it up behind WhereX and
    // WhereY, ahead of Mass and Count.
    EXPECT_EQ(labels, (std::vector<std::string>{"WhereX", "WhereY", "Name", "Mass", "Count"}));
    // Definitions keep the order of adding, so Name's row comes fifth here. The groups follow,
    // each placed once in Thing by first appearance, although Where holds three rows. Thing itself
    // goes into Components last.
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

    // For a pair, Through() takes getter and setter of the first value, the client pointer, then
    // getter and setter of the second. A getter writes its result to the first argument. The first
    // setter ignores the value it is given and marks count instead, so the test can tell a call to
    // it from a direct write to where.x.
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

// A block with a list of records: a name, then the records (a weight opening each, then a
// word and a flag), then an end word.
struct Shelf {
    struct Item {
        float weight = 0;
        std::string label;
        bool fragile = false;
    };
    std::string name;
    std::vector<Item> items;
    std::vector<int> closed; // the records close() was given
    // Fields() copies this flag into the list it builds, so it has to be set before Fields() is
    // called.
    bool wholeRecordsOnly = false;
    int mostItems = 100;

    // These fields refer to elements of items, so the list is good only until the vector grows or
    // drops that element. That is why the record callback builds a new one for an index on
    // request. The index in labels and groups keeps the rows apart: record 0 gives Weight0 and
    // Label0 in Item0.
    FieldList ItemFields(int i) {
        const std::string n = std::to_string(i);
        FieldList fields("");
        fields.Float(items[i].weight, "Weight" + n, "Item" + n, nullptr);
        fields.Word(items[i].label, "Label" + n, "Item" + n, nullptr);
        fields.Flag(items[i].fragile, "", "", nullptr);
        return fields;
    }
    // The callbacks capture this, so the shelf must stay in place while the list is in use.
    // Reading makes records through open(), whereas writing and bar rows go through the existing
    // ones by count() and record().
    FieldList Fields() {
        FieldList::Records list;
        list.endWord = "EndShelf";
        list.wholeRecordsOnly = wholeRecordsOnly;
        list.count = [this] { return static_cast<int>(items.size()); };
        list.record = [this](int i) { return ItemFields(i); };
        // With no opener set, the word passed in is also the record's first value and is parsed as
        // the weight afterwards, so it can be ignored here. The returned index tells record()
        // which item to fill.
        list.open = [this](const std::string&) {
            items.emplace_back();
            return static_cast<int>(items.size()) - 1;
        };
        // This runs once a record has been read. Trimming here, not in open(), lets the words of a
        // surplus record be consumed: with mostItems at 1, the second item makes the size 2 and is
        // popped, yet its index 1 is still noted in closed.
        list.close = [this](int i) {
            closed.push_back(i);
            if (static_cast<int>(items.size()) > mostItems)
                items.pop_back();
        };
        FieldList fields("Shelf");
        fields.Word(name, "Name", "Shelf", nullptr);
        fields.List(std::move(list));
        return fields;
    }
    std::vector<std::string> Written() {
        WordWriter writer;
        Fields().Write(writer, "Shelf");
        return writer.words;
    }
};

// Takes one word from the reader, so it shows where the previous Read() stopped and moves the
// position on.
std::string Rest(TextSerializer& reader) {
    std::string rest;
    reader.ReadString(rest);
    return rest;
}

TEST(FieldList, ARecordListIsReadUpToItsEndWordAndWrittenSo) {
    Shelf shelf;
    TextSerializer reader;
    // "2.5" is not the end word, so it opens item 0 as its weight, and cup and 1 complete it. "7"
    // opens item 1 in the same way. EndShelf is consumed without opening a record.
    reader.OpenText("top 2.5 cup 1 7 plate 0 EndShelf next");
    shelf.Fields().Read(reader);
    EXPECT_EQ(shelf.name, "top");
    ASSERT_EQ(shelf.items.size(), 2u);
    EXPECT_EQ(shelf.items[0].weight, 2.5f) << "the word that opens a record is its first value";
    EXPECT_EQ(shelf.items[0].label, "cup");
    EXPECT_TRUE(shelf.items[0].fragile);
    EXPECT_EQ(shelf.items[1].weight, 7);
    EXPECT_FALSE(shelf.items[1].fragile);
    EXPECT_EQ(shelf.closed, (std::vector<int>{0, 1}));
    EXPECT_EQ(Rest(reader), "next") << "reads its block and no more";
    EXPECT_EQ(shelf.Written(),
              (std::vector<std::string>{"Shelf", "top", "2.5", "cup", "1", "7", "plate", "0", "EndShelf"}));
}

TEST(FieldList, ARecordListEndsWithTheInput) {
    struct Case {
        const char* text;
        bool wholeRecordsOnly;
        size_t items;
        const char* why;
    };
    // The second and third cases share one text: the final 4 either opens a record whose label and
    // flag keep their defaults, or is ignored because nothing follows it. In the fourth, mug
    // follows the 4, so the record is opened even though its flag is missing.
    const Case cases[] = {
        {"top 1 cup 1", false, 1, "no end word"},
        {"top 1 cup 1 4", false, 2, "the last record begun is kept"},
        {"top 1 cup 1 4", true, 1, "a word last in the input opens no record"},
        {"top 1 cup 1 4 mug", true, 2, "a record begun before the end is kept"},
        {"top", false, 0, "no records"},
    };
    for (const Case& c : cases) {
        Shelf shelf;
        shelf.wholeRecordsOnly = c.wholeRecordsOnly;
        TextSerializer reader;
        reader.OpenText(c.text);
        shelf.Fields().Read(reader);
        EXPECT_EQ(shelf.items.size(), c.items) << c.text << ": " << c.why;
    }
}

TEST(FieldList, RecordsPastTheMostKeptAreReadAndDropped) {
    Shelf shelf;
    shelf.mostItems = 1;
    TextSerializer reader;
    reader.OpenText("top 1 cup 0 2 plate 1 EndShelf next");
    shelf.Fields().Read(reader);
    ASSERT_EQ(shelf.items.size(), 1u);
    EXPECT_EQ(shelf.items[0].label, "cup");
    EXPECT_EQ(Rest(reader), "next");
}

// Records opened by a fixed word, where other words are passed over; and a counted list, of
// whose words open() keeps some.
TEST(FieldList, OpenersAndCounts) {
    std::vector<float> points;
    FieldList::Records opened;
    opened.endWord = "End";
    // An opener is a marker and not a value: the number after "point" is what fills the record.
    // Between records, "other" matches neither opener nor end word and is skipped.
    opened.opener = "point";
    opened.count = [&] { return static_cast<int>(points.size()); };
    opened.record = [&](int i) {
        FieldList f("");
        f.Float(points[i], "", "", nullptr);
        return f;
    };
    opened.open = [&](const std::string& word) {
        EXPECT_EQ(word, "point");
        // The element must exist before record() can refer to it; the 0 is replaced when the
        // number is read.
        points.push_back(0);
        return static_cast<int>(points.size()) - 1;
    };
    std::vector<std::string> kept;
    int count = 0;
    FieldList::Records counted;
    // A counted list starts with its number of words and needs no end word. The number read is
    // stored in count, separately from how many records are kept.
    counted.countRead = &count;
    counted.count = [&] { return static_cast<int>(kept.size()); };
    counted.record = [&](int i) {
        FieldList f("");
        f.Word(kept[i], "", "", nullptr);
        return f;
    };
    counted.open = [&](const std::string& word) {
        // Returning -1 refuses the word without making a record. It still uses up one of the
        // counted words, so "3 keep drop kept" ends after kept with two entries.
        if (word[0] != 'k')
            return -1;
        kept.push_back(word);
        return static_cast<int>(kept.size()) - 1;
    };
    FieldList fields("");
    fields.List(opened).List(counted);

    TextSerializer reader;
    reader.OpenText("point 3 other point 4 End 3 keep drop kept next");
    fields.Read(reader);
    EXPECT_EQ(points, (std::vector<float>{3, 4}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(kept, (std::vector<std::string>{"keep", "kept"}));
    EXPECT_EQ(Rest(reader), "next") << "the count bounds the words read";
    // The number written comes from count(), which is 2 here, and not from the 3 that was read.
    // Otherwise the block would promise a word it does not have.
    WordWriter writer;
    fields.Write(writer, "T");
    EXPECT_EQ(writer.words,
              (std::vector<std::string>{"T", "point", "3", "point", "4", "End", "2", "keep", "kept"}));
}

// A word that stands for an int, through the component's own reading and writing, and a
// word that is always the same.
TEST(FieldList, CodedWordsAndLiterals) {
    int size = 0;
    // The two directions are not symmetrical: an unknown word is read as -1, and make() below
    // turns everything except 2 into "small".
    auto read = [](const std::string& word, void* client) {
        *static_cast<int*>(client) = word == "big" ? 2 : word == "small" ? 1 : -1;
    };
    auto make = [](const void* client) -> std::string {
        return *static_cast<const int*>(client) == 2 ? "big" : "small";
    };
    FieldList fields("");
    // The literal takes up one word on reading whatever it says, here "anything", and is written
    // back as "size". The dump shows the int behind the coded word, not the word.
    fields.Literal("size").Coded(size, read, make, &size, "", "", "size");
    TextSerializer reader;
    reader.OpenText("anything big");
    fields.Read(reader);
    EXPECT_EQ(size, 2);
    WordWriter writer;
    fields.Write(writer, "T");
    EXPECT_EQ(writer.words, (std::vector<std::string>{"T", "size", "big"}));
    JsonWriter w;
    w.BeginObject();
    fields.Dump(w);
    w.EndObject();
    EXPECT_EQ(w.Str(), R"({"size":2})");
}

// Buttons and read-only rows; groups placed where they stand among the rows; the groups of a
// list's records join the list's own, while a record with a group of its own places itself.
TEST(FieldList, RowsOfButtonsRecordsAndPlacedGroups) {
    Shelf shelf;
    shelf.items.resize(2);
    int pressed = 0;
    float length = 5;
    FieldList::Records paths;
    paths.endWord = "End";
    paths.count = [] { return 1; };
    // The second constructor argument names the parent group. It makes this record place Path in
    // Shelf right after its own row, while the item records, built with an empty name, leave Item0
    // and Item1 to the enclosing list.
    paths.record = [&](int) {
        FieldList f("Path", "Shelf");
        f.Float(length, "Length", "Path", nullptr);
        return f;
    };
    FieldList::Records items;
    items.endWord = "EndShelf";
    items.count = [&] { return static_cast<int>(shelf.items.size()); };
    items.record = [&](int i) { return shelf.ItemFields(i); };
    FieldList fields("Shelf");
    fields.Button([](void* c) { ++*static_cast<int*>(c); }, &pressed, "Press", "Shelf");
    fields.Float(length, "Total", "Total", nullptr).NotInFile().ReadOnly();
    // A group without rows still gets its definition, at the end with the other groups of the
    // list.
    fields.Group("Empty");
    // Place() takes effect at its position in the list, so Loose is defined before the groups held
    // back to the end, such as Total and Empty.
    fields.List(items).List(paths).Place("Loose", "Shelf");
    TweakBar bar("Bar");
    fields.AddRows(&bar);

    std::vector<std::string> labels; // in the order added
    for (int i = 0; i < bar.Count(); ++i)
        labels.push_back(bar.At(i).label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Press", "Total", "Weight0", "Label0", "Weight1", "Label1",
                                                "Length"}));
    // At() counts in the order of adding: 1 is Total, 2 is Weight0 and 6 is Length.
    EXPECT_TRUE(bar.At(1).readOnly);
    EXPECT_FALSE(bar.At(2).readOnly);
    EXPECT_TRUE(bar.PressButton("Press"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(bar.Definitions(),
              (std::vector<std::string>{
                  "Bar/Press group= Shelf", "Bar/Total group=Total", "Bar/Weight0 group=Item0",
                  "Bar/Label0 group=Item0", "Bar/Weight1 group=Item1", "Bar/Label1 group=Item1",
                  "Bar/Length group=Path", "Bar/Path group= Shelf", "Bar/Loose group= Shelf",
                  "Bar/Total group= Shelf", "Bar/Empty group= Shelf", "Bar/Item0 group= Shelf",
                  "Bar/Item1 group= Shelf", "Bar/Shelf group= Components"}));
    EXPECT_EQ(bar.GroupPath(bar.At(6)), "Components/Shelf/Path");
}

// A field shown through accessors is dumped through its getter; a link partner is dumped as
// its object's id.
TEST(FieldList, DumpsThroughGettersAndOfPartners) {
    // The overrides are empty because the dump needs just the partner pointer and the owner of the
    // link it points to.
    struct Link : Component, LinkedObject {
        void AddEditorUI(TweakBar*) override {}
        void Initialize() override {}
        void Destroy() override {}
        void Update(float) override {}
        void Deserialize(ISerializer&) override {}
        void Serialize(IDeserializer&) override {}
        void SetPercentage(float) override {}
    };
    GameObject object;
    object.id = 17;
    Link a, b;
    b.owner = &object;
    // The stored 1 differs from the getter's 9, so the dump reveals which of them was used.
    int stored = 1;
    FieldList fields("");
    fields.Int(stored, "", "", "count")
        .NotInFile()
        .Through([](void* v, void*) { *static_cast<int*>(v) = 9; }, nullptr, nullptr);
    // The list follows the pointer member itself, not its value at this moment. The same list
    // therefore dumps null first and 17, the id of b's owner, once a.partner is set.
    fields.Partner(a.partner, "partner");
    auto dump = [&] {
        JsonWriter w;
        w.BeginObject();
        fields.Dump(w);
        w.EndObject();
        return w.Str();
    };
    EXPECT_EQ(dump(), R"({"count":9,"partner":null})");
    a.partner = &b;
    EXPECT_EQ(dump(), R"({"count":9,"partner":17})");
}

} // namespace
