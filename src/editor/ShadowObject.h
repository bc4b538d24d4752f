#pragma once
#include "editor/FieldEdit.h"
#include "objects/GameObject.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A placed object built from its object file and its level overrides by the factory's own
// reader (ObjectReader), but never initialised, numbered or stepped: what the level file
// says, without the game's motion since. Edits are made on it and its components written
// back as level blocks. Its components leave their systems when it goes.
class ShadowObject {
public:
    // False when the object file does not open.
    bool Build(const std::string& objectPath, const std::vector<std::string>& overrideWords);
    ~ShadowObject();

    GameObject* Top() { return top.get(); }
    // Makes an edit on the copy; false when it has no such row.
    bool Apply(const FieldKey& key, const FieldValue& value);
    // The block of one component as the level holds it: its type name, then its values.
    // False (with the reason) when the component cannot be written so that it reads back the
    // same, or when the block read back would not hold one of the given edited values.
    bool WriteBlock(const std::vector<int>& childPath, const std::string& type,
                    std::vector<std::string>& words, std::string& reason,
                    const std::vector<std::pair<FieldKey, FieldValue>>& kept = {});

private:
    static void Release(GameObject* object);

    std::unique_ptr<GameObject> top;
    std::vector<std::unique_ptr<GameObject>> owned; // the children
};
