/*
 * Writes each value as text on a line of its own, flushed at once, to the file after Open or
 * otherwise to the string.
 */
#include "objects/TextDeserializer.h"

bool TextDeserializer::Open(const std::string& diskPath) {
    // Stays set when opening fails, so IsOpen then reports false and writes do not fall back to
    // the string.
    toFile = true;
    file.open(diskPath, std::ios::out | std::ios::trunc);
    return file.is_open();
}

void TextDeserializer::WriteInt(const int& value) {
    Out() << value << std::endl;
}

void TextDeserializer::WriteFloat(const float& value) {
    Out() << value << std::endl;
}

void TextDeserializer::WriteString(const std::string& value) {
    Out() << value << std::endl;
}

void TextDeserializer::WriteVec2(const Vec2& value) {
    Out() << value.x << " " << value.y << std::endl;
}
