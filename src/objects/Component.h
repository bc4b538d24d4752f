#pragma once
#include <string>

class GameObject;
class ISerializer;
class IDeserializer;
class JsonWriter;
class TweakBar;

// Base of all components. A component finds its siblings by type name in its owner's map.
class Component {
public:
    GameObject* owner = nullptr;

    virtual ~Component() = default;
    virtual void AddEditorUI(TweakBar* bar) = 0;
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    virtual void Update(float dt) = 0;
    virtual void Deserialize(ISerializer& reader) = 0;
    virtual void Serialize(IDeserializer& writer) = 0;

    // The simulator's dump: the key under "objects[i]" ("transform", "sprite", ...) or null
    // when the component has no dump fields, and the fields themselves (inside an object).
    virtual const char* DumpKey() const { return nullptr; }
    virtual void DumpFields(JsonWriter&) const {}

    // The sibling registered under a type name, or null.
    Component* Sibling(const std::string& typeName) const;
    // The sibling under T's own type name, or null.
    template <class T> T* Sibling() const { return dynamic_cast<T*>(Sibling(T::TypeName)); }
};
