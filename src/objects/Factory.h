#pragma once
#include "engine/ISystem.h"
#include <cstddef>
#include <list>
#include <map>
#include <string>

class Component;
class ComponentCreator;
class GameObject;
class IRemovalBatch;
class ISerializer;
class ObjectReader;

// Makes components by type name, builds objects from object files, numbers them,
// keeps every live object and destroys queued objects at the start of the next frame.
class Factory : public ISystem {
public:
    std::map<std::string, ComponentCreator*> creators;
    std::map<int, GameObject*> objects;
    std::list<GameObject*> destroyQueue;
    int nextId = 0;

    Factory();
    ~Factory() override;
    void Update(float dt) override;
    void Shutdown() override;
    static constexpr const char* TypeName = "Factory";
    std::string GetName() override { return TypeName; }

    // Stores the creator unless one is registered under the name already (then deletes it).
    void RegisterCreator(const std::string& typeName, ComponentCreator* creator);
    template <class T> void Register(const std::string& typeName);
    // As above, under T's own type name.
    template <class T> void Register() { Register<T>(T::TypeName); }

    GameObject* CreateObject(const std::string& path);
    void ReadObjectBody(GameObject* object, ISerializer& reader);
    void AddComponent(GameObject* object, const std::string& typeName, ISerializer& reader);
    void QueueForDestruction(GameObject* object);
    void UpdateChildTransforms();

    // Level files: reads one placed object after its "Object" keyword (the object file path
    // and the overrides up to "EndObject") and initialises it again. Returns null, having
    // skipped the entry, when the object file does not open.
    GameObject* ReadLevelObject(ISerializer& reader);
    // Reads one placed object's entry, as above, without building anything.
    void SkipLevelObject(ISerializer& reader);

    // Objects one level may place; the entries past it are read and dropped. The game's levels
    // place a few hundred.
    static constexpr std::size_t MaxLevelObjects = 100000;

    // Deepest nesting of "Child" blocks an object file may use.
    static constexpr int MaxChildDepth = 64;

    // What the systems above the factory keep about objects it destroys, set while they exist:
    // the current level's placed objects (the game state manager's list, cleared of each
    // destroyed object) and the engine's nextLevelArmed (set again by each destruction).
    static inline std::list<GameObject*>* levelObjects = nullptr;
    static inline bool* armedByDestruction = nullptr;
    // The collision manager, while it exists: told around every group of destructions.
    static inline IRemovalBatch* removalBatch = nullptr;

private:
    // Reads objects with this factory's creators, numbering and keeping their children.
    ObjectReader Reader();
    void DestroyObject(GameObject* object);

    // The level has no player without this file; that is told once.
    bool playerFileMissingTold = false;
};

extern Factory* gFactory;

#include "objects/ComponentCreator.h"
template <class T> void Factory::Register(const std::string& typeName) {
    if (!creators.count(typeName))
        creators[typeName] = new ComponentCreatorType<T>();
}
