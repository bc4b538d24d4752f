/*
 * Gives tests a component that can be registered under any type name and that logs its
 * initialisation, destruction and deletion. RegisterRecording installs the creators, the factory
 * makes and fills the components while parsing, and Recording finds them again on an object.
 */
#pragma once
// Components for factory and level tests: they record what happens to them.
#include "objects/Component.h"
#include "objects/ComponentCreator.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/ISerializer.h"

#include <string>
#include <vector>

// Everything the recording components saw, in order ("Init Sprite@3", "Destroy Sprite@3", ...).
inline std::vector<std::string>& Journal() {
    // An inline function's static exists once per program, so all test files share this journal.
    static std::vector<std::string> journal;
    return journal;
}

// Reads one int ("value") as its block.
class RecordingComponent : public Component {
public:
    explicit RecordingComponent(std::string type) : typeName(std::move(type)) {}
    // Tag reads the owner's id, so the owning object must still exist while its components are
    // deleted.
    ~RecordingComponent() override { Journal().push_back("Delete " + Tag()); }
    void AddEditorUI(TweakBar*) override {}
    void Initialize() override {
        ++initCount;
        Journal().push_back("Init " + Tag());
    }
    void Destroy() override { Journal().push_back("Destroy " + Tag()); }
    void Update(float) override {}
    void Deserialize(ISerializer& reader) override {
        reader.ReadInt(value);
        // Counts calls, even if the read failed and value kept its old number.
        ++reads;
    }
    void Serialize(IDeserializer&) override {}
    std::string Tag() const {
        return typeName + "@" + (owner ? std::to_string(owner->id) : std::string("?"));
    }

    std::string typeName;
    int value = 0;
    int reads = 0;
    int initCount = 0;
};

class RecordingCreator : public ComponentCreator {
public:
    explicit RecordingCreator(std::string type) : typeName(std::move(type)) {}
    Component* Create() override { return new RecordingComponent(typeName); }
    std::string typeName;
};

inline void RegisterRecording(Factory& factory, std::initializer_list<const char*> names) {
    for (const char* name : names)
        factory.RegisterCreator(name, new RecordingCreator(name));
}

inline RecordingComponent* Recording(GameObject* object, const std::string& typeName) {
    // Also null if the component has another class, such as the real CompTransform.
    return object ? dynamic_cast<RecordingComponent*>(object->Get(typeName)) : nullptr;
}
