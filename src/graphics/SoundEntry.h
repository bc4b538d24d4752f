#pragma once
#include "platform/IAudioDevice.h"
#include "platform/IFileSystem.h"
#include <string>

struct SoundEntry {
    SoundHandle sound = 0;     // owned; 0 when the file could not be opened
    ChannelHandle channel = 0; // the channel the sound last played on
    std::string path;
    std::string diskPath; // where the file was found when the entry was made
    std::string name;     // file name with extension
    FileTime fileTime;
};
