#include "flow/Level.h"

#include "flow/GameStateManager.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

namespace {

std::string NextWord(ISerializer& reader) {
    std::string word;
    reader.ReadString(word);
    return word;
}

// The camera block belongs to the camera; without one its words are passed over.
void ReadCameraBlock(ISerializer& reader) {
    if (gGraphics && gGraphics->camera) {
        gGraphics->camera->ReadZoomZones(reader);
        return;
    }
    for (std::string word = NextWord(reader); !word.empty() && word != "EndCamera"; word = NextWord(reader)) {
    }
}

} // namespace

// Header (next level, camera, checkpoints, saved tags), then the level's save file, then
// the object entries up to "ENDFILE" or the end of the input.
void Level::Load() {
    TextSerializer reader;
    if (!gGameStateManager || !reader.Open(name))
        return;
    gGameStateManager->nextLevelName = NextWord(reader);
    ReadCameraBlock(reader);
    gGameStateManager->ReadCheckpoints(reader);
    gGameStateManager->LoadSave(name);
    if (!gFactory)
        return;
    for (std::string word = NextWord(reader); !word.empty() && word != "ENDFILE"; word = NextWord(reader)) {
        if (word != "Object")
            continue;
        if (GameObject* object = gFactory->ReadLevelObject(reader))
            objects.push_back(object);
    }
}

void Level::Unload() {
    for (GameObject* object : objects) {
        if (gFactory)
            gFactory->QueueForDestruction(object);
        object->QueueChildrenForDestruction();
    }
    objects.clear();
}
