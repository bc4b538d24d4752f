#include "objects/Factory.h"

#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <algorithm>

Factory* gFactory = nullptr;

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
    while (!reader.AtEnd()) {
        std::string word;
        reader.ReadString(word);
        if (word.empty() || word == "ENDFILE" || word == "EndChild")
            return;
        if (word == "CompEditor")
            continue;
        if (word == "LocalTransform") {
            reader.ReadVec2(object->localTransform.position);
            object->localTransform.BuildMatrix();
            reader.ReadVec2(object->localTransform.scale);
            object->localTransform.BuildMatrix();
            reader.ReadFloat(object->localTransform.rotation);
            object->localTransform.BuildMatrix();
        } else if (word == "Child") {
            auto* child = new GameObject();
            child->id = nextId++;
            child->name = object->name;
            ReadObjectBody(child, reader);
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

void Factory::QueueForDestruction(GameObject* object) {
    if (!object || !object->alive)
        return; // an object is queued at most once
    object->alive = false;
    destroyQueue.push_back(object);
}

void Factory::Update(float) {
    for (GameObject* object : destroyQueue) {
        if (gGameStateManager) {
            auto& list = gGameStateManager->currentLevel.objects;
            list.remove(object);
        }
        objects.erase(object->id);
        object->Destroy();
        for (auto& [typeName, component] : object->components)
            delete component;
        object->components.clear();
        delete object;
        if (gEngine)
            gEngine->nextLevelArmed = true;
    }
    destroyQueue.clear();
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
    for (auto& [id, object] : objects) {
        object->Destroy();
        for (auto& [typeName, component] : object->components)
            delete component;
        object->components.clear();
        delete object;
    }
    objects.clear();
    destroyQueue.clear();
    for (auto& [typeName, creator] : creators)
        delete creator;
    creators.clear();
}
