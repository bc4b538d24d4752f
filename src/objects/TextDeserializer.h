#pragma once
#include "objects/IDeserializer.h"
#include <fstream>
#include <sstream>

// Writes word tokens, one value per line, to a file or to a string.
class TextDeserializer : public IDeserializer {
public:
    TextDeserializer() = default;
    // Opens (creating or truncating) a file at a disk path.
    bool Open(const std::string& diskPath);
    bool IsOpen() const { return toFile ? file.is_open() : true; }
    std::string Text() const { return text.str(); }

    void WriteInt(const int& value) override;
    void WriteFloat(const float& value) override;
    void WriteString(const std::string& value) override;
    void WriteVec2(const Vec2& value) override;

private:
    std::ostream& Out() { return toFile ? static_cast<std::ostream&>(file) : text; }
    std::ofstream file;
    std::ostringstream text;
    bool toFile = false;
};
