#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "simulation/Animation.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

class Sprite;

// A set of named animations that swap the sibling sprite's texture frame by frame.
class CompAnimation : public Component {
public:
    static constexpr const char* TypeName = "CompAnimation";
    std::map<std::string, std::unique_ptr<Animation>> animations;
    float frameTime = 0; // since the current frame was last switched
    float elapsed = 0;   // while an animation is current; reset when it ends or a counted repeat starts
    bool loop = false;
    bool playing = false;
    Sprite* sprite = nullptr;
    std::string current;
    int repeats = 0; // remaining repeats of a looping animation; -1 forever

    CompAnimation();
    ~CompAnimation() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "animation"; }
    void DumpFields(JsonWriter& w) const override;

    // Starts the named animation; false for a null or unknown name or the one already running.
    bool Play(const char* name, bool loopIt, int repeatCount);
    bool Play(const std::string& name, bool loopIt, int repeatCount);
    bool IsPlaying(const std::string& name) const { return playing && current == name; }

    // The current animation, or null when none is current or the name is unknown.
    Animation* Current() const;

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
    FieldList AnimationFields(int index);
    static FieldList FrameFields(const std::string& name, Animation& animation, int index);
    void Advance(Animation& a);
    void HoldTexture(const std::string& texture);
    std::vector<std::string> heldTextures; // one reference per frame read
};
