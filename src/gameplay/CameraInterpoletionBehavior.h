#pragma once
#include "gameplay/CompBehavior.h"
#include "gameplay/HeldHandler.h"
#include "objects/FieldList.h"

class CompTransform;
class CompInterpolate;

// The circus camera guide: the camera aims at this object. Target mode ends in its first update
// unless a "Start" path plays; "MagazineIn" sends the object along its "Final" path with the
// camera gliding after it.
class CameraInterpoletionBehavior : public CompBehavior {
public:
    CompTransform* transform = nullptr;
    CompInterpolate* interpolation = nullptr;
    bool finalStarted = false;
    bool startEnded = false;
    HeldHandler gameStart;
    HeldHandler magazineIn;

    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    static constexpr const char* TypeName = "CameraInterpoletionBehavior";
    std::string GetName() override { return TypeName; }
    void DumpFields(JsonWriter& w) const override;

    void OnGameStart(const std::string&, EventArgs&) {}
    void OnMagazineIn(const std::string& name, EventArgs& args);

private:
    // Its values, with their dump keys.
    FieldList Fields() const;
};
