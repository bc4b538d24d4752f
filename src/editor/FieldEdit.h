#pragma once
#include <string>
#include <tuple>
#include <vector>

// Names one value of a placed object the way the bar shows it: the child it belongs to (the
// path of child indices from the placed object; empty for the object itself), the component
// type ("LocalTransform" for a child's local transform), and the entry of that component's
// rows: its label and, among the rows of that label, which one.
struct FieldKey {
    std::vector<int> childPath;
    std::string type;
    std::string label;
    int occurrence = 0;

    bool operator<(const FieldKey& o) const {
        return std::tie(childPath, type, label, occurrence) <
               std::tie(o.childPath, o.type, o.label, o.occurrence);
    }
    bool operator==(const FieldKey& o) const {
        return childPath == o.childPath && type == o.type && label == o.label && occurrence == o.occurrence;
    }
};

// A value of a row: a number, or a word (a texture's path).
struct FieldValue {
    bool isText = false;
    double number = 0;
    std::string text;

    static FieldValue Number(double value) { return {false, value, ""}; }
    static FieldValue Text(const std::string& value) { return {true, 0, value}; }
};

// The change of one value from `before` to `after`.
struct FieldEdit {
    FieldKey key;
    FieldValue before, after;
};

// The label the texture of a sprite goes by among the edits.
inline const char* const TextureLabel = "Texture_Name";
// An edit with no label holds a whole block of its component (the values after its type name),
// as a button that changes the component's structure (a stage, a keyframe) left it.
inline bool IsBlock(const FieldKey& key) {
    return key.label.empty();
}
