#include "simulation/CompInterpolate.h"

#include "editor/EditorOperations.h"
#include "editor/TweakWrappers.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/KeyFrameManager.h"

namespace {

Vec2 PositionOf(const Keyframe& k) {
    return {k.PositionX, k.PositionY};
}
Vec2 ScaleOf(const Keyframe& k) {
    return {k.ScaleX, k.ScaleY};
}
Vec2 AngleOf(const Keyframe& k) {
    return {k.Angle, 0};
}
Vec2 OpacityOf(const Keyframe& k) {
    return {k.Opacity, 0};
}

// Uniform Catmull-Rom spline through p1 (t = 0) and p2 (t = 1).
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const Vec2 a = p1 * 2;
    const Vec2 b = (p2 - p0) * t;
    const Vec2 c = (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2;
    const Vec2 d = (p1 * 3 - p0 - p2 * 3 + p3) * t3;
    return (a + b + c + d) * 0.5f;
}

// One channel at segment i: LINEAR between keyframes i and i + 1, CATMULL through them with their
// neighbours as steering points. A LINEAR channel past the last keyframe keeps its value.
Vec2 Channel(const Asset& a, int type, int i, float t, Vec2 last, Vec2 (*value)(const Keyframe&)) {
    const int n = a.keyframeCount;
    const auto& k = a.keyframes;
    if (type == Asset::CATMULL) {
        const Vec2 p0 = value(k[i == 0 ? 0 : i - 1]);
        const Vec2 p3 = value(k[i + 2 < n ? i + 2 : i + 1]);
        return CatmullRom(p0, value(k[i]), value(k[i + 1]), p3, t);
    }
    if (i + 1 < n)
        return value(k[i]) + (value(k[i + 1]) - value(k[i])) * t;
    return last;
}

int TypeFromWord(const std::string& word) {
    return word == "CATMULL" ? Asset::CATMULL : Asset::LINEAR;
}

const char* WordFromType(int type) {
    return type == Asset::CATMULL ? "CATMULL" : "LINEAR";
}

} // namespace

CompInterpolate::CompInterpolate() {
    if (gKeyFrameManager)
        gKeyFrameManager->Add(this);
}

CompInterpolate::~CompInterpolate() {
    // Leaves the list even when the owner is deleted without Destroy.
    if (gKeyFrameManager)
        gKeyFrameManager->Remove(this);
}

// The editor bar's accessors and buttons: the loop count, each path's channel types and its
// keyframe list.
namespace {

void GetLoops(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<CompInterpolate*>(client)->Number_Loops;
}
void SetLoops(const void* value, void* client) {
    int v = *static_cast<const int*>(value);
    static_cast<CompInterpolate*>(client)->Number_Loops = v < 0 ? -1 : v;
}
// A channel type reads 1 for CATMULL and 0 for LINEAR; a positive value sets CATMULL.
void GetType(void* value, void* client) {
    *static_cast<int*>(value) = *static_cast<int*>(client) == Asset::CATMULL ? 1 : 0;
}
void SetType(const void* value, void* client) {
    *static_cast<int*>(client) = *static_cast<const int*>(value) <= 0 ? Asset::LINEAR : Asset::CATMULL;
}
void PressAddKeyframe(void* client) {
    auto* asset = static_cast<Asset*>(client);
    Keyframe k;
    const GameObject* object = asset->owner ? asset->owner->owner : nullptr;
    if (const auto* t = object ? object->Get<CompTransform>() : nullptr) {
        k.PositionX = t->position.x;
        k.PositionY = t->position.y;
        k.ScaleX = t->scale.x;
        k.ScaleY = t->scale.y;
        k.Angle = t->rotation;
    }
    if (const auto* s = object ? object->Get<Sprite>() : nullptr)
        k.Opacity = s->opacity;
    k.Duration = 0.2f;
    asset->keyframes.push_back(k);
    asset->keyframeCount = static_cast<int>(asset->keyframes.size());
    ShowSelection();
}
void PressDeleteKeyframe(void* client) {
    auto* asset = static_cast<Asset*>(client);
    if (!asset->keyframes.empty()) {
        asset->keyframes.pop_back();
        asset->keyframeCount = static_cast<int>(asset->keyframes.size());
    }
    ShowSelection();
}
void PressPlay(void* client) {
    auto* asset = static_cast<Asset*>(client);
    if (CompInterpolate* c = asset->owner)
        c->Play(asset->name, c->Loop_, c->Number_Loops);
    ShowSelection();
}

} // namespace

