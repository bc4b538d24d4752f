#pragma once
#include "editor/TweakBar.h"
#include "objects/Vec2.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ISerializer;
class IDeserializer;
class JsonWriter;
class LinkedObject;

// One description of a component's values, from which its block is read and written, its
// dump fields are made and its editor rows are added. Fields are described in the order of
// the component's block; each may also have editor rows (a label, two for a pair, in a group)
// and a key in the simulator's dump. A field that is not in the block (.NotInFile()) is only
// shown or dumped.
//
// Rows come in the order of the fields unless a field is given its place among the rows
// (.RowAt); the dump likewise (.DumpAt). The rows' groups are placed, in the order they first
// appear, in the component's group (a group of that name itself excepted), and that group in
// "Components" (unless told otherwise). Without a component group the groups are left to the
// list that holds this one, or to .Place.
//
// A block may hold lists of records (.List): each record is described by a list of its own,
// whose groups join this list's unless it has a group of its own, which it then places itself.
class FieldList {
public:
    explicit FieldList(std::string group, bool underComponents = true)
        : componentGroup(std::move(group)), parentGroup(underComponents ? "Components" : "") {}
    FieldList(std::string group, std::string parent)
        : componentGroup(std::move(group)), parentGroup(std::move(parent)) {}
    // (A parent's name must not be taken for the flag above.)
    FieldList(std::string group, const char* parent) : FieldList(std::move(group), std::string(parent)) {}

    // The records of a list in the block. A record is opened by a word: the value of its first
    // field, or the opener when the list has one (other words are then passed over). Read: the
    // list ends at its end word or with the input; open(word) makes the record for the word
    // and gives its index, or -1 to pass the word over; its fields are read (the first from the
    // word) and close(index), when given, follows. A list without an end word begins with its
    // count instead, kept in *countRead. Written: the count or not, each record, the end word.
    struct Records {
        std::string endWord;
        std::string opener;
        int* countRead = nullptr;
        // When given, holds the word read last before or between the records.
        std::string* lastWord = nullptr;
        // A word last in the input opens no record.
        bool wholeRecordsOnly = false;
        std::function<int()> count;
        std::function<FieldList(int)> record;
        std::function<int(const std::string&)> open;
        std::function<void(int)> close;
    };
    // A value kept in the block as a word, through the component's own reading and writing of
    // it (client is given to both).
    using WordReader = void (*)(const std::string& word, void* client);
    using WordMaker = std::string (*)(const void* client);

    FieldList& Float(float& value, const std::string& label, const std::string& group, const char* dumpKey);
    FieldList& Int(int& value, const std::string& label, const std::string& group, const char* dumpKey);
    FieldList& Pair(Vec2& value, const std::string& labelX, const std::string& labelY,
                    const std::string& group, const char* dumpKey);
    // Two floats kept as a pair.
    FieldList& Pair(float& x, float& y, const std::string& labelX, const std::string& labelY,
                    const std::string& group, const char* dumpKey);
    FieldList& Word(std::string& value, const std::string& label, const std::string& group,
                    const char* dumpKey);
    // A bool kept in the block as 1 or 0, shown as a check box.
    FieldList& Flag(bool& value, const std::string& label, const std::string& group, const char* dumpKey);
    // An int kept in the block as a word; its row shows the int.
    FieldList& Coded(int& value, WordReader read, WordMaker make, void* client, const std::string& label,
                     const std::string& group, const char* dumpKey);
    // A word of the block that is always the same: written so, read and not kept.
    FieldList& Literal(const std::string& word);
    FieldList& List(Records records);
    // A button row, not in the block.
    FieldList& Button(TweakBar::ButtonCallback press, void* client, const std::string& label,
                      const std::string& group);
    // A row that places a group in a parent group where it stands among the rows.
    FieldList& Place(const std::string& group, const std::string& parent);
    // A group of this list's rows, placed with the others even when it has no rows.
    FieldList& Group(const std::string& group);
    // The object of a link partner, dumped as its id (null without one).
    FieldList& Partner(LinkedObject* const& partner, const char* dumpKey);

    // Modifiers of the field described last.
    FieldList& NotInFile();
    // Its rows show and change it through these (per axis for a pair: x first); an int or a
    // float is also dumped through the getter.
    FieldList& Through(TweakBar::GetCallback get, TweakBar::SetCallback set, void* client,
                       TweakBar::GetCallback getY = nullptr, TweakBar::SetCallback setY = nullptr);
    // Its place among the rows, and among the dump's fields (0 first; unplaced ones follow
    // in field order).
    FieldList& RowAt(int place);
    FieldList& DumpAt(int place);
    // This value is written as 0 (the block's 0 stands for it; the component reads it so).
    FieldList& WrittenAsZero(float value);
    // Its rows show it and do not change it.
    FieldList& ReadOnly();

    void Read(ISerializer& reader) const;
    // The type name, then the fields of the block.
    void Write(IDeserializer& writer, const std::string& typeName) const;
    void Dump(JsonWriter& w) const;
    void AddRows(TweakBar* bar) const;

private:
    struct Field {
        enum Kind {
            FloatValue,
            IntValue,
            PairValue,
            WordValue,
            FlagValue,
            CodedValue,
            LiteralWord,
            RecordList,
            ButtonRow,
            GroupPlace,
            PartnerLink
        } kind = FloatValue;
        void* value = nullptr;
        void* valueY = nullptr; // a pair's y
        std::string labels[2];  // a placed group and its parent
        std::string word;       // a literal's
        std::string group;
        const char* dumpKey = nullptr;
        bool inFile = true;
        TweakBar::GetCallback get[2] = {nullptr, nullptr};
        TweakBar::SetCallback set[2] = {nullptr, nullptr};
        void* client = nullptr;
        bool hasZero = false;
        float zero = 0;
        bool readOnly = false;
        int rowPlace = -1, dumpPlace = -1;
        WordReader readWord = nullptr;
        WordMaker makeWord = nullptr;
        void* wordClient = nullptr;
        TweakBar::ButtonCallback press = nullptr;
        std::shared_ptr<Records> records;
    };
    FieldList& Add(Field::Kind kind, void* value, const std::string& label, const std::string& group,
                   const char* dumpKey);
    void AddFloatRow(const Field& field, int axis, float* value, TweakBar* bar) const;
    void AddRow(const Field& field, TweakBar* bar, std::vector<std::string>& groups) const;
    void AddRecordRows(const Records& records, TweakBar* bar, std::vector<std::string>& groups) const;
    void DumpField(const Field& field, JsonWriter& w) const;
    // The fields of the block, the first from a word already read when one is given.
    void ReadFields(ISerializer& reader, const std::string* firstWord) const;
    void ReadField(const Field& field, ISerializer& reader) const;
    static void TakeWord(const Field& field, const std::string& word);
    static void ReadRecords(const Records& records, ISerializer& reader);
    void WriteFields(IDeserializer& writer) const;
    void WriteField(const Field& field, IDeserializer& writer) const;
    static void WriteRecords(const Records& records, IDeserializer& writer);
    // Rows, then the groups placed, into the groups of the list that holds this one.
    void AddRowsInto(TweakBar* bar, std::vector<std::string>& outerGroups) const;
    // The fields in the order given by a place (-1: after the placed ones, in field order).
    std::vector<const Field*> Ordered(int Field::*place) const;

    std::string componentGroup;
    std::string parentGroup;
    std::vector<Field> fields;
};
