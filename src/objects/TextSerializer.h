#pragma once
#include "objects/ISerializer.h"
#include <istream>
#include <memory>

// Reads word tokens from a file (opened through the platform's path mapping) or from a string.
class TextSerializer : public ISerializer {
public:
    TextSerializer() = default;
    explicit TextSerializer(const std::string& gamePath) { Open(gamePath); }
    bool Open(const std::string& gamePath);
    void OpenText(const std::string& text);
    bool IsOpen() const { return open; }

    void ReadInt(int& value) override;
    void ReadFloat(float& value) override;
    void ReadString(std::string& value) override;
    void ReadVec2(Vec2& value) override;
    bool AtEnd() const override;

    // A word read as a string and converted by the C rules (its leading numeric prefix, 0 if
    // none), except that a value that is not a finite float reads as 0 and an int clamps.
    static float WordToFloat(const std::string& word);
    static int WordToInt(const std::string& word);

private:
    bool StartNumber();
    void SkipRestOfToken();

    std::unique_ptr<std::istream> in;
    bool open = false;
};
