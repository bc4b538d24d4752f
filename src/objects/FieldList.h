#pragma once
#include "editor/TweakBar.h"
#include "objects/Vec2.h"
#include <string>
#include <vector>

class ISerializer;
class IDeserializer;
class JsonWriter;

// One description of a component's values, from which its block is read and written, its
// dump fields are made and its editor rows are added. Fields are described in the order of
// the component's block; each may also have editor rows (a label, two for a pair, in a group)
// and a key in the simulator's dump. A field that is not in the block (.NotInFile()) is only
// shown or dumped.
//
// Rows come in the order of the fields unless a field is given its place among the rows
// (.RowAt); the dump likewise (.DumpAt). The rows' groups are placed, in the order they first
// appear, in the component's group, and that group in "Components" (unless told otherwise).
class FieldList {
public:
    explicit FieldList(std::string group, bool underComponents = true)
        : componentGroup(std::move(group)), inComponents(underComponents) {}

    FieldList& Float(float& value, const std::string& label, const std::string& group, const char* dumpKey);
    FieldList& Int(int& value, const std::string& label, const std::string& group, const char* dumpKey);
    FieldList& Pair(Vec2& value, const std::string& labelX, const std::string& labelY,
                    const std::string& group, const char* dumpKey);
    FieldList& Word(std::string& value, const std::string& label, const std::string& group,
                    const char* dumpKey);
    // A bool kept in the block as 1 or 0, shown as a check box.
    FieldList& Flag(bool& value, const std::string& label, const std::string& group, const char* dumpKey);

    // Modifiers of the field described last.
    FieldList& NotInFile();
    // Its rows show and change it through these (per axis for a pair: x first).
    FieldList& Through(TweakBar::GetCallback get, TweakBar::SetCallback set, void* client,
                       TweakBar::GetCallback getY = nullptr, TweakBar::SetCallback setY = nullptr);
    // Its place among the rows, and among the dump's fields (0 first; unplaced ones follow
    // in field order).
    FieldList& RowAt(int place);
    FieldList& DumpAt(int place);
    // This value is written as 0 (the block's 0 stands for it; the component reads it so).
    FieldList& WrittenAsZero(float value);

    void Read(ISerializer& reader) const;
    // The type name, then the fields of the block.
    void Write(IDeserializer& writer, const std::string& typeName) const;
    void Dump(JsonWriter& w) const;
    void AddRows(TweakBar* bar) const;

private:
    struct Field {
        enum Kind { FloatValue, IntValue, PairValue, WordValue, FlagValue } kind = FloatValue;
        void* value = nullptr;
        std::string labels[2];
        std::string group;
        const char* dumpKey = nullptr;
        bool inFile = true;
        TweakBar::GetCallback get[2] = {nullptr, nullptr};
        TweakBar::SetCallback set[2] = {nullptr, nullptr};
        void* client = nullptr;
        bool hasZero = false;
        float zero = 0;
        int rowPlace = -1, dumpPlace = -1;
    };
    FieldList& Add(Field::Kind kind, void* value, const std::string& label, const std::string& group,
                   const char* dumpKey);
    void AddFloatRow(const Field& field, int axis, float* value, TweakBar* bar) const;
    void AddRow(const Field& field, TweakBar* bar) const;
    void DumpField(const Field& field, JsonWriter& w) const;
    // The fields in the order given by a place (-1: after the placed ones, in field order).
    std::vector<const Field*> Ordered(int Field::*place) const;

    std::string componentGroup;
    bool inComponents = true;
    std::vector<Field> fields;
};
