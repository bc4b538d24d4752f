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
// The rows' groups are placed, in the order they first appear, in the component's group, and
// that group in "Components".
class FieldList {
public:
    explicit FieldList(std::string componentGroup) : componentGroup(std::move(componentGroup)) {}

    FieldList& Float(float& value, const std::string& label, const std::string& group, const char* dumpKey);
    FieldList& Int(int& value, const std::string& label, const std::string& group, const char* dumpKey);
    FieldList& Pair(Vec2& value, const std::string& labelX, const std::string& labelY,
                    const std::string& group, const char* dumpKey);
    FieldList& Word(std::string& value, const std::string& label, const std::string& group,
                    const char* dumpKey);

    // Modifiers of the field described last.
    FieldList& NotInFile();
    // Its rows show and change it through these (per axis for a pair: x first).
    FieldList& Through(TweakBar::GetCallback get, TweakBar::SetCallback set, void* client,
                       TweakBar::GetCallback getY = nullptr, TweakBar::SetCallback setY = nullptr);
    // This value is written as 0 (the block's 0 stands for it; the component reads it so).
    FieldList& WrittenAsZero(float value);

    void Read(ISerializer& reader) const;
    // The type name, then the fields of the block.
    void Write(IDeserializer& writer, const std::string& typeName) const;
    void Dump(JsonWriter& w) const;
    void AddRows(TweakBar* bar) const;

private:
    struct Field {
        enum Kind { FloatValue, IntValue, PairValue, WordValue } kind = FloatValue;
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
    };
    FieldList& Add(Field field);
    void AddFloatRow(const Field& field, int axis, float* value, TweakBar* bar) const;

    std::string componentGroup;
    std::vector<Field> fields;
};
