#pragma once
#include "objects/IDeserializer.h"
#include <string>
#include <vector>

// Collects written values as the words of the word-token format. Floats are written with
// enough digits to read back as the very same float.
class WordWriter : public IDeserializer {
public:
    std::vector<std::string> words;

    void WriteInt(const int& value) override;
    void WriteFloat(const float& value) override;
    void WriteString(const std::string& value) override;
    void WriteVec2(const Vec2& value) override;

    // The shortest text that reads back as exactly this float.
    static std::string FloatText(float value);
};
