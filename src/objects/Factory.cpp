#include "objects/Factory.h"

#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/GameObject.h"
#include "objects/IRemovalBatch.h"
#include "objects/TextSerializer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

Factory* gFactory = nullptr;

namespace {

const char* const PlayerFile = ".\\Objects\\Player.txt";

// The next word, or an empty word once the input has ended or failed.
std::string NextWord(ISerializer& reader) {
    std::string word;
    reader.ReadString(word);
    return word;
}

// Skips words up to and including `close`; nested `open` ... `close` pairs are skipped whole.
void SkipBlock(ISerializer& reader, const std::string& open, const std::string& close) {
    int depth = 1;
    for (std::string word = NextWord(reader); !word.empty(); word = NextWord(reader)) {
        if (word == open)
            ++depth;
        else if (word == close && --depth == 0)
            return;
    }
}

void ReadLocalTransform(GameObject* object, ISerializer& reader) {
    CompTransform& local = object->localTransform;
    reader.ReadVec2(local.position);
    local.BuildMatrix();
    reader.ReadVec2(local.scale);
    local.BuildMatrix();
    reader.ReadFloat(local.rotation);
    local.BuildMatrix();
}

} // namespace

Factory::Factory() {
    gFactory = this;
}

Factory::~Factory() {
    gFactory = nullptr;
}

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
    object->id = nextId++;
    object->name = path;
    ReadObjectBody(object, reader);
    object->Initialize();
    objects[object->id] = object;
    return object;
}

void Factory::ReadObjectBody(GameObject* object, ISerializer& reader) {
    ReadBody(object, reader, 0);
}

// `depth` counts the parents above `object`; children nested deeper than MaxChildDepth are
// skipped whole, so a malformed file cannot exhaust the stack.
void Factory::ReadBody(GameObject* object, ISerializer& reader, int depth) {
    while (!reader.AtEnd()) {
        std::string word = NextWord(reader);
        if (word.empty() || word == "ENDFILE" || word == "EndChild")
            return;
        if (word == "CompEditor")
            continue;
        if (word == "LocalTransform") {
            ReadLocalTransform(object, reader);
        } else if (word == "Child" && depth >= MaxChildDepth) {
            SkipBlock(reader, "Child", "EndChild");
        } else if (word == "Child") {
            auto* child = new GameObject();
            child->id = nextId++;
            child->name = object->name;
            ReadBody(child, reader, depth + 1);
            object->children.push_back(child);
            child->parent = object;
            objects[child->id] = child;
        } else {
            AddComponent(object, word, reader);
        }
    }
}

void Factory::AddComponent(GameObject* object, const std::string& typeName, ISerializer& reader) {
    auto it = creators.find(typeName);
    if (it == creators.end())
        return;
    Component* component = it->second->Create();
    component->Deserialize(reader);
    auto existing = object->components.find(typeName);
    if (existing != object->components.end()) {
        existing->second->Destroy();
        delete existing->second;
    }
    object->components[typeName] = component;
    component->owner = object;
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
        SkipBlock(reader, "", "EndObject");
        return nullptr;
    }
    ReadOverrides(object, reader);
    object->Initialize();
    return object;
}

void Factory::SkipLevelObject(ISerializer& reader) {
    NextWord(reader);
    SkipBlock(reader, "", "EndObject");
}

void Factory::ReadOverrides(GameObject* object, ISerializer& reader) {
    size_t nextChild = 0;
    for (std::string word = NextWord(reader); !word.empty() && word != "EndObject"; word = NextWord(reader)) {
        if (word == "Child")
            OverrideChild(object, nextChild++, reader);
        else
            OverrideComponent(object, word, reader);
    }
}

void Factory::ReadChildOverrides(GameObject* child, ISerializer& reader) {
    size_t nextChild = 0;
    for (std::string word = NextWord(reader); !word.empty() && word != "EndChild"; word = NextWord(reader)) {
        if (word == "Child")
            OverrideChild(child, nextChild++, reader);
        else if (word == "LocalTransform")
            child->localTransform.Deserialize(reader);
        else
            OverrideComponent(child, word, reader);
    }
}

// A "Child" override applies to the object's child at `index`; beyond the last child the
// override block is skipped.
void Factory::OverrideChild(GameObject* object, size_t index, ISerializer& reader) {
    if (index < object->children.size())
        ReadChildOverrides(object->children[index], reader);
    else
        SkipBlock(reader, "Child", "EndChild");
}

void Factory::OverrideComponent(GameObject* object, const std::string& typeName, ISerializer& reader) {
    if (Component* existing = object->Get(typeName))
        existing->Deserialize(reader);
    else
        AddComponent(object, typeName, reader);
}

// Destruction -----------------------------------------------------------------------------

void Factory::QueueForDestruction(GameObject* object) {
    if (!object || !object->alive)
        return; // an object is queued at most once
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
