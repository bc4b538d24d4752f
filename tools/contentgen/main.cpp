// talve-contentgen: writes the game's generated textures and sounds below a content folder.
//   talve-contentgen CONTENT_DIR
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "ContentSet.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Exits with 2 for a wrong argument count, 1 if a file failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: talve-contentgen CONTENT_DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    std::error_code ec;
    // Folders come first because the WAV writer opens its files without creating any. Folders that
    // exist already are no error, so the tool can run again over the same content.
    for (const char* sub : {"Textures", "Audio", "animation/pause", "Icons"})
        std::filesystem::create_directories(root + "/" + sub, ec);
    // A sum, not a chain of conditions: the other generators still run after one has failed.
    int fails = GenerateCharacterFrames(root) + GenerateWorldTextures(root) + GenerateScreenTextures(root) +
                GenerateSounds(root) + GenerateBrotherFrames(root) + GenerateStoryTextures(root) +
                GenerateStorySounds(root) + GenerateCircusContent(root) + GenerateForestContent(root);
    fails += GenerateBabyroomArt(root);
    fails += GenerateEndArt(root);
    fails += GenerateIcons(root);
    if (fails != 0) {
        std::fprintf(stderr, "talve-contentgen: %d files could not be written\n", fails);
        return 1;
    }
    return 0;
}
