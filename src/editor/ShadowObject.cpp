#include "editor/ShadowObject.h"

#include "editor/FieldAccess.h"
#include "editor/WordWriter.h"
#include "graphics/ResourcesManager.h"
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/Factory.h"
#include "objects/TextSerializer.h"

namespace {

const char* const EndMark = "EndOfTheBlock";

// While a copy is built, edited, written or taken apart, its components load and release no
// texture or sound: the running game's caches, counts and loading events stay as they were.
struct WithoutResources {
    ResourcesManager* saved = gResourcesManager;
    WithoutResources() { gResourcesManager = nullptr; }
    ~WithoutResources() { gResourcesManager = saved; }
};

std::string NextWord(ISerializer& reader) {
    std::string word;
    reader.ReadString(word);
    return word;
}

void SkipChild(ISerializer& reader) {
    int depth = 1;
    for (std::string word = NextWord(reader); !word.empty(); word = NextWord(reader)) {
        if (word == "Child")
            ++depth;
        else if (word == "EndChild" && --depth == 0)
            return;
    }
}

std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i)
        text += words[i] + "\n";
    return text;
}

Component* Create(const std::string& type) {
    if (!gFactory)
        return nullptr;
    auto it = gFactory->creators.find(type);
    return it == gFactory->creators.end() ? nullptr : it->second->Create();
}

void Discard(Component* component) {
    component->Destroy();
    delete component;
}

// The label of the first edited value that the component, read back from its block, lacks.
std::string Lost(Component* copy, const std::vector<std::pair<FieldKey, FieldValue>>& kept) {
    for (const auto& [key, value] : kept) {
        if (IsBlock(key))
            continue; // the whole block: what was written is what reads back
        FieldValue read;
        bool same = FieldAccess::ReadRow(copy, key, read) && read.isText == value.isText &&
                    (value.isText ? read.text == value.text
                                  : static_cast<float>(read.number) == static_cast<float>(value.number));
        if (!same)
            return key.label;
    }
    return "";
}

} // namespace

bool ShadowObject::Build(const std::string& objectPath, const std::vector<std::string>& overrideWords) {
    WithoutResources quiet;
    TextSerializer file;
    if (!file.Open(objectPath))
        return false;
    top = std::make_unique<GameObject>();
    top->name = objectPath;
    ReadBody(top.get(), file, 0);
    TextSerializer overrides;
    overrides.OpenText(Join(overrideWords, 0) + "EndObject\n");
    ReadOverrides(top.get(), overrides, "EndObject", 0);
    return true;
}

ShadowObject::~ShadowObject() {
    WithoutResources quiet;
    if (top)
        Release(top.get());
}

bool ShadowObject::Apply(const FieldKey& key, const FieldValue& value) {
    WithoutResources quiet;
    return FieldAccess::Apply(FieldAccess::Resolve(top.get(), key.childPath), key, value);
}

void ShadowObject::Release(GameObject* object) {
    for (GameObject* child : object->children)
        Release(child);
    for (auto& [type, component] : object->components)
        Discard(component);
    object->components.clear();
}

void ShadowObject::ReadBody(GameObject* object, ISerializer& reader, int depth) {
    while (!reader.AtEnd()) {
        std::string word = NextWord(reader);
        if (word.empty() || word == "ENDFILE" || word == "EndChild")
            return;
        if (word == "CompEditor")
            continue;
        if (word == "LocalTransform") {
            CompTransform& local = object->localTransform;
            reader.ReadVec2(local.position);
            reader.ReadVec2(local.scale);
            reader.ReadFloat(local.rotation);
            local.BuildMatrix();
        } else if (word == "Child" && depth >= Factory::MaxChildDepth) {
            SkipChild(reader);
        } else if (word == "Child") {
            owned.push_back(std::make_unique<GameObject>());
            GameObject* child = owned.back().get();
            child->name = object->name;
            ReadBody(child, reader, depth + 1);
            object->children.push_back(child);
            child->parent = object;
        } else {
            AddComponent(object, word, reader);
        }
    }
}

void ShadowObject::AddComponent(GameObject* object, const std::string& type, ISerializer& reader) {
    Component* component = Create(type);
    if (!component)
        return;
    component->Deserialize(reader);
    auto existing = object->components.find(type);
    if (existing != object->components.end())
        Discard(existing->second);
    object->components[type] = component;
    component->owner = object;
}

void ShadowObject::ReadOverrides(GameObject* object, ISerializer& reader, const std::string& endWord,
                                 int depth) {
    size_t nextChild = 0;
    for (std::string word = NextWord(reader); !word.empty() && word != endWord; word = NextWord(reader)) {
        if (word == "Child") {
            if (nextChild < object->children.size() && depth < Factory::MaxChildDepth)
                ReadOverrides(object->children[nextChild], reader, "EndChild", depth + 1);
            else
                SkipChild(reader);
            ++nextChild;
        } else if (word == "LocalTransform" && depth > 0) {
            object->localTransform.Deserialize(reader);
        } else if (Component* existing = object->Get(word)) {
            existing->Deserialize(reader);
        } else {
            AddComponent(object, word, reader);
        }
    }
}

// The block must read back into a new component as the very same words, or the file would
// not say what the editor shows.
bool ShadowObject::WriteBlock(const std::vector<int>& childPath, const std::string& type,
                              std::vector<std::string>& words, std::string& reason,
                              const std::vector<std::pair<FieldKey, FieldValue>>& kept) {
    WithoutResources quiet;
    Component* component = FieldAccess::ComponentOf(FieldAccess::Resolve(top.get(), childPath), type);
    if (!component) {
        reason = type + " is not on the object";
        return false;
    }
    WordWriter writer;
    component->Serialize(writer);
    reason = type + " cannot be written as a level block";
    if (writer.words.empty() || writer.words[0] != type)
        return false;
    Component* copy = type == "LocalTransform" ? new CompTransform() : Create(type);
    if (!copy)
        return false;
    if (auto* transform = dynamic_cast<CompTransform*>(copy))
        transform->isLocal = type == "LocalTransform";
    TextSerializer reader;
    reader.OpenText(Join(writer.words, 1) + EndMark + "\n");
    copy->Deserialize(reader);
    bool whole = NextWord(reader) == EndMark;
    WordWriter again;
    copy->Serialize(again);
    std::string lost = Lost(copy, kept);
    Discard(copy);
    if (!whole || again.words != writer.words)
        return false;
    if (!lost.empty()) {
        reason = type + " " + lost + " is not kept in level files";
        return false;
    }
    words = writer.words;
    reason.clear();
    return true;
}
