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
    for (auto& [name, animation] : animations) {
        if (!animation)
            continue;
        size_t frames = std::min(animation->frames.size(), animation->durations.size());
        for (size_t i = 0; i < frames; ++i) {
            const std::string index = std::to_string(i);
            AddString(bar, "Texture" + name + index, &animation->frames[i], name);
            AddFloat(bar, "Duration" + name + index, &animation->durations[i], name);
        }
    }
    for (auto& [name, animation] : animations)
        PlaceGroup(name, "CompAnimation", bar);
    PlaceGroup("CompAnimation", "Components", bar);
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
    heldTextures.clear();
}

// Every frame's texture is loaded when the block is read, so a frame shows its picture the
// moment the animation switches to it; the references go back when the component is destroyed.
void CompAnimation::HoldTexture(const std::string& texture) {
    if (!gResourcesManager)
        return;
    gResourcesManager->LoadTexture(texture);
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
    current = name;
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
    if (playing && a->durations[a->index] <= frameTime)
        Advance(*a);
    frameTime += dt;
    elapsed += dt;
}

void CompAnimation::Advance(Animation& a) {
    a.index += 1;
    if (a.index >= a.frameCount) {
        if (!loop) {
            a.index -= 1;
            playing = false;
            elapsed = 0;
        } else if (repeats == -1) {
            a.index = 0;
        } else {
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
    while (!reader.AtEnd()) {
        std::string word;
        reader.ReadString(word);
        if (word.empty() || word == "CompAnimationEnd")
            return;
        auto animation = std::make_unique<Animation>();
        animation->name = word;
        while (!reader.AtEnd()) {
            std::string texture;
            reader.ReadString(texture);
            if (texture.empty() || texture == "AnimationEnd")
                break;
            float duration = 0;
            reader.ReadFloat(duration);
            if (animation->frameCount >= Animation::MaxFrames)
                continue;
            HoldTexture(texture);
            animation->frames.push_back(texture);
            animation->durations.push_back(duration);
            animation->frameCount += 1;
        }
        animations[word] = std::move(animation); // replaces (and deletes) one of the same name
    }
}

void CompAnimation::Serialize(IDeserializer& writer) {
    writer.WriteString("CompAnimation");
    for (const auto& [name, animation] : animations) {
        writer.WriteString(name);
        for (unsigned int i = 0; i < animation->frameCount; ++i) {
            writer.WriteString(animation->frames[i]);
            writer.WriteFloat(animation->durations[i]);
        }
        writer.WriteString("AnimationEnd");
    }
    writer.WriteString("CompAnimationEnd");
}

void CompAnimation::DumpFields(JsonWriter& w) const {
    w.Key("current");
    w.String(current);
    w.Key("playing");
    w.Bool(playing);
    w.Key("loop");
    w.Bool(loop);
    w.Key("index");
    if (const Animation* a = Current())
        w.Int(a->index);
    else
        w.Null();
}
