#include "editor/ShadowObject.h"

#include "editor/FieldAccess.h"
#include "editor/WordWriter.h"
#include "graphics/ResourcesManager.h"
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/Factory.h"
#include "objects/ObjectReader.h"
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

// Read as the factory reads a placed object, with the game's creators; the copy's children
// are its own and unnumbered.
bool ShadowObject::Build(const std::string& objectPath, const std::vector<std::string>& overrideWords) {
    WithoutResources quiet;
    TextSerializer file;
    if (!file.Open(objectPath))
        return false;
    static const ObjectReader::Creators none;
    ObjectReader reading(gFactory ? gFactory->creators : none, [this] {
        owned.push_back(std::make_unique<GameObject>());
        return owned.back().get();
    });
    top = std::make_unique<GameObject>();
    top->name = objectPath;
    reading.ReadBody(top.get(), file);
    TextSerializer overrides;
    overrides.OpenText(Join(overrideWords, 0) + "EndObject\n");
    reading.ReadOverrides(top.get(), overrides);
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
