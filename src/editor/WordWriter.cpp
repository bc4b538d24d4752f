/*
 * Appends each written value to words as text, in call order, with a Vec2 giving two words, x then
 * y.
 */
#include "editor/WordWriter.h"

#include <cstdio>
#include <cstdlib>

std::string WordWriter::FloatText(float value) {
    if (value == 0)
        return "0"; // -0 too
    char text[32];
    // 16777216 fails at 6 and 7 digits and passes at 8; nine are enough for every finite float.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return text;
}

void WordWriter::WriteInt(const int& value) {
    words.push_back(std::to_string(value));
}

void WordWriter::WriteFloat(const float& value) {
    words.push_back(FloatText(value));
}

void WordWriter::WriteString(const std::string& value) {
    words.push_back(value);
}

void WordWriter::WriteVec2(const Vec2& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
}
