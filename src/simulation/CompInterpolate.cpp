/*
 * Plays named keyframe paths on an object, blending position, scale, angle and opacity and copying
 * the result to the sibling transform and sprite. Play selects a path and zeroes the clock; Update
 * then advances the clock, turns it into a fraction t of the current segment, lets EndOfPass stop
 * or restart a finished pass, evaluates the channels and applies them. One segment index and one t
 * drive all four channels, whatever their types. The field lists that read and write the paths
 * also supply the editor's rows and buttons.
 */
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
// Single numbers travel in x with y at 0, so Channel can blend all four channels through one
// function pointer type.
Vec2 AngleOf(const Keyframe& k) {
    return {k.Angle, 0};
}
Vec2 OpacityOf(const Keyframe& k) {
    return {k.Opacity, 0};
}

// Uniform Catmull-Rom spline through p1 (t = 0) and p2 (t = 1).
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // The terms add up to twice the point, hence the final half. For values 0, 10, 20, 30 at t =
    // 0.5, a is 20, b is 10, and c and d are 0, which gives 15.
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
    // This branch reads keyframe i + 1 untested, so i must be at most n - 2; Update checks that
    // before evaluating.
    if (type == Asset::CATMULL) {
        // A missing neighbour is replaced by the end keyframe itself. With n = 5, segment 0 uses
        // keyframe 0 as p0, and segment 3 uses keyframe 4 as p3.
        const Vec2 p0 = value(k[i == 0 ? 0 : i - 1]);
        const Vec2 p3 = value(k[i + 2 < n ? i + 2 : i + 1]);
        return CatmullRom(p0, value(k[i]), value(k[i + 1]), p3, t);
    }
    if (i + 1 < n)
        return value(k[i]) + (value(k[i + 1]) - value(k[i])) * t;
    return last;
}

int TypeFromWord(const std::string& word) {
    // Any word other than CATMULL counts as LINEAR, so an unknown word is accepted and written
    // back as LINEAR.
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
    // Negative entries collapse to -1, the one value EndOfPass treats as endless; -5 is stored as
    // -1.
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
    // The new keyframe copies the object's present pose. Without an owner, transform or sprite,
    // the values concerned keep the Keyframe defaults.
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
    // Playback takes its bounds from keyframeCount, not from the vector, so the two must be
    // brought level after each edit.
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
void ReadType(const std::string& word, void* client) {
    *static_cast<int*>(client) = TypeFromWord(word);
}
std::string TypeWord(const void* client) {
    return WordFromType(*static_cast<const int*>(client));
}
void PressPlay(void* client) {
    auto* asset = static_cast<Asset*>(client);
    // Play refuses while a path is running, so pressing the button then leaves the running path,
    // its loop flag and its count unchanged.
    if (CompInterpolate* c = asset->owner)
        c->Play(asset->name, c->Loop_, c->Number_Loops);
    ShowSelection();
}

} // namespace

void CompInterpolate::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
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
    // A running path is not interrupted, not even by its own name; the caller gets false and no
    // state changes.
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
    // A spline needs four keyframes, even if just one channel is CATMULL; with fewer, playback
    // stops.
    if (a.AnyCatmull() && n < 4) {
        playing = false;
        return;
    }
    if (n < 2)
        return;
    // Segment i spans keyframes i and i + 1, so n - 2 is the highest valid one. This test must
    // precede the keyframe lookup below.
    if (segment < 0 || segment > n - 2) {
        // The asset was read again with fewer keyframes while it played.
        playing = false;
        return;
    }
    segmentTime += dt;
    const float duration = a.keyframes[segment].Duration;
    // A keyframe of duration 0 ends its segment at once.
    t = duration == 0 ? 1.0f : segmentTime / duration;
    // The clock has already moved on here even when nothing plays; Play zeroes it, so that time
    // does not leak into the next run.
    if (!playing)
        return;
    // With a CATMULL position the last keyframe only steers. For n = 5 the pass ends after segment
    // 2, at keyframe 3; with LINEAR it ends after segment 3, at keyframe 4.
    const int lastSegment = a.positionType == Asset::CATMULL ? n - 3 : n - 2;
    // Runs before Evaluate: a restart sets t to 0, so this frame shows the first keyframe, while a
    // stop leaves t alone, so the final pose is still applied.
    if (segment >= lastSegment && t >= 1)
        EndOfPass(a);
    Evaluate(a);
    Apply();
    // Only a pass still under way gets here with both conditions true: a restart has reset t and a
    // stop has cleared playing. Time beyond the segment's duration is dropped, not carried over.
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
        // The count is tested before it is lowered here, but after it in the LINEAR branch.
        // Starting from 2, a CATMULL position gives three passes and a LINEAR one two.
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
    // The present value goes in as the fallback, which a LINEAR channel returns when there is no
    // next keyframe.
    currentPosition = Channel(a, a.positionType, segment, t, currentPosition, PositionOf);
    currentScale = Channel(a, a.scaleType, segment, t, currentScale, ScaleOf);
    currentAngle = Channel(a, a.angleType, segment, t, {currentAngle, 0}, AngleOf).x;
    currentOpacity = Channel(a, a.opacityType, segment, t, {currentOpacity, 0}, OpacityOf).x;
}

