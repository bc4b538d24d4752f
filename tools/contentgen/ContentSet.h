#pragma once
#include <string>

// Each function writes its files below the content root (the folder holding Textures/, Audio/...)
// and returns the number of files it failed to write.
int GenerateCharacterFrames(const std::string& root);
int GenerateWorldTextures(const std::string& root);
int GenerateScreenTextures(const std::string& root);
int GenerateSounds(const std::string& root);
int GenerateBrotherFrames(const std::string& root);
int GenerateStoryTextures(const std::string& root);
int GenerateStorySounds(const std::string& root);
int GenerateCircusContent(const std::string& root);
int GenerateForestContent(const std::string& root);
int GenerateBabyroomArt(const std::string& root);
int GenerateEndArt(const std::string& root);
// The application icons (Icons/talve-N.png, N x N pixels), drawn from the game's art.
int GenerateIcons(const std::string& root);
