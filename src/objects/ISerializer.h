#pragma once
#include "objects/Vec2.h"
#include <string>

// The reading side of the word-token format (the name is the system's own).
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual void ReadInt(int& value) = 0;
    virtual void ReadFloat(float& value) = 0;
    virtual void ReadString(std::string& value) = 0;
    virtual void ReadVec2(Vec2& value) = 0;
    // True once the input has ended or failed; block readers stop on it.
    virtual bool AtEnd() const = 0;
};
