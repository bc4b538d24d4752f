#pragma once
#include "objects/Component.h"

// A clickable box's mass state. Only the fields that emitters and wave meshes read are
// here so far; the mass mechanic fills in the rest.
class ClickCompMass : public Component {
public:
    int StageIndex = 0;
    float RadiusMass = 0;

    void AddEditorUI(TweakBar*) override {}
    void Initialize() override {}
    void Destroy() override {}
    void Update(float) override {}
    void Deserialize(ISerializer&) override {}
    void Serialize(IDeserializer&) override {}
};
