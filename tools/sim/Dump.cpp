/*
 * Turns the running game's global state into one JSON text. The state function opens the root
 * object, lets each section add its own keys to it in a fixed order, and closes it before taking
 * the text. The sections therefore need a writer that stands inside an open object, and must close
 * whatever they open. They only read the game, and a global manager that doesn't exist gives
 * false, zero, null or an empty list instead of a crash.
 */
#include "Dump.h"
#include "DumpBrother.h"
#include "DumpStory.h"
#include "audio/AudioManager.h"
#include "graphics/TextureEntry.h"

#include "engine/Engine.h"
#include "flow/GameStateManager.h"
#include "gameplay/CompBehavior.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/PlayerPosition.h"
#include "graphics/Graphics.h"
#include "graphics/ResourcesManager.h"
#include "objects/CompTransform.h"
#include "objects/Component.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/JsonWriter.h"
#include "platform/IFileSystem.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {

void Vec(JsonWriter& w, const char* key, const Vec2& v) {
    w.Key(key);
    w.Vec2(v.x, v.y);
}

// The id of the object whose transform the camera is aimed at, or -1.
int CameraTargetId(const Camera& camera) {
    // A null target leaves here, so the comparison below can't match on two null pointers.
    if (!camera.target || !gFactory)
        return -1;
    // The camera holds a pointer to a transform, not an id, so the owner is found by walking all
    // objects. A target that belongs to none of them gives -1, which the dump shows as null.
    for (const auto& [id, object] : gFactory->objects)
        if (object->Get(CompTransform::TypeName) == camera.target)
            return id;
    return -1;
}

void Flags(JsonWriter& w) {
    w.Key("flags");
    w.BeginObject();
    w.Key("paused");
    // The test of the pointer comes first in each of these, so without an engine the flags read
    // false.
    w.Bool(gEngine && gEngine->paused);
    w.Key("cutscene");
    w.Bool(gEngine && gEngine->cutscene);
    w.Key("quit");
    w.Bool(gEngine && gEngine->quit);
    w.Key("nextLevelArmed");
    w.Bool(gEngine && gEngine->nextLevelArmed);
    w.EndObject();
}

void CameraFields(JsonWriter& w) {
    w.Key("camera");
    w.BeginObject();
    // Without graphics or a camera the object is still written, but empty, so the key `camera` is
    // present either way.
    if (gGraphics && gGraphics->camera) {
        const Camera& camera = *gGraphics->camera;
        Vec(w, "position", camera.transform.position);
        Vec(w, "scale", camera.transform.scale);
        w.Key("targetMode");
        w.Bool(camera.targetMode);
        w.Key("target");
        int target = CameraTargetId(camera);
        if (target < 0)
            w.Null();
        else
            w.Int(target);
    }
    w.EndObject();
}

void Checkpoints(JsonWriter& w) {
    w.Key("checkpoints");
    w.BeginArray();
    if (gGameStateManager)
        for (const Checkpoint& c : gGameStateManager->checkpoints) {
            w.BeginObject();
            w.Key("triggerX");
            w.Number(c.triggerX);
            w.Key("extra");
            w.Number(c.extra);
            Vec(w, "respawn", c.respawn);
            w.Key("reached");
            w.Bool(c.reached);
            w.EndObject();
        }
    w.EndArray();
}

void Strings(JsonWriter& w, const char* key, const std::vector<std::string>& list) {
    w.Key(key);
    w.BeginArray();
    for (const std::string& s : list)
        w.String(s);
    w.EndArray();
}

std::vector<std::string> SaveFiles() {
    IFileSystem* files = GetPlatform().files;
    if (!files)
        return {};
    // Sorting makes the dump independent of the order in which the file system lists the folder.
    std::vector<std::string> names = files->ListFiles(files->DocumentsFolder() + "/TalveSaves/");
    std::sort(names.begin(), names.end());
    return names;
}

