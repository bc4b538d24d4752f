#include "flow/Level.h"

#include "flow/GameStateManager.h"
#include "graphics/Graphics.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <cstdio>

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
bool Level::Load() {
    TextSerializer reader;
    if (!gGameStateManager || !reader.Open(name))
        return false;
    gGameStateManager->nextLevelName = NextWord(reader);
    ReadCameraBlock(reader);
    gGameStateManager->ReadCheckpoints(reader);
    gGameStateManager->LoadSave(name);
    if (gFactory)
        ReadObjects(reader);
    return true;
}

// Entries past the factory's limit are read and dropped, and the level says so once.
void Level::ReadObjects(ISerializer& reader) {
    std::size_t entries = 0;
    for (std::string word = NextWord(reader); !word.empty() && word != "ENDFILE"; word = NextWord(reader)) {
        if (word != "Object")
            continue;
        if (++entries > Factory::MaxLevelObjects) {
            if (entries == Factory::MaxLevelObjects + 1)
                std::fprintf(stderr,
                             "TALVE: the level %s places more than %zu objects; the rest are left out\n",
                             name.c_str(), Factory::MaxLevelObjects);
            gFactory->SkipLevelObject(reader);
        } else if (GameObject* object = gFactory->ReadLevelObject(reader)) {
            objects.push_back(object);
        }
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
