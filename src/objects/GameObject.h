#pragma once
#include "objects/CompTransform.h"
#include <map>
#include <string>
#include <vector>

class Component;
class TweakBar;

// A thing in the world: an id, a name (its object file), the components it owns keyed by type
// name, and its place among parent and child objects. Destroyed only through the factory's queue.
class GameObject {
public:
    bool alive = true;
    std::map<std::string, Component*> components; // owning
    int id = 0;
    std::string name;
    CompTransform localTransform;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children; // not owning

    GameObject();
    virtual ~GameObject() = default;
    virtual void Initialize();
    virtual void Destroy();
    virtual void Reserved() {}
    virtual std::string GetName() { return name; }

    void AddEditorUI(TweakBar* bar);
    void UpdateFromParent();
    void QueueChildrenForDestruction();

    // The component under a type name, or null.
    Component* Get(const std::string& typeName) const;
    template <class T> T* Get(const std::string& typeName) const { return dynamic_cast<T*>(Get(typeName)); }
    // The component under T's own type name, or null.
    template <class T> T* Get() const { return Get<T>(T::TypeName); }
};
