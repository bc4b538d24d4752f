#include "objects/Factory.h"

#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/GameObject.h"
#include "objects/IRemovalBatch.h"
#include "objects/ObjectReader.h"
#include "objects/TextSerializer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

// Set by the constructor and cleared by the destructor, so it is null while no factory exists.
Factory* gFactory = nullptr;

namespace {

const char* const PlayerFile = ".\\Objects\\Player.txt";

// The next word, or an empty word once the input has ended or failed.
std::string NextWord(ISerializer& reader) {
    // Must start empty: ReadString leaves its argument untouched once the input has failed, and
    // callers stop on an empty word.
    std::string word;
    reader.ReadString(word);
    return word;
}

} // namespace

Factory::Factory() {
    gFactory = this;
}

Factory::~Factory() {
    gFactory = nullptr;
}

// Takes ownership either way: the first creator under a name wins and a later one is deleted at
// once, so the caller must not use its pointer afterwards.
void Factory::RegisterCreator(const std::string& typeName, ComponentCreator* creator) {
    if (creators.count(typeName)) {
        delete creator;
        return;
    }
    creators[typeName] = creator;
}

GameObject* Factory::CreateObject(const std::string& path) {
    TextSerializer reader;
    if (!reader.Open(path))
        return nullptr;
    auto* object = new GameObject();
    // The number is taken before the body is read, so a parent has a lower id than its children;
    // UpdateChildTransforms relies on this order.
    object->id = nextId++;
    object->name = path;
    ReadObjectBody(object, reader);
    object->Initialize();
    objects[object->id] = object;
    return object;
}

void Factory::ReadObjectBody(GameObject* object, ISerializer& reader) {
    Reader().ReadBody(object, reader);
}

void Factory::AddComponent(GameObject* object, const std::string& typeName, ISerializer& reader) {
    Reader().AddComponent(object, typeName, reader);
}

// Children are numbered and kept like the objects they belong to.
ObjectReader Factory::Reader() {
    return ObjectReader(creators, [this] {
        auto* child = new GameObject();
        child->id = nextId++;
        objects[child->id] = child;
        return child;
    });
}

// Level entries ---------------------------------------------------------------------------

GameObject* Factory::ReadLevelObject(ISerializer& reader) {
    std::string path = NextWord(reader);
    GameObject* object = path.empty() ? nullptr : CreateObject(path);
    if (!object) {
        if (path == PlayerFile && !playerFileMissingTold) {
            std::fprintf(stderr, "TALVE: cannot open the object file %s; the level has no player\n",
                         path.c_str());
            playerFileMissingTold = true;
        }
        ObjectReader::SkipOverrides(reader);
        return nullptr;
    }
    Reader().ReadOverrides(object, reader);
    object->Initialize();
    return object;
}

void Factory::SkipLevelObject(ISerializer& reader) {
    NextWord(reader);
    ObjectReader::SkipOverrides(reader);
}

// Destruction -----------------------------------------------------------------------------

void Factory::QueueForDestruction(GameObject* object) {
    if (!object || !object->alive)
        return; // an object is queued at most once
    // The flag drops at once, but the memory is freed only when Update reaches the object.
    object->alive = false;
    destroyQueue.push_back(object);
}

void Factory::Update(float) {
    if (destroyQueue.empty())
        return;
    // The level's list is cleared of the queued objects in one pass; an object queued by a
    // Destroy during this pass is taken out of it on its own.
    std::unordered_set<const GameObject*> queued(destroyQueue.begin(), destroyQueue.end());
    if (levelObjects)
        levelObjects->remove_if([&queued](GameObject* o) { return queued.count(o) > 0; });
    if (removalBatch)
        removalBatch->BeginRemovals();
    // Objects queued by a Destroy during this pass are destroyed in the same pass.
    for (GameObject* object : destroyQueue) {
        if (levelObjects && !queued.count(object))
            levelObjects->remove(object);
        objects.erase(object->id);
        DestroyObject(object);
        if (armedByDestruction)
            *armedByDestruction = true;
    }
    destroyQueue.clear();
    if (removalBatch)
        removalBatch->EndRemovals();
}

// Destroying a parent does not destroy its children: they live on without a parent unless they
// were queued as well.
void Factory::DestroyObject(GameObject* object) {
    object->Destroy();
    for (auto& [typeName, component] : object->components)
        delete component;
    object->components.clear();
    // Links between objects are not owning; no survivor may keep a pointer to this one.
    if (object->parent) {
        auto& siblings = object->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    for (GameObject* child : object->children)
        child->parent = nullptr;
    delete object;
}

// The map runs in ascending id, so for objects read from files a parent is placed before its own
// children are, and a grandchild follows its parent's new position in the same pass.
void Factory::UpdateChildTransforms() {
    for (auto& [id, object] : objects) {
        if (object->parent)
            object->UpdateFromParent();
        for (GameObject* child : object->children)
            child->UpdateFromParent();
    }
}

void Factory::Shutdown() {
    if (removalBatch)
        removalBatch->BeginRemovals();
    for (auto& [id, object] : objects) {
        object->Destroy();
        for (auto& [typeName, component] : object->components)
            delete component;
        object->components.clear();
        delete object;
    }
    objects.clear();
    if (removalBatch)
        removalBatch->EndRemovals();
    destroyQueue.clear();
    for (auto& [typeName, creator] : creators)
        delete creator;
    creators.clear();
}
