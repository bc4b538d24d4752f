#pragma once
#include "platform/IFileSystem.h"
#include "platform/IRenderDevice.h"
#include <string>

struct TextureEntry {
    TextureHandle texture = 0; // owned; 0 when the file could not be loaded
    std::string path;          // the cache key
    std::string diskPath;      // where the file was found when the entry was made
    FileTime fileTime;         // the file's time when the entry was made
    int refCount = 0;
};