void CompInterpolate::AddEditorUI(TweakBar* bar) {
    AddIntAccessor(GetLoops, this, bar, "Number_Loops", SetLoops, "CompInterpolate");
    AddBool(bar, "Loop_", &Loop_, "CompInterpolate");
    int n = 0;
    for (auto& [name, asset] : assets) {
        const std::string a = std::to_string(n);
        AddButton(PressAddKeyframe, bar, "Add_keyframe" + a, &asset, name);
        AddButton(PressDeleteKeyframe, bar, "Delete_keyframe" + a, &asset, name);
        AddButton(PressPlay, bar, "Play_Interpolation" + a, &asset, name);
        AddIntAccessor(GetType, &asset.positionType, bar, "Position_Type" + a, SetType, name);
        AddIntAccessor(GetType, &asset.scaleType, bar, "Scale_Type" + a, SetType, name);
        AddIntAccessor(GetType, &asset.angleType, bar, "Angle_Type" + a, SetType, name);
        AddIntAccessor(GetType, &asset.opacityType, bar, "Opacity_Type" + a, SetType, name);
        for (size_t k = 0; k < asset.keyframes.size(); ++k) {
            const std::string nk = a + std::to_string(k);
            const std::string group = "Keyframe" + nk;
            Keyframe& key = asset.keyframes[k];
            AddFloat(bar, "PositionX" + nk, &key.PositionX, group);
            AddFloat(bar, "PositionY" + nk, &key.PositionY, group);
            AddFloat(bar, "ScaleX" + nk, &key.ScaleX, group);
            AddFloat(bar, "ScaleY" + nk, &key.ScaleY, group);
            AddFloat(bar, "Angle" + nk, &key.Angle, group);
            AddFloat(bar, "Duration" + nk, &key.Duration, group);
            AddFloat(bar, "Opacity" + nk, &key.Opacity, group);
            PlaceGroup(group, name, bar);
        }
        PlaceGroup(name, "CompInterpolate", bar);
        ++n;
    }
    PlaceGroup("CompInterpolate", "Components", bar);
}

void CompInterpolate::Initialize() {
    sprite = Sibling<Sprite>();
    transform = Sibling<CompTransform>();
    if (assets.count("AutoPlay"))
        Play("AutoPlay", true, -1);
}

void CompInterpolate::Destroy() {
    if (gKeyFrameManager)
        gKeyFrameManager->Remove(this);
}

bool CompInterpolate::Play(const std::string& name, bool loop, int loops) {
    if (playing || !assets.count(name))
        return false;
    segment = 0;
    segmentTime = 0;
    t = 0;
    current = name;
    Loop_ = loop;
    Number_Loops = loops;
    playing = true;
    return true;
}

void CompInterpolate::Update(float dt) {
    if (current.empty())
        return;
    auto it = assets.find(current);
    if (it == assets.end())
        return;
    const Asset& a = it->second;
    const int n = a.keyframeCount;
    if (a.AnyCatmull() && n < 4) {
        playing = false;
        return;
    }
    if (n < 2)
        return;
    if (segment < 0 || segment > n - 2) {
        // The asset was read again with fewer keyframes while it played.
        playing = false;
        return;
    }
    segmentTime += dt;
    const float duration = a.keyframes[segment].Duration;
    // A keyframe of duration 0 ends its segment at once.
    t = duration == 0 ? 1.0f : segmentTime / duration;
    if (!playing)
        return;
    const int lastSegment = a.positionType == Asset::CATMULL ? n - 3 : n - 2;
    if (segment >= lastSegment && t >= 1)
        EndOfPass(a);
    Evaluate(a);
    Apply();
    if (t >= 1 && playing) {
        segment += 1;
        segmentTime = 0;
        t = 0;
    }
}