void LevelFields(JsonWriter& w) {
    // Without a state manager the keys below are still written with plain defaults, so the set of
    // keys at this level stays the same from dump to dump.
    GameStateManager* state = gGameStateManager;
    w.Key("level");
    w.String(state ? state->GetLevelName() : "");
    w.Key("requestedLevel");
    w.String(state ? state->requestedLevelName : "");
    w.Key("nextLevel");
    w.String(state ? state->nextLevelName : "");
    Flags(w);
    w.Key("splashTimer");
    w.Number(gEngine ? gEngine->splashTimer : 0);
    Vec(w, "playerPosition", playerPosition);
    Vec(w, "respawnPoint", state ? state->respawnPoint : Vec2{0, 0});
    CameraFields(w);
    Checkpoints(w);
    Strings(w, "savedTags", state ? state->savedTags : std::vector<std::string>{});
    Strings(w, "saveFiles", SaveFiles());
    // The line shown at the top of the screen while a failed save is told, or null.
    w.Key("saveNotice");
    if (state && !state->saveNotice.empty())
        w.String(state->saveNotice);
    else
        w.Null();
}

void ResourceFields(JsonWriter& w) {
    w.Key("loadFinished");
    w.Bool(loadFinished);
    w.Key("audioMuted");
    w.Bool(audioMuted);
    w.Key("fullScreen");
    w.Bool(gGraphics && gGraphics->fullScreen);
    w.Key("textureRequests");
    w.Int(gResourcesManager ? gResourcesManager->textureRequests : 0);
    w.Key("textures");
    w.BeginObject();
    // One key per texture path with its reference count, which shows textures that are still held
    // after a level change.
    if (gResourcesManager)
        for (const auto& [path, entry] : gResourcesManager->textures) {
            w.Key(path);
            w.Int(entry->refCount);
        }
    w.EndObject();
    w.Key("eventsSent");
    w.BeginObject();
    if (gEventRegistry)
        for (const auto& [name, count] : gEventRegistry->sendCounts) {
            w.Key(name);
            w.Int(count);
        }
    w.EndObject();
}

void Components(JsonWriter& w, const GameObject& object) {
    // The type names of all components are listed first, so a component that writes no fields of
    // its own can still be seen.
    w.Key("components");
    w.BeginArray();
    for (const auto& [typeName, component] : object.components)
        w.String(typeName);
    w.EndArray();
    bool anyBehavior = false;
    // This pass writes the ordinary components straight into the object, each under its own key,
    // and skips those whose key is null. Behaviours are only noted here, because they belong
    // together in one nested object that can't be opened while other keys are still being added.
    for (const auto& [typeName, component] : object.components) {
        if (dynamic_cast<CompBehavior*>(component)) {
            anyBehavior = true;
        } else if (const char* key = component->DumpKey()) {
            w.Key(key);
            w.BeginObject();
            component->DumpFields(w);
            w.EndObject();
        }
    }
    // An object without behaviours gets no `behaviors` key at all, rather than an empty one.
    if (!anyBehavior)
        return;
    w.Key("behaviors");
    w.BeginObject();
    for (const auto& [typeName, component] : object.components)
        if (auto* behavior = dynamic_cast<CompBehavior*>(component)) {
            // Behaviours are keyed by their own name, not by the type name used in the list above.
            w.Key(behavior->GetName());
            w.BeginObject();
            behavior->DumpFields(w);
            w.EndObject();
        }
    w.EndObject();
}

void Object(JsonWriter& w, const GameObject& object) {
    w.BeginObject();
    w.Key("id");
    w.Int(object.id);
    w.Key("name");
    w.String(object.name);
    w.Key("parent");
    // Parent and children are written as ids, not as nested objects. Each object therefore appears
    // once, in the flat list, and the tree can be rebuilt from the ids.
    if (object.parent)
        w.Int(object.parent->id);
    else
        w.Null();
    w.Key("children");
    w.BeginArray();
    for (const GameObject* child : object.children)
        w.Int(child->id);
    w.EndArray();
    w.Key("alive");
    w.Bool(object.alive);
    Components(w, object);
    w.EndObject();
}

} // namespace

void Dump::Objects(JsonWriter& w) {
    w.Key("objects");
    w.BeginArray();
    // Objects that are no longer alive but still in the factory are listed too; `alive` tells them
    // apart.
    if (gFactory)
        for (const auto& [id, object] : gFactory->objects)
            Object(w, *object);
    w.EndArray();
}

std::string Dump::State(long long framesRun) {
    // The writer is local, so each call builds a whole new dump. The frame number is the one value
    // that comes from the caller.
    JsonWriter w;
    w.BeginObject();
    w.Key("frame");
    w.Int(framesRun);
    LevelFields(w);
    ResourceFields(w);
    WaypointGraphFields(w);
    DumpStory::Counters(w);
    Editor(w);
    Objects(w);
    w.EndObject();
    return w.Str();
}