void CompInterpolate::Apply() {
    // Either sibling may be absent: an object without a sprite still moves, and one without a
    // transform still changes opacity.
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
    Fields().Read(reader);
}

void CompInterpolate::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void CompInterpolate::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

// A keyframe (after the word "keyframe" that opens it): position, scale, angle, duration, opacity.
FieldList CompInterpolate::KeyframeFields(const std::string& path, const std::string& n, Keyframe& k) {
    // The suffix n joins the path index and the keyframe index, so keyframe 2 of path 1 gets
    // labels such as PositionX12.
    const std::string group = "Keyframe" + n;
    FieldList fields(group, path);
    fields.Pair(k.PositionX, k.PositionY, "PositionX" + n, "PositionY" + n, group, nullptr);
    fields.Pair(k.ScaleX, k.ScaleY, "ScaleX" + n, "ScaleY" + n, group, nullptr);
    fields.Float(k.Angle, "Angle" + n, group, nullptr);
    fields.Float(k.Duration, "Duration" + n, group, nullptr);
    fields.Float(k.Opacity, "Opacity" + n, group, nullptr);
    return fields;
}

// A path: its name (the word that opens it), the types of its four channels, its keyframes up
// to their end word. Keyframes past the most a path holds are read and dropped.
FieldList CompInterpolate::AssetFields(int index) {
    auto& [name, asset] = *std::next(assets.begin(), index);
    // The buttons and type rows keep pointers into this asset, so it must stay at its address
    // while they are in use.
    Asset* a = &asset;
    const std::string n = std::to_string(index);
    FieldList::Records keyframes;
    keyframes.endWord = "EndAsset";
    keyframes.opener = "keyframe";
    keyframes.count = [a] { return static_cast<int>(a->keyframes.size()); };
    keyframes.record = [&name = name, n, a](int k) {
        return KeyframeFields(name, n + std::to_string(k), a->keyframes[k]);
    };
    keyframes.open = [a](const std::string&) {
        a->keyframes.emplace_back();
        return static_cast<int>(a->keyframes.size()) - 1;
    };
    // The keyframe was appended on opening, so the vector is one ahead of keyframeCount until this
    // either counts it or, at the limit, removes it.
    keyframes.close = [a](int) {
        if (a->keyframeCount >= Asset::MaxKeyframes)
            a->keyframes.pop_back();
        else
            a->keyframeCount += 1;
    };
    FieldList fields(name, TypeName);
    fields.Literal(name);
    fields.Button(PressAddKeyframe, a, "Add_keyframe" + n, name);
    fields.Button(PressDeleteKeyframe, a, "Delete_keyframe" + n, name);
    fields.Button(PressPlay, a, "Play_Interpolation" + n, name);
    // Types and labels are matched by position, so both arrays must keep the same order.
    int* types[] = {&a->positionType, &a->scaleType, &a->angleType, &a->opacityType};
    const char* labels[] = {"Position_Type", "Scale_Type", "Angle_Type", "Opacity_Type"};
    for (int c = 0; c < 4; ++c)
        fields.Coded(*types[c], ReadType, TypeWord, types[c], labels[c] + n, name, nullptr)
            .Through(GetType, SetType, types[c]);
    fields.List(std::move(keyframes));
    return fields;
}

// The paths up to the end word; one read again replaces the one of its name.
FieldList CompInterpolate::Fields() const {
    auto* self = const_cast<CompInterpolate*>(this); // the list reads and writes through it
    FieldList::Records list;
    list.endWord = "EndInterpolate";
    list.count = [self] { return static_cast<int>(self->assets.size()); };
    list.record = [self](int i) { return self->AssetFields(i); };
    list.open = [self](const std::string& name) {
        auto it = self->assets.try_emplace(name).first;
        // Clears the old keyframes and their count, so a path read again does not append to its
        // earlier self. Name and owner must be set after this, since the assignment overwrites
        // them; the buttons reach the component through owner.
        it->second = Asset{};
        it->second.name = name;
        it->second.owner = self;
        return static_cast<int>(std::distance(self->assets.begin(), it));
    };
    FieldList fields(TypeName);
    // The editor row goes through SetLoops, so the rule for negative counts applies to typed
    // values as well.
    fields.Int(self->Number_Loops, "Number_Loops", TypeName, nullptr)
        .NotInFile()
        .Through(GetLoops, SetLoops, self);
    fields.Flag(self->Loop_, "Loop_", TypeName, nullptr).NotInFile();
    fields.List(std::move(list));
    fields.Word(self->current, "", "", "current").NotInFile();
    fields.Flag(self->playing, "", "", "playing").NotInFile();
    fields.Int(self->segment, "", "", "segment").NotInFile();
    return fields;
}