void CompInterpolate::EndOfPass(const Asset& a) {
    if (!Loop_) {
        segmentTime = 0;
        playing = false;
    } else if (Number_Loops == -1) {
        Restart();
    } else if (a.positionType == Asset::CATMULL) {
        if (Number_Loops > 0) {
            Restart();
            Number_Loops -= 1;
        } else {
            segmentTime = 0;
            Loop_ = false;
            playing = false;
        }
    } else {
        Number_Loops -= 1;
        segmentTime = 0;
        if (Number_Loops > 0) {
            Restart();
        } else {
            Loop_ = false;
            playing = false;
        }
    }
}

void CompInterpolate::Restart() {
    segment = 0;
    segmentTime = 0;
    t = 0;
    Loop_ = true;
    playing = true;
}

void CompInterpolate::Evaluate(const Asset& a) {
    currentPosition = Channel(a, a.positionType, segment, t, currentPosition, PositionOf);
    currentScale = Channel(a, a.scaleType, segment, t, currentScale, ScaleOf);
    currentAngle = Channel(a, a.angleType, segment, t, {currentAngle, 0}, AngleOf).x;
    currentOpacity = Channel(a, a.opacityType, segment, t, {currentOpacity, 0}, OpacityOf).x;
}

void CompInterpolate::Apply() {
    if (transform) {
        transform->position = currentPosition;
        transform->BuildMatrix();
        transform->scale = currentScale;
        transform->BuildMatrix();
        transform->rotation = currentAngle;
        transform->BuildMatrix();
    }
    if (sprite)
        sprite->opacity = currentOpacity;
}

void CompInterpolate::Deserialize(ISerializer& reader) {
    std::string word;
    reader.ReadString(word);
    while (!word.empty() && word != "EndInterpolate") {
        Asset& a = assets[word];
        a = Asset{};
        a.name = word;
        a.owner = this;
        std::string types[4];
        for (std::string& type : types)
            reader.ReadString(type);
        a.positionType = TypeFromWord(types[0]);
        a.scaleType = TypeFromWord(types[1]);
        a.angleType = TypeFromWord(types[2]);
        a.opacityType = TypeFromWord(types[3]);
        for (;;) {
            std::string item;
            reader.ReadString(item);
            if (item.empty())
                return; // the input ended inside the asset
            if (item == "EndAsset")
                break;
            if (item != "keyframe")
                continue;
            Keyframe k;
            Vec2 position, scale;
            reader.ReadVec2(position);
            reader.ReadVec2(scale);
            reader.ReadFloat(k.Angle);
            reader.ReadFloat(k.Duration);
            reader.ReadFloat(k.Opacity);
            k.PositionX = position.x;
            k.PositionY = position.y;
            k.ScaleX = scale.x;
            k.ScaleY = scale.y;
            if (a.keyframeCount >= Asset::MaxKeyframes)
                continue;
            a.keyframes.push_back(k);
            a.keyframeCount += 1;
        }
        word.clear();
        reader.ReadString(word);
    }
}

void CompInterpolate::Serialize(IDeserializer& writer) {
    writer.WriteString("CompInterpolate");
    for (const auto& [name, a] : assets) {
        writer.WriteString(name);
        writer.WriteString(WordFromType(a.positionType));
        writer.WriteString(WordFromType(a.scaleType));
        writer.WriteString(WordFromType(a.angleType));
        writer.WriteString(WordFromType(a.opacityType));
        for (const Keyframe& k : a.keyframes) {
            writer.WriteString("keyframe");
            writer.WriteVec2({k.PositionX, k.PositionY});
            writer.WriteVec2({k.ScaleX, k.ScaleY});
            writer.WriteFloat(k.Angle);
            writer.WriteFloat(k.Duration);
            writer.WriteFloat(k.Opacity);
        }
        writer.WriteString("EndAsset");
    }
    writer.WriteString("EndInterpolate");
}

void CompInterpolate::DumpFields(JsonWriter& w) const {
    w.Key("current");
    w.String(current);
    w.Key("playing");
    w.Bool(playing);
    w.Key("segment");
    w.Int(segment);
}
