#pragma once
#include "editor/FieldEdit.h"

class Component;
class GameObject;

// Reads and writes the values of an object's components by the rows their bar shows, so that
// an edit made on the bar can be made again on another object built from the same files.
class FieldAccess {
public:
    // The object at a child path below a placed object, or null.
    static GameObject* Resolve(GameObject* top, const std::vector<int>& childPath);
    // The component a key names ("LocalTransform": the object's local transform), or null.
    static Component* ComponentOf(GameObject* object, const std::string& type);
    // Sets the value; false when the object has no such row or refuses the value.
    static bool Apply(GameObject* object, const FieldKey& key, const FieldValue& value);
    // The row's value; false when there is no such row.
    static bool Read(GameObject* object, const FieldKey& key, FieldValue& value);
    static bool ReadRow(Component* component, const FieldKey& key, FieldValue& value);
};
