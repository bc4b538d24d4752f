#pragma once
#include "objects/Component.h"
#include "objects/FieldList.h"
#include "objects/Vec2.h"
#include "simulation/Asset.h"
#include <map>
#include <string>

class CompTransform;
class Sprite;

// Moves, scales, turns and fades its object along named keyframe paths.
class CompInterpolate : public Component {
public:
    static constexpr const char* TypeName = "CompInterpolate";
    std::map<std::string, Asset> assets;
    int segment = 0;       // keyframe the current segment starts at
    float segmentTime = 0; // seconds spent in the current segment
    float t = 0;           // segmentTime / duration of the segment's keyframe (not clamped)
    Vec2 currentPosition{0, 0};
    Vec2 currentScale{0, 0};
    float currentAngle = 0;
    float currentOpacity = 0;
    bool Loop_ = false;
    bool playing = false;
    int Number_Loops = 0; // -1 forever
    std::string current;
    Sprite* sprite = nullptr;
    CompTransform* transform = nullptr;

    CompInterpolate();
    ~CompInterpolate() override;
    void AddEditorUI(TweakBar* bar) override;
    void Initialize() override;
    void Destroy() override;
    void Update(float dt) override;
    void Deserialize(ISerializer& reader) override;
    void Serialize(IDeserializer& writer) override;
    const char* DumpKey() const override { return "interpolate"; }
    void DumpFields(JsonWriter& w) const override;

    // Starts an asset; refused (false, nothing changes) for an unknown name or while any asset plays.
    bool Play(const std::string& name, bool loop, int loops);
    bool IsPlaying(const std::string& name) const { return playing && current == name; }

private:
    // The values of the block, with their rows and dump keys.
    FieldList Fields() const;
    FieldList AssetFields(int index);
    static FieldList KeyframeFields(const std::string& path, const std::string& n, Keyframe& k);
    void EndOfPass(const Asset& a);
    void Restart();
    void Evaluate(const Asset& a);
    void Apply();
};
