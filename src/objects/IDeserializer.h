#pragma once
#include "objects/Vec2.h"
#include <string>

// The writing side of the word-token format (the name is the system's own).
class IDeserializer {
public:
    virtual ~IDeserializer() = default;
    virtual void WriteInt(const int& value) = 0;
    virtual void WriteFloat(const float& value) = 0;
    virtual void WriteString(const std::string& value) = 0;
    virtual void WriteVec2(const Vec2& value) = 0;
};
