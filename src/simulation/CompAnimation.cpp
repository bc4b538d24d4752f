#include "simulation/CompAnimation.h"

#include "editor/TweakWrappers.h"
#include "graphics/ResourcesManager.h"

#include "graphics/Sprite.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "simulation/AnimationManager.h"

CompAnimation::CompAnimation() {
    if (gAnimationManager)
        gAnimationManager->Add(this);
}

CompAnimation::~CompAnimation() {
    // Leaves the list even when the owner is deleted without Destroy.
    if (gAnimationManager)
        gAnimationManager->Remove(this);
    animations.clear();
}

void CompAnimation::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

void CompAnimation::Initialize() {
    sprite = Sibling<Sprite>();
    if (animations.count("AutoPlay"))
        Play("AutoPlay", true, -1);
}

void CompAnimation::Destroy() {
    if (gAnimationManager)
        gAnimationManager->Remove(this);
    if (gResourcesManager)
        for (const std::string& texture : heldTextures)
            gResourcesManager->ReleaseTexture(texture);
    // Emptied so that a second call releases nothing twice. A texture used by two frames is
    // listed, and released, twice.
    heldTextures.clear();
}

// Every frame's texture is loaded when the block is read, so a frame shows its picture the
// moment the animation switches to it; the references go back when the component is destroyed.
void CompAnimation::HoldTexture(const std::string& texture) {
    if (!gResourcesManager)
        return;
    gResourcesManager->LoadTexture(texture);
    // Noted only after a load was requested, so that releases match loads one for one.
    heldTextures.push_back(texture);
}

bool CompAnimation::Play(const char* name, bool loopIt, int repeatCount) {
    if (!name)
        return false;
    return Play(std::string(name), loopIt, repeatCount);
}

bool CompAnimation::Play(const std::string& name, bool loopIt, int repeatCount) {
    if (IsPlaying(name))
        return false;
    // This changes even for an unknown name; Current then gives null and Update does nothing.
    current = name;
    // Only the other animations are rewound; the named one goes on from the index it had. The
    // sprite is not touched until the first Advance.
    for (auto& [key, animation] : animations)
        if (key != name)
            animation->index = 0;
    if (!animations.count(name))
        return false;
    repeats = repeatCount;
    loop = loopIt;
    playing = true;
    return true;
}

Animation* CompAnimation::Current() const {
    if (current.empty())
        return nullptr;
    auto it = animations.find(current);
    return it == animations.end() ? nullptr : it->second.get();
}

void CompAnimation::Update(float dt) {
    Animation* a = Current();
    // An animation without frames has nothing to show.
    if (!a || a->frameCount == 0)
        return;
    // The test comes before the time is added: with a duration of 0.5 and steps of 0.25, the third
    // call switches the frame. At most one frame passes per call, however large dt is.
    if (playing && a->durations[a->index] <= frameTime)
        Advance(*a);
    frameTime += dt;
    elapsed += dt;
}

// Needs at least one frame, which Update has checked.
void CompAnimation::Advance(Animation& a) {
    a.index += 1;
    if (a.index >= a.frameCount) {
        if (!loop) {
            // Steps back to the last frame so that the lookup at the end stays in range: with 3
            // frames the index goes 2, 3, 2.
            a.index -= 1;
            playing = false;
            elapsed = 0;
        } else if (repeats == -1) {
            a.index = 0;
        } else {
            // With repeats at 2 the first wrap leaves 1 and plays on; the second leaves 0 and
            // stops on the first frame.
            repeats -= 1;
            a.index = 0;
            elapsed = 0;
            if (repeats == 0) {
                loop = false;
                playing = false;
            }
        }
    }
    frameTime = 0;
    if (sprite)
        sprite->textName = a.frames[a.index];
}

void CompAnimation::Deserialize(ISerializer& reader) {
    Fields().Read(reader);
}

void CompAnimation::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void CompAnimation::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
    w.Key("index");
    if (const Animation* a = Current())
        w.Int(a->index);
    else
        w.Null();
}

// A frame: its texture and how long it shows.
FieldList CompAnimation::FrameFields(const std::string& name, Animation& animation, int index) {
    const std::string label = name + std::to_string(index);
    FieldList fields("");
    fields.Word(animation.frames[index], "Texture" + label, name, nullptr);
    fields.Float(animation.durations[index], "Duration" + label, name, nullptr);
    return fields;
}

// An animation: its name (the word that opens it), its frames up to their end word. Frames
// past the most an animation holds are read and dropped; each kept one holds its texture.
FieldList CompAnimation::AnimationFields(int index) {
    auto& [name, animation] = *std::next(animations.begin(), index);
    FieldList fields("");
    fields.Group(name);
    fields.Literal(name);
    if (!animation)
        return fields;
    Animation* a = animation.get();
    FieldList::Records frames;
    frames.endWord = "AnimationEnd";
    frames.count = [a] { return static_cast<int>(std::min(a->frames.size(), a->durations.size())); };
    frames.record = [&name = name, a](int i) { return FrameFields(name, *a, i); };
    frames.open = [a](const std::string&) {
        a->frames.emplace_back();
        a->durations.push_back(0);
        return static_cast<int>(a->frames.size()) - 1;
    };
    frames.close = [this, a](int i) {
        if (a->frameCount >= Animation::MaxFrames) {
            a->frames.pop_back();
            a->durations.pop_back();
            return;
        }
        HoldTexture(a->frames[i]);
        a->frameCount += 1;
    };
    fields.List(std::move(frames));
    return fields;
}

// The animations up to the end word; one read again replaces the one of its name.
FieldList CompAnimation::Fields() const {
    auto* self = const_cast<CompAnimation*>(this); // the list reads and writes through it
    FieldList::Records list;
    list.endWord = "CompAnimationEnd";
    list.count = [self] { return static_cast<int>(self->animations.size()); };
    list.record = [self](int i) { return self->AnimationFields(i); };
    list.open = [self](const std::string& name) {
        auto animation = std::make_unique<Animation>();
        animation->name = name;
        auto it = self->animations.insert_or_assign(name, std::move(animation)).first;
        return static_cast<int>(std::distance(self->animations.begin(), it));
    };
    FieldList fields(TypeName);
    fields.List(std::move(list));
    fields.Word(self->current, "", "", "current").NotInFile();
    fields.Flag(self->playing, "", "", "playing").NotInFile();
    fields.Flag(self->loop, "", "", "loop").NotInFile();
    return fields;
}
